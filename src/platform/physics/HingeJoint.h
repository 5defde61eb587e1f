#pragma once
// Lets the bodies turn about the axis only, optionally within angle limits.
#include "platform/physics/Joint.h"

namespace Platform {

class HingeJoint final : public Joint {
 public:
  [[nodiscard]] bool UseLimits() const noexcept { return _useLimits; }
  // Degrees; min must not exceed max (bad pairs are logged and ignored).
  void SetLimits(float minDegrees, float maxDegrees);
  void ClearLimits();
  [[nodiscard]] float MinAngle() const noexcept { return _min; }
  [[nodiscard]] float MaxAngle() const noexcept { return _max; }

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, const Frames& frames) override;

 private:
  bool _useLimits = false;
  float _min = 0, _max = 0;
};

}  // namespace Platform
