#pragma once
// A flying enemy's flight: where it ends and how it gets there.
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Game {

class AirEnemyMovement final : public Platform::Component {
 public:
  AirEnemyMovement() { SetFrameHooks(0); }

  [[nodiscard]] const Platform::Vector3& EndPoint() const noexcept { return _endPoint; }
  [[nodiscard]] const Platform::AnimationCurve& MovementCurve() const noexcept { return _movementCurve; }
  [[nodiscard]] bool Loop() const noexcept { return _loop; }
  [[nodiscard]] bool StartOnAttention() const noexcept { return _startOnAttention; }
  void Set(const Platform::Vector3& endPoint, Platform::AnimationCurve curve, bool loop, bool startOnAttention) {
    _endPoint = endPoint;
    _movementCurve = std::move(curve);
    _loop = loop;
    _startOnAttention = startOnAttention;
  }

 private:
  Platform::Vector3 _endPoint{0, 0, 0};
  Platform::AnimationCurve _movementCurve;
  bool _loop = false;
  bool _startOnAttention = false;
};

}  // namespace Game
