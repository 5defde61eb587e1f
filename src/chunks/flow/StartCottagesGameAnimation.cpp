/*
 * Places the rig at the starting cottage at once and leaves only the chunk's wake-up and the end
 * signal to a timed sequence. Play takes the starting index from BeginStart and keeps a handle to
 * that chunk; the angle and position getters read it through Current, so they answer 0 until Play
 * has set it. While this object lives, each path through Play leads to End.
 */
#include "chunks/flow/StartCottagesGameAnimation.h"

#include <cmath>

#include "chunks/flow/CottagesConfigAsset.h"
#include "chunks/flow/PatternController.h"
#include "chunks/flow/RoundPatternBounds.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "shooting/camera/CameraTransformManager.h"

namespace ChunkSaveSystem {

StartCottagesGameAnimation::StartCottagesGameAnimation(const std::vector<PatternController*>& patterns,
                                                       Platform::Transform& cameraParent,
                                                       std::optional<float> rotateTo)
    : StartGameAnimation(patterns, cameraParent, rotateTo), _config(LoadCottagesConfig()) {}

// Resolves the handle on each call, so a chunk destroyed in the meantime gives null instead of a
// stale pointer.
Platform::Transform* StartCottagesGameAnimation::Current() const {
  PatternController* p = _currentPattern.GetAlive();
  return p ? &p->GetTransform() : nullptr;
}

void StartCottagesGameAnimation::Play(std::function<void()> onEnded) {
  _animationEnded = std::move(onEnded);
  const std::optional<size_t> start = BeginStart();
  if (!start) return End();
  _currentPattern = Pattern(*start);

  Platform::Transform* rig = _cameraParent;
  if (!rig) {
    Platform::Log::Error("StartGameAnimation: the camera rig is gone");
    return End();
  }
  // Comes before the pose is set, since a tween still running on the rig would move it away again.
  Platform::Tweens::Kill(*rig);
  auto& links = Game::DataStorage::Data::SceneLinks();
  if (auto* animator = links.MainCameraAnimator()) {
    animator->SetSpeed(1);
    animator->SetTrigger(kStartTrigger);
  }
  if (auto* animator = links.HelicopterAnimator()) animator->SetTrigger(kStartTrigger);

  const float yaw = GetRotationAngle();
  rig->SetRotation(Platform::QuatFromEuler({0, yaw, 0}));
  rig->SetLocalPosition({GetCameraX(), GetCameraY(), GetCameraZ()});

  Platform::Sequence s = Platform::Tweens::CreateSequence();
  s.AppendInterval(kActivationDelay);
  s.AppendCallback(Guarded([this] {
    // The chunk is looked up again because it may have gone during the wait. ActivateRagdolls
    // sorts chunks by isInactivePattern, so it follows the call that wakes this one.
    if (PatternController* p = _currentPattern.GetAlive()) p->ActivatePhysics(false);
    ActivateRagdolls();
  }));
  s.AppendInterval(kEndDelay);
  s.AppendCallback(Guarded([this] { End(); }));
}

float StartCottagesGameAnimation::GetRotationAngle() {
  LevelRig();
  const Platform::Transform* p = Current();
  const auto* bounds = p ? p->GetGameObject().GetComponent<RoundPatternBounds>() : nullptr;
  if (!bounds) {
    Platform::Log::Error("StartGameAnimation: the starting cottage has no round bounds; the rig faces 0");
    return 0;
  }
  const Platform::Vector3 d = bounds->PatternStartDirection();
  float moveSpeed = 0;
  if (auto* camera = Game::LevelServices::CameraTransformManager())
    moveSpeed = camera->MoveSpeed;
  else
    Platform::Log::Warning("StartGameAnimation: no camera mover; its speed counts as 0");
  // atan2 of the negated direction is the yaw that puts the rig's back along d; the speed terms
  // shift it further. For d = (1, 0, 0), helicopter speed 10 and camera speed 4 it is -90 + 25 + 6
  // = -59, returned as 301.
  float angle = glm::degrees(std::atan2(-d.x, -d.z)) + Game::GlobalSettings::GetHelicopterSpeed() * 2.5f +
                moveSpeed * 1.5f;
  // atan2 gives no less than -180, so with speeds of 0 or more one added turn is enough. Sums
  // above 360 stay, as they describe the same facing.
  if (angle < 0) angle += 360;
  return angle;
}

float StartCottagesGameAnimation::GetCameraX() {
  const Platform::Transform* p = Current();
  if (!p) return 0;
  const Platform::Vector3 c = CottageChunkOffset(_config.get());
  // The offset is taken along the chunk's own axes, so it turns with the cottage. With the root at
  // x 10, right (0, 0, -1) and forward (1, 0, 0), an offset of (2, 0, 5) gives 10 - 0 - 5 = 5.
  return p->Position().x - p->Right().x * c.x - p->Forward().x * c.z;
}

float StartCottagesGameAnimation::GetCameraY() {
  const Platform::Transform* p = Current();
  // Height comes from the camera offset, not the chunk offset used for x and z, and is added along
  // the world vertical whatever the chunk's tilt.
  return p ? p->Position().y + CottageCameraOffset(_config.get()).y : 0;
}

float StartCottagesGameAnimation::GetCameraZ() {
  const Platform::Transform* p = Current();
  if (!p) return 0;
  const Platform::Vector3 c = CottageChunkOffset(_config.get());
  return p->Position().z - p->Right().z * c.x - p->Forward().z * c.z;
}

}  // namespace ChunkSaveSystem
