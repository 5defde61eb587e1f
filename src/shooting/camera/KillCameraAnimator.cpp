/*
 * Plays a slow-motion shot that rides between the main camera's parent and an incoming bullet.
 * TryStart does the refusals, creates the object from its template and fills in the flight data,
 * while Awake finds the camera and asks for the slow time scale. LateUpdate then places the camera
 * from curves read at the share of time passed. Timeout, a lost bullet and Stop all leave through
 * End, which gives back the time scale and the camera's pose.
 */
#include "shooting/camera/KillCameraAnimator.h"

#include <algorithm>

#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/services/LevelServices.h"
#include "core/time/TimeController.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "shooting/camera/KillEnemyCameraAnimator.h"
#include "shooting/camera/TimeScaleFloor.h"
#include "shooting/hints/GameHintCollector.h"
#include "shooting/projectiles/ShotMath.h"

namespace Game {

void KillCameraAnimator::TryStart(Platform::Transform& bullet, const Platform::Vector3& dir, float distance,
                                  float bulletTime, bool isShield) {
  if (IsAnimation()) return;
  if (Platform::Physics::Raycast(bullet.Position(), dir, distance, LayerMaskCustom::HardAll,
                                 Platform::QueryTriggerInteraction::Ignore))
    return;
  // Both kill cameras move the same main camera. Ending the enemy one first puts the camera back
  // under its parent, which Awake has to find; without a parent LateUpdate would move nothing.
  KillEnemyCameraAnimator::Cancel();
  Platform::GameObject* object = Platform::Engine::Current().Instantiate(Platform::Template{kTemplate});
  KillCameraAnimator* camera = object ? object->GetComponent<KillCameraAnimator>() : nullptr;
  if (!camera) {
    Platform::Log::Error("Kill camera template '{}' is missing or has no kill camera", kTemplate);
    if (object) Platform::Destroy(object);
    return;
  }
  camera->_bullet = &bullet.GetGameObject();
  // Forward (0, 0, 1) crossed with up (0, 1, 0) gives (-1, 0, 0), the left side.
  camera->_bulletLeft = ShotMath::Normalized(glm::cross(dir, Platform::Vec3::Up));
  camera->_totalTime = bulletTime + 0.05f;
  camera->_currentTime = 0;
  camera->_isShield = isShield;
  GameHintCollector::DestroyHintsByType(GameHint::HintType::HeadShot);
}

void KillCameraAnimator::Awake() {
  _instance = this;
  Platform::Transform* camera = DataStorage::Data::SceneLinks().MainCameraTransform;
  Platform::Transform* parent = camera ? camera->Parent() : nullptr;
  _camera = camera ? &camera->GetGameObject() : nullptr;
  _cameraParent = parent ? &parent->GetGameObject() : nullptr;
  // Opens with the plain curve at 0 for a shield hit too; LateUpdate switches to the shield curve.
  if (LevelServices::IsActive())
    _timescaleToken = LevelServices::TimeController().AddRequest(
        EffectTimeScale(_curves.timescale, 0, "Player kill camera", _warned), TimeController::Priority::KillCamera);
}

void KillCameraAnimator::LateUpdate() {
  if (_ended) return;
  _currentTime += Platform::Time::DeltaTime();
  Platform::GameObject* bullet = _bullet.GetAlive();
  // Tested before the division below, so t stays under 1. A bullet that is merely deactivated also
  // ends the shot.
  if (_totalTime <= _currentTime || !bullet || !bullet->ActiveInHierarchy()) {
    End();
    return;
  }
  Platform::GameObject* camera = _camera.GetAlive();
  Platform::GameObject* parent = _cameraParent.GetAlive();
  if (camera && parent) {
    const float t = _currentTime / _totalTime;
    const Platform::Vector3 b = bullet->GetTransform().Position();
    const Platform::Vector3 p = parent->GetTransform().Position();
    // The forward curve slides the camera along the line from parent to bullet: 0 is at the
    // parent, 1 at the bullet.
    Platform::Vector3 c = p + (b - p) * _curves.forward.Evaluate(t);
    if (!_isShield) c += _bulletLeft * _curves.left.Evaluate(t);
    const float w = std::clamp((_isShield ? _curves.lookAtShield : _curves.lookAt).Evaluate(t), 0.0f, 1.0f);
    // Weight 0 looks at the bullet, weight 1 along the parent's forward.
    const Platform::Vector3 look = (b - c) + (parent->GetTransform().Forward() - (b - c)) * w;
    camera->GetTransform().SetPosition(c);
    if (glm::dot(look, look) > 0) camera->GetTransform().SetRotation(Platform::LookRotation(look));
    if (LevelServices::IsActive())
      LevelServices::TimeController().UpdateRequest(
          _timescaleToken,
          EffectTimeScale(_isShield ? _curves.timescaleShield : _curves.timescale, t, "Player kill camera", _warned));
  }
}

void KillCameraAnimator::End() {
  // The time scale request must be removed once only.
  if (_ended) return;
  _ended = true;
  if (LevelServices::IsActive()) LevelServices::TimeController().RemoveRequest(_timescaleToken);
  if (Platform::GameObject* camera = _camera.GetAlive())
    camera->GetTransform().SetLocalPositionAndRotation({0, 0, 0}, Platform::QuatIdentity);
  Platform::Destroy(&GetGameObject());
}

void KillCameraAnimator::Stop() {
  if (KillCameraAnimator* camera = Instance()) camera->End();
}

void KillCameraAnimator::OnDestroy() {
  // Another instance may already hold the slot, and it must not be cleared by this one.
  if (_instance.Get() == this) _instance.Reset();
}

}  // namespace Game
