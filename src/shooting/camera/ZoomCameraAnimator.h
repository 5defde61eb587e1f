#pragma once
// Blends the main camera's animator between its normal (0) and zoomed (1)
// state through the float "Blend", in real time whatever the time scale: a
// full change takes about 1.4 s. One lives per scene, made by Create when a
// classic round starts; slow-motion segments ask for the zoom.
#include "platform/animation/Animator.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Game {

class ZoomCameraAnimator final : public Platform::Component {
 public:
  static inline constexpr const char* kObjectName = "ZoomCameraObject";
  static inline constexpr const char* kBlend = "Blend";

  ZoomCameraAnimator();

  // Makes the scene's zoom object unless one exists.
  static void Create();
  // Moves towards `zoom` from wherever the blend is now; nothing without an instance.
  static void SetZoom(float zoom);
  [[nodiscard]] static ZoomCameraAnimator* Instance() noexcept { return _instance.GetAlive(); }

  [[nodiscard]] float CurrentZoom() const noexcept { return _currentCameraZoom; }
  [[nodiscard]] float TargetZoom() const noexcept { return _targetCameraZoom; }
  [[nodiscard]] bool IsAnimation() const noexcept { return _isAnimation; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline Platform::Handle<ZoomCameraAnimator> _instance;

  Platform::Handle<Platform::Animator> _cameraAnimator;
  float _currentCameraZoom = 0;
  float _targetCameraZoom = 0;
  bool _isAnimation = false;
  // Speed over the distance still to go: slow at both ends of a change.
  Platform::AnimationCurve _zoomCurve;
};

}  // namespace Game
