#pragma once
// The Bullet objects behind a PhysicsWorld (internal).
#include <vector>

#include "platform/physics/BulletConvert.h"

namespace Platform {

class PhysicsWorld;
class TriggerOverlap;

// What the broadphase filter knows of a Bullet object, kept in its third user
// index: a component on its side takes trigger hooks.
inline constexpr int kHeardObject = 1;
// A body kept out of Bullet's world while it would cost without acting.
inline constexpr int kLeftOutBody = 2;

// Contact points farther apart than this are near misses, not contacts.
inline constexpr float kContactSlop = 0.01f;  // metres

inline bool IsTriggerObject(const btCollisionObject* o) {
  return o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
}

// An own object's revision at the end of the last step is kept in its second
// user index; bodies are moved by the solver and always count as moved.
inline bool Moved(const btCollisionObject* o) {
  return o->getUserIndex() != kOwnColliderObject || o->getUpdateRevisionInternal() != o->getUserIndex2();
}

// Lets the world answer trigger pairs itself and skip pairs that did not move.
class PhysicsDispatcher final : public btCollisionDispatcher {
 public:
  PhysicsDispatcher(btCollisionConfiguration* config, std::vector<TriggerOverlap*>& overlaps);
  std::vector<TriggerOverlap*>& overlaps;
};

// Layers (group and mask bits), pairs that matter, and trigger pairs that
// somebody hears.
class PhysicsPairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct PhysicsWorldImpl {
  PhysicsWorldImpl();
  // Every trigger pair's answer; first, so it outlives the pairs.
  std::vector<TriggerOverlap*> overlaps;
  btDefaultCollisionConfiguration config;
  PhysicsDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  PhysicsPairFilter filter;
  btCollisionObject queryObject;  // the shape of overlap queries
};

}  // namespace Platform
