#pragma once
// The Bullet objects behind a PhysicsWorld (internal).
#include "platform/physics/BulletConvert.h"

namespace Platform {

class PhysicsWorld;

// Lets the world veto pairs by layer at every step, not only when the pair forms.
class PhysicsDispatcher final : public btCollisionDispatcher {
 public:
  PhysicsDispatcher(btCollisionConfiguration* config, PhysicsWorld& world);
  PhysicsWorld& world;
};

class PhysicsPairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct PhysicsWorldImpl {
  explicit PhysicsWorldImpl(PhysicsWorld& owner);
  btDefaultCollisionConfiguration config;
  PhysicsDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  PhysicsPairFilter filter;
  btCollisionObject queryObject;  // the shape of overlap queries
};

}  // namespace Platform
