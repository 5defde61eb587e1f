/*
 * Keeps the pending requests in a slot table and remembers the winner by token, so the table may
 * grow without leaving a dangling reference. Adding or removing a request only settles which one
 * is current; Update then looks it up and hands its target to Apply, which writes both engine
 * values. The smoothing in force is shared state that outlives the request that set it.
 */
#include "core/time/TimeController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Game {

bool Approximately(float a, float b) noexcept {
  // The floor keeps the bound above zero, so the strict comparison still holds for 0 against 0.
  const float floor = std::numeric_limits<float>::denorm_min() * 8.0f;
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), floor);
}

TimeController::TimeController()
    : _defaultTimeScale(Platform::Time::TimeScale()), _defaultFixedDeltaTime(Platform::Time::FixedDeltaTime()) {}

TimeController::TimeScaleChangeRequest* TimeController::Find(int32_t token) {
  for (auto& slot : _slots)
    if (slot && slot->Token == token) return &*slot;
  return nullptr;
}

const TimeController::TimeScaleChangeRequest* TimeController::Find(int32_t token) const {
  for (const auto& slot : _slots)
    if (slot && slot->Token == token) return &*slot;
  return nullptr;
}

int32_t TimeController::AddRequest(float timeScale, Priority priority, std::optional<float> smoothing) {
  const int32_t token = _nextToken++;
  TimeScaleChangeRequest request{token, timeScale, priority, smoothing};
  if (!_vacated.empty()) {
    _slots[_vacated.back()] = request;
    _vacated.pop_back();
  } else {
    _slots.emplace_back(request);
    // Never more vacated than slots: room taken as the slots grow, not at a removal.
    _vacated.reserve(_slots.capacity());
  }
  // The lookup comes after the insertion, because growing the table would invalidate an earlier
  // pointer.
  const TimeScaleChangeRequest* current = _currentToken ? Find(*_currentToken) : nullptr;
  // Strictly lower, so a tie leaves the current request in place: with 100 current, another 100
  // waits and 1000 takes over.
  if (!current || current->RequestPriority < priority) _currentToken = token;
  return token;
}

void TimeController::UpdateRequest(int32_t token, float timeScale, std::optional<float> smoothing) {
  TimeScaleChangeRequest* request = Find(token);
  if (!request) {
    Platform::Log::Error("Try to update key that doesn't exist");
    return;
  }
  request->TimeScale = timeScale;
  if (smoothing) request->Smoothing = smoothing;
}

void TimeController::RemoveRequest(int32_t token) {
  for (size_t i = 0; i < _slots.size(); ++i) {
    if (_slots[i] && _slots[i]->Token == token) {
      _slots[i].reset();
      _vacated.push_back(i);
      break;
    }
  }
  // Removing a waiting or unknown token leaves the current choice alone.
  if (_currentToken != token) return;

  _currentToken.reset();
  Priority best = Priority::None;
  // A tie goes to the lowest slot. If token 1 leaves slot 0 and token 3 reuses it, token 3 beats
  // an equal token 2 in slot 1.
  for (const auto& slot : _slots) {
    if (slot && slot->RequestPriority > best) {
      best = slot->RequestPriority;
      _currentToken = slot->Token;
    }
  }
  if (!_currentToken) RestoreDefaults();
}

float TimeController::GetRequestTimeScale(int32_t token) const {
  if (const TimeScaleChangeRequest* request = Find(token)) return request->TimeScale;
  Platform::Log::Error("TimeController: no open request with token {}", token);
  return _defaultTimeScale;
}

void TimeController::Update() {
  const TimeScaleChangeRequest* current = _currentToken ? Find(*_currentToken) : nullptr;
  if (!current) {
    Apply(_defaultTimeScale);
    return;
  }
  if (current->Smoothing) {
    _currentSmoothing = *current->Smoothing;
    Apply(current->TimeScale);
    return;
  }
  Apply(current->TimeScale);
  // A request without smoothing inherits the previous bound until its target is reached; only then
  // does the default return.
  if (Approximately(Platform::Time::TimeScale(), current->TimeScale)) _currentSmoothing = kDefaultSmoothing;
}

void TimeController::ForceUpdate() {
  Update();
}

void TimeController::Apply(float target) {
  const bool freeze = Approximately(target, 0.0f);
  const float now = Platform::Time::TimeScale();
  // With the scale at 1, a target of 0.2 and a step of 0.3, this frame gives 0.7.
  const float step = _currentSmoothing;
  // Clamped by hand: a negative smoothing must not make an empty range.
  const float value = std::min(std::max(target, now - step), now + step);
  // A target of about zero stops time at once, without smoothing.
  Platform::Time::SetTimeScale(freeze ? 0.0f : value);
  Platform::Time::SetFixedDeltaTime(std::max(kMinFixedDeltaTime, value * _defaultFixedDeltaTime));
}

void TimeController::RestoreDefaults() {
  Platform::Time::SetTimeScale(_defaultTimeScale);
  Platform::Time::SetFixedDeltaTime(_defaultFixedDeltaTime);
}

void TimeController::Clear() {
  RestoreDefaults();
  _slots.clear();
  _vacated.clear();
  // The token counter is not reset, so tokens handed out earlier do not match later requests.
  _currentToken.reset();
}

void TimeController::DeInit() {
  Clear();
}

}  // namespace Game
