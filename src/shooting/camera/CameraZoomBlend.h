#pragma once
// On the camera's animated holder: the animator's "Blend" (0 normal, 1 zoomed,
// driven by the slow-motion zoom) narrows the main camera's field of view,
// down to `zoomedScale` of it at 1. The field of view the screen fit gives is
// kept as the base: a change by anyone else (a turn of the screen) becomes
// the new base.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Animator;
class Camera;
}  // namespace Platform

namespace Game {

class CameraZoomBlend final : public Platform::Component {
 public:
  // The zoomed field of view as a share of the normal one.
  static inline constexpr float kDefaultZoomedScale = 0.8f;

  CameraZoomBlend() { SetFrameHooks(kLateUpdate); }
  void Setup(Platform::Animator* animator, Platform::Camera* camera, float zoomedScale = kDefaultZoomedScale);

  [[nodiscard]] float BaseFieldOfView() const noexcept { return _baseFieldOfView; }

  void LateUpdate() override;

 private:
  Platform::Handle<Platform::Animator> _animator;
  Platform::Handle<Platform::Camera> _camera;
  float _zoomedScale = kDefaultZoomedScale;
  float _baseFieldOfView = 0;
  float _applied = -1;  // what this component last wrote; -1 before the first frame
};

}  // namespace Game
