#include "platform/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"

namespace Platform {

namespace {
// Past this the middle axis of the solver's Euler order locks up.
inline constexpr float kMaxSwing1 = 85.0f;  // degrees
}  // namespace

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
  if (!IsFinite(axis) || glm::dot(axis, axis) < 1e-12f) {
    Log::Error("CharacterJoint on '{}': zero or non-finite swing axis ignored", Name());
    return;
  }
  _swingAxis = axis;
  Invalidate();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
  if (!std::isfinite(lowDegrees) || !std::isfinite(highDegrees) || lowDegrees > highDegrees || lowDegrees < -180 ||
      highDegrees > 180) {
    Log::Error("CharacterJoint on '{}': twist limits {}..{} ignored", Name(), lowDegrees, highDegrees);
    return;
  }
  _lowTwist = lowDegrees;
  _highTwist = highDegrees;
  Invalidate();
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
  if (!std::isfinite(swing1Degrees) || !std::isfinite(swing2Degrees) || swing1Degrees < 0 || swing2Degrees < 0 ||
      swing1Degrees > 180 || swing2Degrees > 180) {
    Log::Error("CharacterJoint on '{}': swing limits {}, {} ignored", Name(), swing1Degrees, swing2Degrees);
    return;
  }
  _swing1 = swing1Degrees;
  _swing2 = swing2Degrees;
  Invalidate();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::Build(btRigidBody& a, btRigidBody& b, const Frames& frames) {
  // Frame X is the twist axis and Y the swing axis; Euler order XYZ puts the
  // twist first, so its limits can differ on each side.
  auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, *frames.inA, *frames.inB, RO_XYZ);
  joint->setLinearLowerLimit(btVector3(0, 0, 0));
  joint->setLinearUpperLimit(btVector3(0, 0, 0));
  float s1 = glm::radians(std::min(_swing1, kMaxSwing1));
  float s2 = glm::radians(_swing2);
  joint->setAngularLowerLimit(btVector3(glm::radians(_lowTwist), -s1, -s2));
  joint->setAngularUpperLimit(btVector3(glm::radians(_highTwist), s1, s2));
  return joint;
}

}  // namespace Platform
