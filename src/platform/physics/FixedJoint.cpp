/*
 * Locks two bodies together with Bullet's fixed constraint, passing on the joint frames unchanged.
 */
#include "platform/physics/FixedJoint.h"

#include "platform/physics/BulletConvert.h"

namespace Platform {

std::unique_ptr<btTypedConstraint> FixedJoint::Build(btRigidBody& a, btRigidBody& b, const Frames& frames) {
  return std::make_unique<btFixedConstraint>(a, b, *frames.inA, *frames.inB);
}

}  // namespace Platform
