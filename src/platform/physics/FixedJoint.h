#pragma once
// Holds two bodies in their relative pose.
#include "platform/physics/Joint.h"

namespace Platform {

class FixedJoint final : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, const Frames& frames) override;
};

}  // namespace Platform
