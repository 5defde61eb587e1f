/*
 * Decides whether a player bullet deserves a slow-motion shot and, if so, flies the main camera
 * beside it. TryStart runs the cheap refusals first, then the rays, then the rule for the target
 * found, and creates the object only when all agree. Awake takes the camera from its parent, slows
 * the level camera and requests the time scale; End undoes all three, so the two must be kept in
 * step. The chunk counter and the end time are static and outlive each camera, spacing out the
 * next ones.
 */
#include "shooting/camera/KillEnemyCameraAnimator.h"

#include <algorithm>

#include "core/components/KillCameraTarget.h"
#include "core/contracts/IEnemy.h"
#include "core/contracts/IPatternProgress.h"
#include "core/events/ChunkCompletedEvent.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLinks.h"
#include "core/services/GameServices.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/TimeController.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "shooting/camera/CameraTransformManager.h"
#include "shooting/camera/KillCameraAnimator.h"
#include "shooting/camera/TimeScaleFloor.h"
#include "shooting/hints/GameHintCollector.h"
#include "shooting/projectiles/ShotMath.h"

namespace Game {

using Configs::RemoteConfigWrapper;

namespace {

bool IsCover() { return DataStorage::Data::LevelState().Mode == GameMode::Cover; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

namespace {
// Null until SetCoverCheck installs a rule, so callers test it before the call.
KillEnemyCameraAnimator::CoverCheck& CoverCheckHook() {
  static KillEnemyCameraAnimator::CoverCheck check = nullptr;
  return check;
}
}  // namespace

void KillEnemyCameraAnimator::SetCoverCheck(CoverCheck check) noexcept { CoverCheckHook() = check; }

void KillEnemyCameraAnimator::ResetRunState() noexcept {
  // The counter restarts at 1, as if one chunk had already passed, so a minimum of 1 does not hold
  // back the first single kill.
  _lastActiveTimestamp = 0;
  _activeChunksAgo = 1;
}

void KillEnemyCameraAnimator::Init() {
  GlobalEventDispatcher::Instance().AddListener<Events::ChunkCompletedEvent>(&KillEnemyCameraAnimator::OnChunkCompleted);
}

void KillEnemyCameraAnimator::OnChunkCompleted(const Events::ChunkCompletedEvent&) { ++_activeChunksAgo; }

void KillEnemyCameraAnimator::TryStart(BulletController& bullet, const Platform::Vector3& dir,
                                       const Platform::Vector3& touchPoint, float bulletSpeed, int damage,
                                       int numberInBurst) {
  // Unlike the player's kill camera, this one gives way to whichever is playing and cancels
  // nothing.
  if (IsAnimation() || KillCameraAnimator::IsAnimation()) return;
  // An endless camera would block every tap.
  if (!(bulletSpeed > 0)) return;
  const bool cover = IsCover();
  // Cover mode skips this pause. Real time is used so that slow motion does not stretch it: a
  // camera that ended at 100 with a pause of 20 refuses others until 120.
  if (!cover && RemoteConfigWrapper::KillCamPauseActive() &&
      Platform::Time::UnscaledTime() < _lastActiveTimestamp + RemoteConfigWrapper::KillCamPauseSeconds())
    return;
  // With no progress service there is no transition to wait for, and the camera may go on.
  if (DataStorage::Data::LevelState().GameStarted) {
    if (const IPatternProgress* progress = GameServices::Progress(); progress && progress->InTransition()) return;
  }
  if (!GlobalSettings::KillcamEnabled()) return;

  const Platform::Vector3 from = bullet.GetTransform().Position();
  const Platform::Vector3 v = touchPoint - from;
  float reach = kReach;
  Platform::Vector3 target{0, 0, 0};
  Platform::RaycastHit hit;
  // Solid geometry cuts the reach, so the next ray cannot pick an enemy behind it: a wall at 12
  // hides an enemy at 15.
  if (Platform::Physics::Raycast(from, v, hit, kReach, LayerMaskCustom::HardAll, Platform::QueryTriggerInteraction::Ignore))
    reach = hit.distance;
  if (!Platform::Physics::Raycast(from, v, hit, reach, LayerMaskCustom::Enemy | LayerMaskCustom::Explosive)) return;
  const Platform::GameObject* go = hit.GetGameObject();
  // A marked target needs no damage test, chunk count or luck.
  if (go && go->GetComponentInParent<KillCameraTarget>(true)) {
    target = hit.point;
  } else if (cover) {
    if (!CoverCheckHook() || !CoverCheckHook()(from, v, reach, target, damage)) return;
  } else if (!DefaultCheck(from, v, reach, target, damage, numberInBurst)) {
    return;
  }

  const char* path = cover ? kCoverTemplate : kTemplate;
  Platform::GameObject* object = Platform::Engine::Current().Instantiate(Platform::Template{path});
  KillEnemyCameraAnimator* camera = object ? object->GetComponent<KillEnemyCameraAnimator>() : nullptr;
  if (!camera) {
    Platform::Log::Error("Kill camera template '{}' is missing or has no kill camera", path);
    if (object) Platform::Destroy(object);
    return;
  }
  camera->_bullet = FlightRef(&bullet);
  camera->_bulletPosition = from;
  // The cross product has the opposite order to the player's kill camera, so up (0, 1, 0) and
  // forward (0, 0, 1) give (1, 0, 0), the right side.
  camera->_bulletRight = ShotMath::Normalized(glm::cross(Platform::Vec3::Up, dir));
  camera->_bulletForward = dir;
  // A reach of 20 at speed 50 takes 0.4 s; with the default 0.3 s after the kill the shot lasts
  // 0.7 s.
  camera->_totalTime = reach / bulletSpeed + camera->_curves.timeAfterKill;
  camera->_currentTime = 0;
  camera->_targetPosition = target;
  GameHintCollector::DestroyHintsByType(GameHint::HintType::HeadShot);
  // Reset only on a real start, so refused bullets do not delay the next camera.
  _activeChunksAgo = 0;
}

// Looks for enemies this damage would kill. The first one in the buffer becomes the candidate, and
// a second, different one makes a line. `reach` and `target` may be changed even when the answer
// is false, so the caller must drop them then.
bool KillEnemyCameraAnimator::DefaultCheck(const Platform::Vector3& from, const Platform::Vector3& v, float& reach,
                                           Platform::Vector3& target, int damage, int numberInBurst) {
  // The static buffer is overwritten by each call and holds five hits; enemies beyond those are
  // not considered.
  const int count = Platform::Physics::RaycastNonAlloc(from, v, _enemies, reach, LayerMaskCustom::Enemy);
  const IEnemy* candidate = nullptr;
  bool line = false;
  for (int i = 0; i < count && !line; ++i) {
    const Platform::RaycastHit& h = _enemies[static_cast<size_t>(i)];
    const Platform::GameObject* go = h.GetGameObject();
    const IEnemy* enemy = go ? go->GetComponentInParent<IEnemy>(true) : nullptr;
    if (!enemy || !enemy->IsAlive() || !enemy->CanKill(damage)) continue;
    // Several hits on the same enemy count once, so two colliders of one body do not make a line.
    if (!candidate) {
      candidate = enemy;
      target = h.point;
      reach = h.distance;
    } else if (enemy != candidate) {
      line = true;
    }
  }
  // One draw on every path, the early allow included.
  const float u = Platform::Random::Value();
  // A line starts the camera whatever the burst number, the chunk count or the draw.
  if (line) return true;
  // A single kill needs the first bullet of a burst and a draw below 0.125: 0.1 passes, 0.125 does
  // not.
  return numberInBurst == 0 && candidate && _activeChunksAgo >= RemoteConfigWrapper::KillCamMinChunks() &&
         u < kSingleKillChance;
}

void KillEnemyCameraAnimator::Awake() {
  _instance = this;
  auto& links = DataStorage::Data::SceneLinks();
  Platform::Transform* camera = links.MainCameraTransform;
  Platform::Transform* parent = camera ? camera->Parent() : nullptr;
  if (camera) {
    _camera = &camera->GetGameObject();
    _cameraParent = parent ? &parent->GetGameObject() : nullptr;
    // The parent was read above because it is lost here, and End needs it to put the camera back.
    camera->SetParent(nullptr, true);
  }
  if (auto* mover = LevelServices::CameraTransformManager()) {
    // The old speed is kept for End. A speed of 10 becomes 0.1 while the shot plays.
    _prevAutorotate = mover->MoveSpeed;
    mover->MoveSpeed = _prevAutorotate * kSlowedCamera;
  }
  if (LevelServices::IsActive()) {
    auto& time = LevelServices::TimeController();
    _timescaleToken = time.AddRequest(EffectTimeScale(_curves.timescale, 0, "Enemy kill camera", _warned), TimeController::Priority::KillCamera);
    time.ForceUpdate();
  }
}

void KillEnemyCameraAnimator::LateUpdate() {
  if (_ended) return;
  _currentTime += Platform::Time::DeltaTime();
  // Time alone ends the shot here, and the test keeps t below 1 in the division.
  if (_currentTime >= _totalTime) {
    End();
    return;
  }
  if (const BulletController* b = _bullet.Current()) _bulletPosition = b->GetTransform().Position();
  const Platform::Vector3 bullet = _bulletPosition;
  const float t = _currentTime / _totalTime;
  // Curve value 0 keeps the focus on the bullet, 1 on the target; clamping stops it from passing
  // either.
  const Platform::Vector3 focus = bullet + (_targetPosition - bullet) * Clamp01(_curves.target.Evaluate(t));
  // The offset is taken from the focus, so the camera travels with it. For a unit flight
  // direction, forward -3 and right 2 put it 3 units behind and 2 to the right.
  const Platform::Vector3 c = focus + _bulletForward * _curves.forward.Evaluate(t) + _bulletRight * _curves.right.Evaluate(t);
  if (Platform::GameObject* camera = _camera.GetAlive()) {
    const Platform::Vector3 look = ShotMath::Normalized(focus - c);
    camera->GetTransform().SetPosition(c);
    // With no offset there is no direction to look in, and the last rotation stays.
    if (glm::dot(look, look) > 0) camera->GetTransform().SetRotation(Platform::LookRotation(look));
  }
  if (LevelServices::IsActive())
    LevelServices::TimeController().UpdateRequest(_timescaleToken, EffectTimeScale(_curves.timescale, t, "Enemy kill camera", _warned));
}

void KillEnemyCameraAnimator::End() {
  // A second pass would count the camera twice and restore the mover's speed again over any newer
  // value.
  if (_ended) return;
  _ended = true;
  if (auto* mover = LevelServices::CameraTransformManager()) mover->MoveSpeed = _prevAutorotate;
  if (LevelServices::IsActive()) LevelServices::TimeController().RemoveRequest(_timescaleToken);
  if (Platform::GameObject* camera = _camera.GetAlive()) {
    Platform::GameObject* parent = _cameraParent.GetAlive();
    // Attached first, so that the zero pose below is relative to the parent.
    camera->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, false);
    camera->GetTransform().SetLocalPositionAndRotation({0, 0, 0}, Platform::QuatIdentity);
  }
  _cameraParent.Reset();
  GameHintCollector::DestroyHintsByType(GameHint::HintType::HeadShot);
  Platform::Destroy(&GetGameObject());
  // Taken at the end, so the pause between cameras does not include the shot itself.
  _lastActiveTimestamp = Platform::Time::UnscaledTime();
  DataStorage::Data::LevelState().CountKillEnemyCameras += 1;
}

void KillEnemyCameraAnimator::Cancel() {
  if (KillEnemyCameraAnimator* camera = Instance()) camera->End();
}

void KillEnemyCameraAnimator::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

}  // namespace Game
