/*
 * Carries the camera rig to the starting chunk of a level and holds the steps that other kinds of
 * start share. Play stores the end callback, lets BeginStart finish the skipped chunks and pick
 * the starting index, wakes that chunk and waits; only after the pause does it ask the virtual
 * getters for a target and start the turn and the move together. The derived classes at the bottom
 * take their positions from the first active chunk, so the chunks' states must be settled before
 * the getters run.
 */
#include "chunks/flow/StartGameAnimation.h"

#include <algorithm>
#include <cmath>

#include "chunks/flow/ChunkRagdolls.h"
#include "chunks/flow/PatternController.h"
#include "chunks/flow/RoundPatternBounds.h"
#include "chunks/flow/StraightPatternBounds.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/StartGameAnimationTriggeredEvent.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "shooting/player/Player.h"

namespace ChunkSaveSystem {

namespace {

// A speed of 0 or less would divide the clock by zero or run it backwards.
float AnimationSpeed() {
  // NaN fails the comparison too and so also becomes 1.
  const float speed = Game::GlobalSettings::Switches.InitialAnimationSpeed;
  return speed > 0 ? speed : 1.0f;
}

void SetCameraAnimatorSpeed(float speed) {
  if (auto* animator = Game::DataStorage::Data::SceneLinks().MainCameraAnimator()) animator->SetSpeed(speed);
}

}  // namespace

StartGameAnimation::StartGameAnimation(const std::vector<PatternController*>& patterns,
                                       Platform::Transform& cameraParent, std::optional<float> rotateTo)
    : _patterns(patterns.begin(), patterns.end()), _cameraParent(&cameraParent), _rotateTo(rotateTo) {}

PatternController* StartGameAnimation::Pattern(size_t index) const { return _patterns[index].GetAlive(); }

std::function<void()> StartGameAnimation::Guarded(std::function<void()> callback) const {
  // The life token is only watched, so a pending callback does not keep this object alive. The
  // check has to come first because the wrapped callbacks use a raw this.
  return [life = Life(), callback = std::move(callback)] {
    if (!life.expired()) callback();
  };
}

void StartGameAnimation::End() {
  // The member is emptied before the call, so a second End does nothing. The callback runs from a
  // local, so it may destroy this object or start another Play.
  if (auto ended = std::exchange(_animationEnded, nullptr)) ended();
}

std::optional<size_t> StartGameAnimation::BeginStart() {
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::StartGameAnimationTriggeredEvent());
  // The player's figure takes up its current gun.
  if (Game::Player* player = Game::DataStorage::Data::SceneLinks().PlayerRef.GetAlive())
    player->StartGame();
  else
    Platform::Log::Warning("StartGameAnimation: no player in the scene links");
  const auto n = static_cast<int32_t>(_patterns.size());
  // Has to stay ahead of the clamp: with n = 0 its bounds [1, n] would be reversed, which
  // std::clamp does not allow.
  if (n == 0) {
    Platform::Log::Error("StartGameAnimation: the level has no chunk; nothing to start");
    return std::nullopt;
  }
  // A damaged store can hold 0 or less: the level then starts at its first chunk.
  const int32_t s = std::clamp(Game::Var::StartFromChunk(), 1, n);
  Game::Var::SetStartFromChunk(s);
  // The start chunk counts from 1 in play order, which runs down from the last index. With n = 5
  // and s = 3, indices 4 and 3 are finished and 2 is returned; with s = 1 nothing is finished and
  // 4 is returned.
  for (int32_t i = n - 1; i > n - s; --i)
    if (PatternController* p = Pattern(static_cast<size_t>(i))) p->Finish();
  return static_cast<size_t>(n - s);
}

