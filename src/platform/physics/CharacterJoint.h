#pragma once
// The joint of ragdoll limbs: twist about the axis between `lowTwistLimit` and
// `highTwistLimit`, swing about `swingAxis` up to `swing1Limit` each way and
// about the third axis up to `swing2Limit` each way; no stretching. Degrees.
#include "platform/physics/Joint.h"

namespace Platform {

class CharacterJoint final : public Joint {
 public:
  [[nodiscard]] const Vector3& SwingAxis() const noexcept { return _swingAxis; }
  void SetSwingAxis(const Vector3& axis);
  [[nodiscard]] float LowTwistLimit() const noexcept { return _lowTwist; }
  [[nodiscard]] float HighTwistLimit() const noexcept { return _highTwist; }
  // low must not exceed high; both within -180..180.
  void SetTwistLimits(float lowDegrees, float highDegrees);
  [[nodiscard]] float Swing1Limit() const noexcept { return _swing1; }
  [[nodiscard]] float Swing2Limit() const noexcept { return _swing2; }
  // 0..180; swing 1 is held below 85 degrees, where the solver stays stable.
  void SetSwingLimits(float swing1Degrees, float swing2Degrees);

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, const Frames& frames) override;
  [[nodiscard]] Vector3 SecondaryAxis() const override { return _swingAxis; }

 private:
  Vector3 _swingAxis{0, 1, 0};
  float _lowTwist = -20, _highTwist = 70;
  float _swing1 = 40, _swing2 = 40;
};

}  // namespace Platform
