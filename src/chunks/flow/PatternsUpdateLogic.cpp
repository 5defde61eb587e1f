/*
 * Moves a round from chunk to chunk, counting the index down to 0, which is the last.
 * UpdatePatterns checks whether the active chunks are clear; if so it finishes the current one and
 * sends the rig to the next, otherwise it watches for a stall. A transit is a set of delayed calls
 * and tweens that outlive the call, so they carry handles and copies. Subclasses supply the target
 * position, the turn and, where they differ, the timings.
 */
#include "chunks/flow/PatternsUpdateLogic.h"

#include <cmath>

#include "chunks/flow/ChunkRagdolls.h"
#include "chunks/flow/CurveProgress.h"
#include "chunks/flow/PatternController.h"
#include "chunks/flow/RoundPatternBounds.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/services/GameServices.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/TimeController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/LogAnalytics.h"

namespace ChunkSaveSystem {

namespace {

// Gives 0 to 180 degrees without a side; callers that need the direction must add the sign. A
// zero-length vector reads 0, and the clamp keeps rounding from taking acos out of its range.
float UnsignedAngle(const Platform::Vector3& a, const Platform::Vector3& b) {
  const float lengths = glm::length(a) * glm::length(b);
  if (lengths <= 0) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace

// The chunks become handles, so a destroyed one reads as null, while the enemy lists stay keyed by
// the chunk's address.
PatternsUpdateLogic::PatternsUpdateLogic(PatternEnemies enemies, const std::vector<PatternController*>& patterns,
                                         Platform::Transform& cameraParent)
    : _enemies(std::move(enemies)), _patterns(patterns.begin(), patterns.end()), _cameraParent(&cameraParent) {}

void PatternsUpdateLogic::UpdatePatterns(int firstActivePatternIndex) {
  // An index outside the list is ignored, which also covers a negative one before the cast to
  // size_t.
  if (firstActivePatternIndex < 0 || static_cast<size_t>(firstActivePatternIndex) >= _patterns.size()) return;
  const PatternController* current = _patterns[static_cast<size_t>(firstActivePatternIndex)].GetAlive();
  if (!current) return;
  if (IsCleared(*current)) {
    // Returns straight after finishing, so the stall watch does not count a chunk in the same call
    // that closes it.
    FinishChunk(firstActivePatternIndex);
    return;
  }
  WatchProgress(*current);
}

// Counts enemies still standing over all active, unfinished chunks, since any of them can hold up
// the clear. The first chunk found with one is named in the warning.
void PatternsUpdateLogic::WatchProgress(const PatternController& current) {
  size_t standing = 0;
  const PatternController* holder = nullptr;
  for (const auto& handle : _patterns) {
    const PatternController* p = handle.GetAlive();
    if (!p || p->isInactivePattern || p->IsFinished()) continue;
    auto list = _enemies.find(p);  // a chunk without a list is logged by IsCleared
    if (list == _enemies.end()) continue;
    for (const EnemyRef& ref : list->second) {
      const Game::IEnemy* e = ref.Alive();
      if (!e || e->IsKilled() || e->IsDefeated()) continue;
      ++standing;
      if (!holder) holder = p;
    }
  }
  // Any change in the count, up or down, or a new current chunk restarts the clock and allows a
  // new warning. The pointer is only compared here, to detect the change.
  if (&current != _watchedChunk || standing != _standing) {
    _watchedChunk = &current;
    _standing = standing;
    _standingFor = 0;
    _stuckReported = false;
    return;
  }
  _standingFor += Platform::Time::DeltaTime();
  // One warning per stall: the flag stays set until the count or the chunk changes.
  if (_stuckReported || _standingFor < kNoProgressWarningSeconds) return;
  _stuckReported = true;
  Platform::Log::Warning("PatternsUpdateLogic: no enemy has gone down for {:.0f} s; chunk '{}' holds {} still standing",
                         _standingFor, holder ? holder->GetName() : current.GetName(), standing);
}

bool PatternsUpdateLogic::HandleClick(int /*firstActivePatternIndex*/) { return _tapToNextFloorActive; }

// Returns a reference that is valid even for an unknown chunk, through a shared empty list, so
// callers can loop without a check.
const std::vector<EnemyRef>& PatternsUpdateLogic::EnemiesOf(const PatternController& pattern) const {
  static const std::vector<EnemyRef> kNone;
  auto it = _enemies.find(&pattern);
  if (it != _enemies.end()) return it->second;
  Platform::Log::Error("PatternsUpdateLogic: chunk '{}' has no enemy list; it counts as clear", pattern.GetName());
  return kNone;
}

bool PatternsUpdateLogic::IsCleared(const PatternController& current) const {
  // A chunk is finished only when every activated, unfinished chunk is clear.
  for (const auto& handle : _patterns) {
    const PatternController* p = handle.GetAlive();
    if (!p || p->isInactivePattern || p->IsFinished()) continue;
    for (const EnemyRef& ref : EnemiesOf(*p)) {
      const Game::IEnemy* e = ref.Alive();
      // Killed, defeated and destroyed enemies all count as down; one other enemy in any active
      // chunk blocks the clear.
      if (e && !e->IsKilled() && !e->IsDefeated()) return false;
    }
  }
  // Keeps a chunk from being finished twice while UpdatePatterns is still called with its index.
  return !current.IsFinished();
}

// The index must name a live chunk, as UpdatePatterns has checked. Enemies are killed before
// Finish switches the chunk's elements off, and the next transit starts last.
void PatternsUpdateLogic::FinishChunk(int index) {
  PatternController* current = _patterns[static_cast<size_t>(index)].GetAlive();
  TimeLapse();
  // Defeated enemies are killed now.
  for (const EnemyRef& ref : EnemiesOf(*current))
    if (Game::IEnemy* e = ref.Alive(); e && !e->IsKilled()) e->SetFullDamage(Game::DamageCause::Other);
  current->Finish();
  if (index - 1 < 0) return;  // the last floor: the game controller decides the win
  // Stores the next chunk's place counted from 1 at the high end of the list: with 5 chunks,
  // finishing index 4 stores 5 - 3 = 2.
  Game::Var::SetStartFromChunk(static_cast<int32_t>(_patterns.size()) - (index - 1));
  GoToChunk(index - 1);
}

// Slows time in three steps tied by one token: request, change of smoothing, removal. The removal
// is scheduled from inside the first delayed call, so its delay starts counting after the hold
// delay and cannot overtake the update.
void PatternsUpdateLogic::TimeLapse() {
  const int32_t token = Game::LevelServices::TimeController().AddRequest(
      kTimeLapseScale, Game::TimeController::Priority::LastEnemyOnChunkKilled, kTimeLapseSmoothing);
  Platform::Tweens::DelayedCall(
      kTimeLapseHoldDelay,
      [token] {
        Game::LevelServices::TimeController().UpdateRequest(token, kTimeLapseScale, kTimeLapseHoldSmoothing);
        Platform::Tweens::DelayedCall(kTimeLapseDuration,
                                      [token] { Game::LevelServices::TimeController().RemoveRequest(token); });
      },
      true);
}

// Schedules the next chunk's activation and the rig's transit, then returns; the rest happens in
// callbacks.
void PatternsUpdateLogic::GoToChunk(int index) {
  PatternController* next = _patterns[static_cast<size_t>(index)].GetAlive();
  Platform::Transform* rig = CameraParent();
  if (auto* progress = Game::GameServices::CurveProgress<Game::CurveProgress>()) {
    // The chunk is set first so its bounds are ready; the transition then holds the progress at 0
    // until the turn's callback ends it.
    progress->SetCurrentPattern(next);
    progress->SetInTransition(true);
  }

  Platform::Handle<PatternController> nextHandle = next;
  Platform::Tweens::DelayedCall(
      GetChunkActivationDelay(),
      [nextHandle] {
        // The level may have been torn down meanwhile.
        PatternController* p = nextHandle.GetAlive();
        if (!p) return;
        p->ActivatePhysics(false);
        ActivateRagdolls(*p);
      },
      true);
  if (next) Game::GlobalSettings::Switches.DebugChunk = next->GetName();

  if (!rig) {
    Platform::Log::Error("PatternsUpdateLogic: the camera rig is gone; no transit");
    return;
  }
  // Move and turn share this length and the tail follows, so the closing callback comes after the
  // full transit. For the cottages that is 6 s, with the chunk already activated at 4 s.
  const float move = GetTransitDuration() - kTransitTail;
  const Platform::Vector3 target{GetCameraX(next), GetCameraY(next), GetCameraZ(next)};
  Platform::Sequence moveSequence = Platform::Tweens::CreateSequence();
  moveSequence.Append(Platform::Tweens::MoveLocal(*rig, target, move).SetEase(Platform::Ease::InOutCubic));
  moveSequence.SetTarget(*rig);

  auto& links = Game::DataStorage::Data::SceneLinks();
  if (auto* animator = links.MainCameraAnimator()) animator->SetTrigger(kNextChunkTrigger);
  if (auto* animator = links.HelicopterAnimator()) animator->SetTrigger(kNextChunkTrigger);

  // Copied because the closing callback runs later and does not capture this object.
  std::vector<Platform::Handle<PatternController>> patterns = _patterns;
  Platform::Sequence turn = Platform::Tweens::CreateSequence();
  // The turn owns the rig, so the next chunk begins where its bounds say and
  // not as far on as the camera mover turned meanwhile.
  turn.Append(Platform::Tweens::TurnWorld(*rig, {0, GetCameraAngle(next), 0}, move).SetEase(Platform::Ease::Linear));
  turn.AppendInterval(kTransitTail);
  // Ends the transition, then hides old chunks. With 5 chunks and index 1 as the new one, 4 and 3
  // are hidden while 2, just finished, stays visible. The finished chunk is logged before the new
  // one starts.
  turn.AppendCallback([patterns = std::move(patterns), index] {
    if (auto* progress = Game::GameServices::CurveProgress<Game::CurveProgress>()) progress->SetInTransition(false);
    // Chunks cleared before the one just finished go out of sight; that one stays.
    for (size_t i = patterns.size(); i-- > static_cast<size_t>(index) + 2;)
      if (PatternController* p = patterns[i].GetAlive()) p->GetGameObject().SetActive(false);
    Analytics::LogAnalytics::ClassicChunkFinished(true, false, nullptr, false);
    Analytics::LogAnalytics::ChunkStarted();
  });
  turn.SetTarget(*rig);
}

// Gives the turn to add to the rig's present yaw. Since that yaw is subtracted, the final heading
// depends on the bounds alone. With yaw 30 and both directions (1, 0, 0), a is 0 and b is 90, so
// the result is -120 and the rig ends at -90.
float PatternsUpdateLogic::RoundChunkAngle(PatternController* p) const {
  const RoundPatternBounds* bounds = p ? p->GetGameObject().GetComponent<RoundPatternBounds>() : nullptr;
  const Platform::Transform* rig = CameraParent();
  if (!bounds || !rig) {
    Platform::Log::Error("PatternsUpdateLogic: chunk '{}' has no round bounds; the rig does not turn",
                         p ? p->GetName() : std::string("(gone)"));
    return 0;
  }
  const Platform::Vector3 s = bounds->PatternStartDirection();
  const Platform::Vector3 n = bounds->NonFirstPatterStart();
  const float y0 = rig->EulerAngles().y;
  const float a = UnsignedAngle(s, n);
  const float b = UnsignedAngle({0, 0, -1}, s);
  // UnsignedAngle loses the side, so the sign of the start direction's x restores it for b.
  const float sigma = s.x >= 0 ? 1.0f : -1.0f;
  return -y0 - a - sigma * b;
}

// Takes one full turn off and keeps the rest: -450 becomes -90, 360 becomes 0, and 359 is left
// alone.
float PatternsUpdateLogic::WrapTowerAngle(float angle) {
  if (std::abs(angle) >= 360) angle -= 360 * (angle > 0 ? 1.0f : -1.0f);
  return angle;
}

// Brings the angle into -360 to 0, both ends included: -400 becomes -40 and 30 becomes -330, so
// the turn is never positive.
float PatternsUpdateLogic::WrapCottagesAngle(float angle) {
  while (angle < -360) angle += 360;
  while (angle > 0) angle -= 360;
  return angle;
}

}  // namespace ChunkSaveSystem
