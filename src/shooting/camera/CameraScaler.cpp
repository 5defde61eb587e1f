/*
 * Awake fetches the settings and the camera, then Update recomputes the field of view only when
 * the aspect changes.
 */
#include "shooting/camera/CameraScaler.h"

#include <cmath>

#include "core/time/TimeController.h"
#include "core/utils/PlatformUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/render/Render.h"

namespace Game {

void CameraScaler::Awake() {
  _cameraConfig = Platform::Engine::Current().GetResources().Load<Configs::CameraConfig>("Configs/CameraSettings");
  _targetCamera = GetGameObject().GetComponent<Platform::Camera>();
}

float CameraScaler::VerticalFieldOfView(float horizontalDegrees, float aspect) {
  // Half the angle's tangent scales with the aspect: 60 degrees across at aspect 0.5 gives about
  // 98 degrees vertically.
  return glm::degrees(2 * std::atan(std::tan(glm::radians(horizontalDegrees) / 2) / aspect));
}

void CameraScaler::Update() {
  Platform::Camera* camera = _targetCamera.GetAlive();
  if (!camera || !_cameraConfig) return;
  const float aspect = camera->Aspect();
  // The stored aspect starts at 0, so the first update applies a value. Afterwards a field of view
  // set elsewhere stays until the aspect changes.
  if (Approximately(aspect, _currentAspect)) return;
  _currentAspect = aspect;
  const bool ipad = PlatformUtils::IsIpadResolution();
  if (PlatformUtils::IsPortraitOrientation()) {
    const float h = ipad ? _cameraConfig->CameraScaleIpad : _cameraConfig->CameraScaleDefault;
    camera->fieldOfView = VerticalFieldOfView(h, aspect);
  } else {
    camera->fieldOfView = ipad ? _cameraConfig->CameraScaleLandscapeIpad : _cameraConfig->CameraScaleLandscapeDefault;
  }
}

}  // namespace Game
