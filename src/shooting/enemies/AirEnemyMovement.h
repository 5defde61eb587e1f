#pragma once
// A flying enemy's flight: from where it stands to an end point given in its
// own local space, along a curve of the way's fraction over seconds of
// scaled time. The flight ignores the enemy's life: a killed flyer flies on
// until its leg ends. With Loop it flies back and forth, resting one frame at
// each end. A curve without keys gives no flight.
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Game {

class AirEnemyMovement final : public Platform::Component {
 public:
  AirEnemyMovement() : _movementCurve(Platform::AnimationCurve::Linear(0, 0, 1, 1)) { SetFrameHooks(kUpdate); }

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

  [[nodiscard]] bool IsFlying() const noexcept { return _movementStarted; }
  // At activation: flies at once unless it waits for the enemy's attention.
  void Activate();
  // The enemy turned aggressive.
  void OnAttentionLineCrossed();

  void Start() override;
  void Update() override;

 private:
  void StartFlight();

  Platform::Vector3 _endPoint{1000, 1000, 1000};
  Platform::AnimationCurve _movementCurve;
  bool _loop = false;
  bool _startOnAttention = false;
  Platform::Vector3 _startPoint{0, 0, 0};
  Platform::Vector3 _endPointTransformed{0, 0, 0};
  bool _movementStarted = false;
  bool _legSet = false;
  float _currentMovementTime = 0;
};

}  // namespace Game
