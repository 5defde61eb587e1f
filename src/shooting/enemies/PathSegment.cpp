/*
 * Turns the chunk's progress into a time-scale request, held under a token while a segment runs or
 * eases back to full speed. Start finds the chunk and gathers the enemies; Update then detects
 * entry, starts or queues the segment, sends the scale each frame and finishes it when progress
 * leaves the range or the enemies are dead. A static flag shared by all segments keeps a second
 * one from starting, so StartSegment and FinishSegment must stay paired.
 */
#include "shooting/enemies/PathSegment.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/audio/HelicopterSoundController.h"
#include "core/contracts/IPatternChunk.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/services/GameServices.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/TimeController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "shooting/camera/ZoomCameraAnimator.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"

namespace Game {

namespace {

// Per-frame bound large enough that the scale is reached in one frame.
constexpr float kNoSmoothing = 100;

// Both lambdas copy the tag because the tween outlives this call and a reference to the local
// would dangle. Without a config or mixer the music is left as it is.
void TweenMusic(bool quiet) {
  const AudioConfig* config = AudioManager::Config();
  Platform::AudioMixer* mixer = config ? config->MasterMixer() : nullptr;
  if (!mixer) return;
  const std::string tag = config->MainThemeTag();
  Platform::Tweens::To<float>(
      [mixer, tag] {
        float v = 0;
        mixer->GetFloat(tag, v);
        return v;
      },
      [mixer, tag](const float& v) { mixer->SetFloat(tag, v); },
      quiet ? config->MusicSoundQuiet() : config->MusicSoundDefault(), config->MusicSoundChangeTime());
}

// An inactive object cuts off its whole subtree, so enemies below it are not gathered even if
// active themselves.
void CollectEnemies(Platform::Transform& transform, std::vector<Platform::Handle<Enemy>>& out) {
  if (!transform.GetGameObject().ActiveInHierarchy()) return;
  if (Enemy* enemy = transform.GetGameObject().GetComponent<Enemy>()) out.emplace_back(enemy);
  for (size_t i = 0; i < transform.ChildCount(); ++i)
    if (Platform::Transform* child = transform.GetChild(i)) CollectEnemies(*child, out);
}

}  // namespace

// A start of 0.9 and an end of 0.1 give a real start of -0.1 and a length of 0.2. An equal start
// and end give a length of 1, a full lap.
void PathSegment::RecalculateSegmentData() {
  _realStart = segmentStart < segmentEnd ? segmentStart : segmentStart - 1;
  _segmentLength = segmentEnd - _realStart;
}

// Builds the list once: linked enemies set after the first call do not join it.
void PathSegment::EnsureEnemies() {
  if (_enemiesBuilt) return;
  _enemiesBuilt = true;
  _segmentEnemies.clear();
  CollectEnemies(GetTransform(), _segmentEnemies);
  for (const auto& linked : _linkedEnemies)
    if (linked.Get()) _segmentEnemies.push_back(linked);
}

const std::vector<Platform::Handle<Enemy>>& PathSegment::Enemies() {
  EnsureEnemies();
  return _segmentEnemies;
}

void PathSegment::Start() {
  if (IPatternChunk* chunk = GetGameObject().GetComponentInParent<IPatternChunk>(true))
    _patternComponent = dynamic_cast<Platform::Component*>(chunk);
  RecalculateSegmentData();
  EnsureEnemies();
}

// Compacts the list in place: kept trails the read position, so no unread handle is overwritten.
// Handles whose enemy is gone stay in and later count as killed.
int PathSegment::SegmentPatternStarted() {
  EnsureEnemies();
  int removed = 0;
  auto kept = _segmentEnemies.begin();
  for (auto& handle : _segmentEnemies) {
    Enemy* enemy = handle.Get();
    auto* enabler = enemy ? enemy->GetGameObject().GetComponent<DifficultyEnemyEnabler>() : nullptr;
    if (enabler && !enabler->ShouldEnable()) {
      enemy->DeactivateByDifficulty();
      ++removed;
      continue;
    }
    *kept++ = handle;
  }
  _segmentEnemies.erase(kept, _segmentEnemies.end());
  return removed;
}

bool PathSegment::IsCurrentPattern() const {
  const IPatternProgress* progress = GameServices::Progress();
  const IPatternChunk* current = progress ? progress->CurrentChunk() : nullptr;
  Platform::Component* own = _patternComponent.GetAlive();
  // Both sides are compared as IPatternChunk pointers, since the component base may sit at another
  // address in the same object.
  return current && own && dynamic_cast<const IPatternChunk*>(own) == current;
}

// With a real start of -0.1, p = 0.95 becomes -0.05, while p = 0.05 stays, as -0.95 lies before
// the start.
float PathSegment::CorrectedProgress(float p) const {
  return (_realStart < 0 && p - 1 >= _realStart) ? p - 1 : p;
}

bool PathSegment::IsInSegment() const {
  if (!IsCurrentPattern()) return false;
  const float q = CorrectedProgress(GameServices::PatternPercent());
  return _realStart <= q && q < segmentEnd;
}

float PathSegment::GetSegmentProgress() const {
  if (!IsInSegment() || _segmentLength <= 0) return 0;
  return (CorrectedProgress(GameServices::PatternPercent()) - _realStart) / _segmentLength;
}

// True for an empty list too, so a segment without enemies finishes in the Update that started it.
bool PathSegment::AreAllEnemiesKilled() const {
  return std::all_of(_segmentEnemies.begin(), _segmentEnemies.end(), [](const Platform::Handle<Enemy>& h) {
    const Enemy* enemy = h.Get();
    return !enemy || enemy->IsKilled();
  });
}

void PathSegment::RequestStart() {
  if (_anySegmentInProcess)
    _startRequested = true;
  else
    StartSegment();
}

void PathSegment::StartSegment() {
  _startRequested = false;
  _anySegmentInProcess = true;
  _inProcess = true;
  ZoomCameraAnimator::SetZoom(1);
  HelicopterSoundController::SetHelicopterSound(HelicopterSoundController::HelicopterSoundVolume::Game);
  TweenMusic(true);
}

void PathSegment::FinishSegment(bool restore) {
  _anySegmentInProcess = false;
  _inProcess = false;
  ZoomCameraAnimator::SetZoom(0);
  HelicopterSoundController::SetHelicopterSound(HelicopterSoundController::HelicopterSoundVolume::Transition);
  TweenMusic(false);
  // No time to return in: withdraw at once.
  if (restore && Platform::Time::TimeScale() < 1 && restoreTime > 0) {
    // The token is kept here; Update goes on sending through it until the ramp ends.
    _isOutTimescaleChange = true;
    _currentRestoreTime = 0;
    _restoreStartTimescale = kRestoreStartTimescale;
  } else {
    if (restore && restoreTime <= 0 && Platform::Time::TimeScale() < 1)
      Platform::Log::Warning("PathSegment {}: restore time {} is not positive; full speed returns at once", Name(),
                             restoreTime);
    Withdraw();
  }
}

void PathSegment::SendScale(float scale) {
  if (!LevelServices::IsActive()) return;
  TimeController& time = LevelServices::TimeController();
  if (_timescaleToken)
    time.UpdateRequest(*_timescaleToken, scale, kNoSmoothing);
  else
    _timescaleToken = time.AddRequest(scale, TimeController::Priority::Default, kNoSmoothing);
}

void PathSegment::Withdraw() {
  if (!_timescaleToken) return;
  if (LevelServices::IsActive()) LevelServices::TimeController().RemoveRequest(*_timescaleToken);
  _timescaleToken.reset();
}

void PathSegment::Update() {
  if (!DataStorage::Data::LevelState().GameStarted) return;

  if (_isOutTimescaleChange) {
    // A running segment sends its own scale, so this request gives way instead of competing with
    // it.
    if (_anySegmentInProcess) {
      _isOutTimescaleChange = false;
      Withdraw();
    } else {
      _currentRestoreTime += Platform::Time::DeltaTime();
      // With a restoreTime of 0.1, 0.05 s in gives 0.2 + 0.5 * 0.8 = 0.6.
      SendScale(_restoreStartTimescale + (_currentRestoreTime / restoreTime) * (1 - _restoreStartTimescale));
      if (_currentRestoreTime > restoreTime) {
        _isOutTimescaleChange = false;
        Withdraw();
      }
    }
  }

  if (_inProcess && !IsCurrentPattern()) FinishSegment(true);

  const bool inSegment = IsInSegment();
  // Once its enemies are killed the segment does not start again while progress stays inside: it
  // must leave the range and come back first.
  if (!_lastInSegment && inSegment) RequestStart();
  if (_startRequested && !_anySegmentInProcess) StartSegment();

  if (_inProcess) {
    if (!inSegment || AreAllEnemiesKilled()) {
      FinishSegment(true);
    } else {
      float scale = std::clamp(timeCurve.Evaluate(GetSegmentProgress()), 0.0f, 1.0f);
      // The coefficient gives back part of the slowdown: a scale of 0.4 with a coefficient of 0.5
      // becomes 0.7.
      if (Configs::RemoteConfigWrapper::ChangeDifficultyByDecelerationOn())
        scale += (1 - scale) * GlobalSettings::GetCurrentDecelerationCoefficient();
      SendScale(scale);
    }
  }
  _lastInSegment = inSegment;
}

void PathSegment::OnDestroy() {
  // A segment that goes mid-run must not leave the game slowed.
  if (_inProcess) FinishSegment(false);
  // Covers a segment destroyed while easing back, which is no longer in process but still holds
  // its request.
  _isOutTimescaleChange = false;
  Withdraw();
}

}  // namespace Game