void StartGameAnimation::Play(std::function<void()> onEnded) {
  _animationEnded = std::move(onEnded);
  const std::optional<size_t> start = BeginStart();
  if (!start) return End();
  if (PatternController* p = Pattern(*start)) p->ActivatePhysics(true);
  ActivateRagdolls();

  Platform::Transform* rig = _cameraParent;
  if (!rig) {
    Platform::Log::Error("StartGameAnimation: the camera rig is gone");
    return End();
  }
  // Comes before the delayed call, which takes the rig as its target, so that only earlier motion
  // is cleared.
  Platform::Tweens::Kill(*rig);
  const float speed = AnimationSpeed();
  SetCameraAnimatorSpeed(speed);
  auto& links = Game::DataStorage::Data::SceneLinks();
  if (auto* animator = links.MainCameraAnimator()) animator->SetTrigger(kStartTrigger);
  if (auto* animator = links.HelicopterAnimator()) animator->SetTrigger(kStartTrigger);

  // Pause and move are divided by the speed the camera animator also gets, which keeps them in
  // step: at speed 2 they last 0.25 s and 0.75 s.
  Platform::Tweens::DelayedCall(kPause / speed, Guarded([this, speed] {
                                  Platform::Transform* r = _cameraParent;
                                  if (!r) return End();
                                  // Read only now because the tower's angle depends on the yaw the
                                  // rig has when the turn begins.
                                  const float angle = GetRotationAngle();
                                  const Platform::Vector3 target{GetCameraX(), GetCameraY(), GetCameraZ()};
                                  const float move = kMove / speed;
                                  // The turn owns the rig: the camera mover's own turn
                                  // meanwhile would carry the round past its start.
                                  Platform::Tweens::TurnWorld(*r, {0, angle, 0}, move)
                                      .SetEase(Platform::Ease::InOutSine);
                                  // The move has the same length and easing as the turn, so its
                                  // completion stands for both. The animator's speed goes back to
                                  // 1 before End hands control on.
                                  Platform::Tweens::MoveLocal(*r, target, move)
                                      .SetEase(Platform::Ease::InOutSine)
                                      .OnComplete(Guarded([this] {
                                        SetCameraAnimatorSpeed(1);
                                        End();
                                      }));
                                }))
      .SetTarget(*rig);
}

Platform::Transform* StartGameAnimation::GetFirstActivePatternTransform() const {
  // The scan goes up from index 0, so it finds the starting chunk only while no chunk with a lower
  // index is active.
  for (const auto& handle : _patterns)
    if (PatternController* p = handle.GetAlive(); p && !p->isInactivePattern) return &p->GetTransform();
  PatternController* first = _patterns.empty() ? nullptr : Pattern(0);
  return first ? &first->GetTransform() : nullptr;
}

void StartGameAnimation::ActivateRagdolls() {
  for (const auto& handle : _patterns) {
    PatternController* p = handle.GetAlive();
    if (!p) continue;
    // The namespace in the call below is needed: inside the class the bare name finds this member
    // function, which takes no chunk.
    if (p->isInactivePattern)
      DeactivateRagdolls(*p);
    else
      ChunkSaveSystem::ActivateRagdolls(*p);
  }
}

float StartGameAnimation::LevelRig() {
  Platform::Transform* rig = _cameraParent;
  if (!rig) return 0;
  const float yaw = rig->EulerAngles().y;
  rig->SetRotation(Platform::QuatFromEuler({0, yaw, 0}));
  return yaw;
}

std::optional<float> StartAroundTowerGameAnimation::TargetFacing(const PatternController& start) {
  const auto* bounds = start.GetGameObject().GetComponent<RoundPatternBounds>();
  if (!bounds) return std::nullopt;
  // Signed: the turn ends at yaw 360 - r, which must put the rig's back along
  // the start direction on either side of (0, 0, -1). An unsigned angle
  // mirrors every start direction whose x is below 0.
  const Platform::Vector3 s = bounds->PatternStartDirection();
  // For s = (1, 0, 0) this is 90: the turn ends at yaw 270, facing (-1, 0, 0), with the back along
  // s. For s = (-1, 0, 0) it is -90 and the end yaw 450, the same as 90.
  return glm::degrees(std::atan2(s.x, -s.z));
}

float StartAroundTowerGameAnimation::GetRotationAngle() {
  const float yaw = LevelRig();
  if (!_rotateTo) return 360;
  // Taking off the current yaw makes the end independent of where the rig stands: yaw 30 and
  // target 90 give a turn of 240, which ends at 270. Without a target the full turn brings the rig
  // back to its own yaw.
  return 360 - yaw - *_rotateTo;
}

float StartAroundTowerGameAnimation::GetCameraY() {
  const Platform::Transform* t = GetFirstActivePatternTransform();
  return t ? t->Position().y : 0;
}

// The bounds answer a world x, while Play uses it as a local position, so the two agree only if
// the rig's parent leaves x unchanged.
float StartBetweenBuildingsGameAnimation::GetCameraX() {
  const Platform::Transform* t = GetFirstActivePatternTransform();
  const auto* bounds = t ? t->GetGameObject().GetComponent<StraightPatternBounds>() : nullptr;
  if (!bounds) {
    Platform::Log::Error("StartGameAnimation: the starting chunk has no straight bounds; the rig goes to x 0");
    return 0;
  }
  return bounds->PatternStart();
}

float StartBetweenBuildingsGameAnimation::GetCameraY() {
  const Platform::Transform* t = GetFirstActivePatternTransform();
  return t ? t->Position().y : 0;
}

}  // namespace ChunkSaveSystem
