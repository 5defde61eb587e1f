#include "platform/physics/ShapeOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
enum class Settled { Yes, No, Unsure };

// Answers within this much of the limit are left to GJK: its distances never
// fall below the true one, so a quick answer past this is the one it gives.
constexpr double kSureBy = 1e-3;  // metres

// Box on box (a fall check on a floor, a hit box on a crate) by separating
// axes between the boxes' cores, in double so that long floors stay exact.
// Cores that overlap by more than kSureBy along every axis meet; an axis that
// parts them by more than kSureBy past `limit` proves them farther apart than
// that. Near the limit the answer is unsure.
Settled BoxesWithin(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB,
                    double limit) noexcept {
  const btVector3& halfA = a.getHalfExtentsWithoutMargin();
  const btVector3& halfB = b.getHalfExtentsWithoutMargin();
  const double ea[3] = {halfA.x(), halfA.y(), halfA.z()}, eb[3] = {halfB.x(), halfB.y(), halfB.z()};
  const btMatrix3x3& ba = poseA.getBasis();
  const btMatrix3x3& bb = poseB.getBasis();
  // B's axes in A's frame, and B's centre there.
  double r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = double(ba[0][i]) * bb[0][j] + double(ba[1][i]) * bb[1][j] + double(ba[2][i]) * bb[2][j];
      absR[i][j] = std::abs(r[i][j]);
    }
  const double d[3] = {double(poseB.getOrigin().x()) - poseA.getOrigin().x(),
                       double(poseB.getOrigin().y()) - poseA.getOrigin().y(),
                       double(poseB.getOrigin().z()) - poseA.getOrigin().z()};
  double t[3];
  for (int i = 0; i < 3; ++i) t[i] = ba[0][i] * d[0] + ba[1][i] * d[1] + ba[2][i] * d[2];
  bool overlapEverywhere = true;
  // The gap between the cores' shadows on an axis (of that length): never
  // more than their distance.
  auto parts = [&](double centres, double radii, double length) {
    const double gap = (std::abs(centres) - radii) / length;
    if (gap > limit + kSureBy) return true;
    if (gap > -kSureBy) overlapEverywhere = false;
    return false;
  };
  for (int i = 0; i < 3; ++i)
    if (parts(t[i], ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2], 1)) return Settled::No;
  for (int j = 0; j < 3; ++j)
    if (parts(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j],
              ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j], 1))
      return Settled::No;
  // Edge on edge: A's axis i crossed with B's axis j. Parallel edges give no
  // axis of their own; the face axes stand for them. The axis's length comes
  // from the same two entries its projections use: taken as sqrt(1 - r²) from
  // a float basis, edges all but parallel got an axis up to a fifth too short
  // and boxes that meet were parted.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const double length = std::sqrt(r[i1][j] * r[i1][j] + r[i2][j] * r[i2][j]);
      if (length < 1e-6) continue;
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const double centres = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      const double radii = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j] + eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (parts(centres, radii, length)) return Settled::No;
    }
  }
  return overlapEverywhere ? Settled::Yes : Settled::Unsure;
}
}  // namespace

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
  if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const Settled box = BoxesWithin(static_cast<const btBoxShape&>(a), poseA, static_cast<const btBoxShape&>(b), poseB,
                                    double(gap) + a.getMargin() + b.getMargin());
    if (box != Settled::Unsure) return box == Settled::Yes;
  }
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
