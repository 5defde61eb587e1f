/*
 * Projects the target and a point one unit ahead of it to the screen each late frame, and eases
 * the composer's screen position along the direction between them.
 */
#include "shooting/camera/CameraLookAt.h"

#include "platform/camera/CameraStages.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Render.h"
#include "shooting/projectiles/ShotMath.h"

namespace Game {

void CameraLookAt::Start() { _virtualCamera = GetGameObject().GetComponent<Platform::VirtualCamera>(); }

void CameraLookAt::LateUpdate() {
  Platform::VirtualCamera* vcam = _virtualCamera.GetAlive();
  Platform::ComposerAim* composer = vcam ? vcam->GetAim<Platform::ComposerAim>() : nullptr;
  const Platform::Transform* target = vcam ? vcam->LookAt() : nullptr;
  const Platform::Camera* camera = Platform::Camera::Main();
  if (!composer || !target || !camera) return;
  const Platform::Vector3 p0 = camera->WorldToScreenPoint(target->Position());
  const Platform::Vector3 p1 = camera->WorldToScreenPoint(target->Position() + target->Forward());
  const Platform::Vector3 d = ShotMath::Normalized(p1 - p0);
  // Heading straight right with an offset of 0.3 gives x = 0.8; from 0.5 with Smoothing 0.1,
  // screenX becomes 0.77 this frame. The y sign is flipped, so an upward heading lowers screenY.
  const float x = 0.5f + d.x * (d.x > 0 ? OffsetRight : OffsetLeft);
  const float y = 0.5f - d.y * (d.y > 0 ? OffsetUp : OffsetDown);
  composer->screenX = x + (composer->screenX - x) * Smoothing;
  composer->screenY = y + (composer->screenY - y) * Smoothing;
}

}  // namespace Game
