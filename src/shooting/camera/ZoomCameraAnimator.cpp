/*
 * Moves a blend value towards a requested zoom at a speed set by the distance left, and hands it
 * to the camera's animator. SetZoom only stores the target and wakes Update, which sleeps again on
 * arrival. CameraZoomBlend reads the same animator float to change the field of view.
 */
#include "shooting/camera/ZoomCameraAnimator.h"

#include <cmath>

#include "core/scene/Data.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Game {

namespace {
// Blend units per real second at the curve's value 1.
constexpr float kZoomSpeedScale = 0.5f;
const int32_t kBlendId = Platform::Animator::StringToHash(ZoomCameraAnimator::kBlend);
}  // namespace

// Keys are distance left and speed factor. After scaling, the blend moves at 0.5 per second with 1
// or 0 to go and at 1 per second halfway.
ZoomCameraAnimator::ZoomCameraAnimator()
    : _zoomCurve({Platform::Keyframe(0, 1), Platform::Keyframe(0.5f, 2), Platform::Keyframe(1, 1)}) {
  SetFrameHooks(kUpdate);
}

void ZoomCameraAnimator::Create() {
  if (Instance()) return;
  Platform::GameObject* go = Platform::Engine::Current().CreateGameObject(kObjectName);
  go->AddComponent<ZoomCameraAnimator>();
}

void ZoomCameraAnimator::SetZoom(float zoom) {
  ZoomCameraAnimator* zoomer = Instance();
  if (!zoomer) return;
  zoomer->_targetCameraZoom = zoom;
  zoomer->_isAnimation = true;
}

void ZoomCameraAnimator::Awake() {
  _instance = this;
  _cameraAnimator = DataStorage::Data::SceneLinks().MainCameraAnimator();
  if (!_cameraAnimator) Platform::Log::Warning("ZoomCameraAnimator: the scene has no main camera animator; the zoom moves nothing");
}

void ZoomCameraAnimator::Update() {
  if (!_isAnimation) return;
  const float remaining = _targetCameraZoom - _currentCameraZoom;
  const float speed = _zoomCurve.Evaluate(std::fabs(remaining)) * kZoomSpeedScale;
  const float step = speed * Platform::Time::UnscaledDeltaTime();
  // Landing exactly on the target prevents swinging around it: with 0.005 left and a step near
  // 0.008, a full step would overshoot.
  if (std::fabs(remaining) <= step) {
    _currentCameraZoom = _targetCameraZoom;
    _isAnimation = false;
  } else {
    _currentCameraZoom += remaining > 0 ? step : -step;
  }
  // The blend advances even when the animator is gone, so the zoom still finishes.
  if (Platform::Animator* animator = _cameraAnimator.GetAlive()) animator->SetFloat(kBlendId, _currentCameraZoom, kBlend);
}

void ZoomCameraAnimator::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

}  // namespace Game
