/*
 * Builds a Bullet hinge about the joint axis with optional angle limits. An accepted limit change
 * invalidates the constraint, and Build applies the limits to the next one; ClearLimits keeps the
 * old angles but stops Build from using them.
 */
#include "platform/physics/HingeJoint.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"

namespace Platform {

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
  if (!std::isfinite(minDegrees) || !std::isfinite(maxDegrees) || minDegrees > maxDegrees) {
    Log::Error("HingeJoint on '{}': limits {}..{} ignored", Name(), minDegrees, maxDegrees);
    return;
  }
  _useLimits = true;
  _min = minDegrees;
  _max = maxDegrees;
  Invalidate();
}

void HingeJoint::ClearLimits() {
  _useLimits = false;
  Invalidate();
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& a, btRigidBody& b, const Frames& frames) {
  // Bullet turns hinges about the frame's Z: rotate the frame so Z is our axis (X).
  btTransform toZ(btMatrix3x3(0, 0, 1, 1, 0, 0, 0, 1, 0));
  // toZ maps Z to X, X to Y and Y to Z. Multiplying on the right turns each frame about its own
  // origin, so the anchors stay put.
  auto hinge = std::make_unique<btHingeConstraint>(a, b, *frames.inA * toZ, *frames.inB * toZ);
  if (_useLimits) hinge->setLimit(glm::radians(_min), glm::radians(_max));
  return hinge;
}

}  // namespace Platform
