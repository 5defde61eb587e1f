#pragma once
// Fits the camera's field of view to the screen's shape: in portrait the
// configured horizontal angle is kept whatever the aspect; in landscape the
// configured vertical angle is used. Changes once after each turn of the screen.
#include <memory>

#include "core/configs/TuningAssets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Camera;
}

namespace Game {

class CameraScaler final : public Platform::Component {
 public:
  CameraScaler() { SetFrameHooks(kUpdate); }
  void Awake() override;
  void Update() override;
  // The vertical angle that shows horizontal degrees h at aspect a (width / height).
  [[nodiscard]] static float VerticalFieldOfView(float horizontalDegrees, float aspect);

 private:
  Platform::Handle<Platform::Camera> _targetCamera;
  float _currentAspect = 0;
  std::shared_ptr<const Configs::CameraConfig> _cameraConfig;
};

}  // namespace Game
