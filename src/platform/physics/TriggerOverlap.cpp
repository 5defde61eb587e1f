#include "platform/physics/TriggerOverlap.h"

#include <algorithm>
#include <new>

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/ShapeOverlap.h"

namespace Platform {

namespace {
// The pool Bullet keeps for pair algorithms is sized for its own convex one.
static_assert(sizeof(TriggerOverlap) <= sizeof(btConvexConvexAlgorithm), "fits Bullet's algorithm pool");

// How far apart a manifold of the two objects keeps its points.
btScalar BreakingDistance(const btCollisionDispatcher& d, const btCollisionObject& a, const btCollisionObject& b) {
  if (!(d.getDispatcherFlags() & btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD))
    return gContactBreakingThreshold;
  return std::min(a.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                  b.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold));
}

// Bullet's own box-box and sphere-sphere contacts begin only when the shapes meet.
bool MeetsFirst(const btConvexShape& a, const btConvexShape& b) {
  const int type = a.getShapeType();
  return type == b.getShapeType() && (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE);
}
}  // namespace

TriggerOverlap::TriggerOverlap(btDispatcher* dispatcher, std::vector<TriggerOverlap*>& list,
                               const btCollisionObject* objectA, const btCollisionObject* objectB, int parts,
                               btScalar distance)
    : btCollisionAlgorithm([dispatcher] {
        btCollisionAlgorithmConstructionInfo info;
        info.m_dispatcher1 = dispatcher;
        return info;
      }()),
      a(objectA),
      b(objectB),
      partsB(parts),
      reach(distance),
      _list(list),
      _index(list.size()) {
  _list.push_back(this);
}

TriggerOverlap::~TriggerOverlap() {
  _list[_index] = _list.back();
  _list[_index]->_index = _index;
  _list.pop_back();
}

bool TriggerOverlap::Answer(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                            std::vector<TriggerOverlap*>& list) {
  auto* objectA = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* objectB = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // The same objects always give the same choice: a shape never changes while
  // its object is in the world, so an algorithm found here is this one.
  const ConvexParts partsA(*objectA), partsB(*objectB);
  if (partsA.Count() == 0 || partsB.Count() == 0 || partsA.Count() * partsB.Count() > kMaxPartPairs) return false;
  auto* overlap = static_cast<TriggerOverlap*>(pair.m_algorithm);
  bool fresh = false;
  if (!overlap) {
    void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(TriggerOverlap));
    overlap = new (memory) TriggerOverlap(&dispatcher, list, objectA, objectB, partsB.Count(),
                                          std::min(kContactSlop, BreakingDistance(dispatcher, *objectA, *objectB)));
    pair.m_algorithm = overlap;
    fresh = true;
  }
  if (!dispatcher.needsCollision(objectA, objectB)) return true;  // both asleep: the answer stands
  if (!fresh && !Moved(objectA) && !Moved(objectB)) return true;
  const bool compound = partsA.IsCompound() || partsB.IsCompound();
  uint64_t touching = 0;
  for (int i = 0; i < partsA.Count(); ++i) {
    const btConvexShape& shapeA = partsA.Shape(i);
    const btTransform poseA = partsA.Pose(i);
    for (int j = 0; j < partsB.Count(); ++j) {
      const uint64_t bit = uint64_t{1} << (i * partsB.Count() + j);
      const btConvexShape& shapeB = partsB.Shape(j);
      const bool held = overlap->touching & bit;
      const btTransform poseB = partsB.Pose(j);
      // Boxes first, they are cheap; Bullet's compound contacts begin only
      // where the parts' boxes overlap.
      if (!BoxesMeet(shapeA, poseA, shapeB, poseB, compound && !held ? 0 : overlap->reach)) continue;
      const btScalar gap = held || !MeetsFirst(shapeA, shapeB) ? overlap->reach : 0;
      if (ConvexWithin(shapeA, poseA, shapeB, poseB, gap)) touching |= bit;
    }
  }
  overlap->touching = touching;
  return true;
}

}  // namespace Platform
