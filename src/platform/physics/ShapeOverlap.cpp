#include "platform/physics/ShapeOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Platform {

ConvexParts::ConvexParts(const btCollisionObject& object) noexcept : _object(object) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (!shape) return;
  if (shape->isCompound()) {
    _compound = static_cast<const btCompoundShape*>(shape);
    const int n = _compound->getNumChildShapes();
    for (int i = 0; i < n; ++i)
      if (!_compound->getChildShape(i)->isConvex()) return;
    _count = n;
    return;
  }
  _count = shape->isConvex() ? 1 : 0;
}

const btConvexShape& ConvexParts::Shape(int i) const noexcept {
  const btCollisionShape* shape = _compound ? _compound->getChildShape(i) : _object.getCollisionShape();
  return *static_cast<const btConvexShape*>(shape);
}

btTransform ConvexParts::Pose(int i) const noexcept {
  return _compound ? _object.getWorldTransform() * _compound->getChildTransform(i) : _object.getWorldTransform();
}

bool BoxesMeet(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB,
               btScalar pad) noexcept {
  btVector3 loA, hiA, loB, hiB;
  a.getAabb(poseA, loA, hiA);
  b.getAabb(poseB, loB, hiB);
  const btVector3 grow(pad, pad, pad);
  return TestAabbAgainstAabb2(loA - grow, hiA + grow, loB, hiB);
}

bool ConvexWithin(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB,
                  btScalar gap) noexcept {
  // GJK between the shapes without their margins; the margins are then
  // taken off the distance. Cores that meet need no distance at all.
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
  if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result))
    return result.distance - a.getMargin() - b.getMargin() <= gap;
  if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  // GJK found no answer (a degenerate simplex): ask EPA, which settles it.
  return btGjkEpaSolver2::Penetration(&a, poseA, &b, poseB, guess, result);
}

}  // namespace Platform
