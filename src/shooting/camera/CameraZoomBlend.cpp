/*
 * Reads the blend that ZoomCameraAnimator writes and scales the camera's field of view by it, late
 * in the frame.
 */
#include "shooting/camera/CameraZoomBlend.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/render/Render.h"
#include "shooting/camera/ZoomCameraAnimator.h"

namespace Game {

namespace {
const int32_t kBlendId = Platform::Animator::StringToHash(ZoomCameraAnimator::kBlend);
}  // namespace

void CameraZoomBlend::Setup(Platform::Animator* animator, Platform::Camera* camera, float zoomedScale) {
  _animator = animator;
  _camera = camera;
  _zoomedScale = zoomedScale;
}

void CameraZoomBlend::LateUpdate() {
  Platform::Animator* animator = _animator.GetAlive();
  Platform::Camera* camera = _camera.GetAlive();
  if (!animator || !camera) return;
  // A value other than the last one written is a new base; taking its own result as base would
  // narrow the view further each frame.
  if (camera->fieldOfView != _applied) _baseFieldOfView = camera->fieldOfView;
  const float blend = std::clamp(animator->GetFloat(kBlendId, ZoomCameraAnimator::kBlend), 0.0f, 1.0f);
  // Base 60, scale 0.8, blend 0.5: 60 * (1 - 0.2 * 0.5) = 54.
  _applied = _baseFieldOfView * (1 + (_zoomedScale - 1) * blend);
  camera->fieldOfView = _applied;
}

}  // namespace Game
