/*
 * Turns the live resolvers, and later the end of a run, into scale requests on the shared
 * TimeController. Idle and Mixed swap with each other through the manager's SetState as resolvers
 * come and go, and a bad event moves either of them to Failed. A state's token ties it to its one
 * request, so each update changes that request instead of stacking another. A stopped state
 * ignores further updates.
 */
#include "cover/time/TimeManagerStates.h"

#include <algorithm>
#include <memory>

#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/services/LevelServices.h"
#include "core/time/TimeController.h"
#include "cover/time/CoverModeTimeManager.h"
#include "cover/time/ResolversContainer.h"
#include "platform/engine/Time.h"

namespace Game {

namespace {
TimeController& Time() { return LevelServices::TimeController(); }
// Mixed asks at the first priority, Failed and Win at the second.
constexpr auto kRunPriority = TimeController::Priority::CoverModeTimeManager;
constexpr auto kEndPriority = TimeController::Priority::CoverEndgameScenario;
}  // namespace

RunningTimeManagerState::RunningTimeManagerState(CoverModeTimeManager& manager) : BaseTimeManagerState(manager) {
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &RunningTimeManagerState::OnEnemyReachedAgent);
  bus.AddListener(*this, &RunningTimeManagerState::OnHostageDown);
}

void RunningTimeManagerState::Stop() {
  // Tested before the base call, which sets the flag, so the listeners come off once.
  if (_isStopped) return;
  BaseTimeManagerState::Stop();
  auto& bus = GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &RunningTimeManagerState::OnEnemyReachedAgent);
  bus.RemoveListener(*this, &RunningTimeManagerState::OnHostageDown);
}

void RunningTimeManagerState::OnEnemyReachedAgent(const EnemyReachedAgentEvent&) { Fail(); }
void RunningTimeManagerState::OnHostageDown(const HostageDownEvent&) { Fail(); }

void RunningTimeManagerState::Fail() {
  // Both events end here; once the state is stopped, a second one starts no new failure.
  if (_isStopped) return;
  _manager.SetState(std::make_unique<FailedTimeManagerState>(_manager));
}

void IdleTimeManagerState::Update() {
  if (_isStopped) return;
  const ResolversContainer* resolvers = _manager.Resolvers();
  // A manager without a container counts as having no resolvers.
  if (resolvers && resolvers->Count() > 0) _manager.SetState(std::make_unique<MixedTimeManagerState>(_manager));
}

void MixedTimeManagerState::Update() {
  if (_isStopped) return;
  const ResolversContainer* resolvers = _manager.Resolvers();
  if (!resolvers || resolvers->Count() == 0) {
    _manager.SetState(std::make_unique<IdleTimeManagerState>(_manager));
    // Leaves before the request is touched, since this state has just been replaced.
    return;
  }
  // Starting at 1 means resolvers can only slow the game: 0.4 and 0.7 give 0.4, while a lone 1.5
  // still gives 1.
  float scale = 1;
  for (const auto& r : resolvers->Resolvers()) scale = std::min(scale, r->Resolve());
  if (_token == -1) _token = Time().AddRequest(scale, kRunPriority);
  else Time().UpdateRequest(_token, scale);
}

void MixedTimeManagerState::Stop() {
  if (_isStopped) return;
  RunningTimeManagerState::Stop();
  if (_token != -1) Time().RemoveRequest(_token);
  _token = -1;
}

// The strength of the slowdown rather than the scale: a lowest camera scale of 0.3 gives 0.7, and
// no resolvers give 0.
float MixedTimeManagerState::GetTimescalePercentForCamera() const {
  float m = 1;
  if (const ResolversContainer* resolvers = _manager.Resolvers())
    for (const auto& r : resolvers->Resolvers()) m = std::min(m, r->GetTimescaleForCamera());
  return std::clamp(1 - m, 0.0f, 1.0f);
}

// Reads the scale in force before adding its own request, so a failure during slow motion carries
// on from there without a jump.
FailedTimeManagerState::FailedTimeManagerState(CoverModeTimeManager& manager)
    : BaseTimeManagerState(manager), _initialTimescale(Platform::Time::TimeScale()) {
  _token = Time().AddRequest(_initialTimescale, kEndPriority);
}

void FailedTimeManagerState::Update() {
  if (_isStopped) return;
  const float c = Time().GetRequestTimeScale(_token);
  const float a = _initialTimescale;
  const float b = _manager.FailTimeScale();
  // Also true on the first update when the failure began at the fail scale.
  if (Approximately(c, b)) {
    _manager.Stop();
    return;
  }
  const float T = _manager.TimeScaleChangeTimeFail();
  // Equal ends read as the end already reached.
  const float done = a == b ? 1.0f : std::clamp((c - a) / (b - a), 0.0f, 1.0f);
  // Progress is worked out from the request's own scale, not from a stored clock. From 0.5 to 0
  // over 2 seconds, a current 0.25 is half done; a 0.1 second frame makes t 0.55 and the new scale
  // 0.225. Unscaled time keeps the slowdown from stretching itself.
  const float t = T > 0 ? std::clamp((done * T + Platform::Time::UnscaledDeltaTime()) / T, 0.0f, 1.0f) : 1.0f;
  Time().UpdateRequest(_token, a + (b - a) * t);
}

void FailedTimeManagerState::Stop() {
  if (_isStopped) return;
  BaseTimeManagerState::Stop();
  Time().UpdateRequest(_token, 1);
}

WinTimeManagerState::WinTimeManagerState(CoverModeTimeManager& manager, Platform::AnimationCurve winAnimationCurve)
    : BaseTimeManagerState(manager), _winAnimationCurve(std::move(winAnimationCurve)) {
  _token = Time().AddRequest(1, kEndPriority);
}

void WinTimeManagerState::Update() {
  if (_isStopped) return;
  // Scaled time, so while this request is in force a curve value of 0.5 also halves the curve's
  // own pace.
  _winTimePassed += Platform::Time::DeltaTime();
  // A curve without keys holds the request at 1.
  const float scale = _winAnimationCurve.Length() == 0 ? 1.0f : _winAnimationCurve.Evaluate(_winTimePassed);
  Time().UpdateRequest(_token, scale);
}

void WinTimeManagerState::Stop() {
  if (_isStopped) return;
  BaseTimeManagerState::Stop();
  Time().UpdateRequest(_token, 1);
}

}  // namespace Game
