#pragma once
// On a collapsing bridge part: how hard and which way its killing part
// throws the characters it kills; handed to that part at the start.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Game {

class KillingKinematic;

class BridgeImpulse final : public Platform::Component {
 public:
  BridgeImpulse() { SetFrameHooks(0); }

  [[nodiscard]] float Impulse() const noexcept { return _impulse; }
  void SetImpulse(float impulse) noexcept { _impulse = impulse; }
  // In the component's local space.
  [[nodiscard]] const Platform::Vector3& Direction() const noexcept { return _direction; }
  void SetDirection(const Platform::Vector3& direction) noexcept { _direction = direction; }
  void SetTarget(KillingKinematic* target);
  void Start() override;

 private:
  float _impulse = 0;
  Platform::Vector3 _direction{0, 0, 1};
  Platform::Handle<KillingKinematic> _target;
};

}  // namespace Game
