/*
 * Drives a timeline's clock and hands its signals to receivers. Update passes a frame time to
 * Advance, which moves _time, picks the wrap behaviour at the end, and has Emit walk the sorted
 * signals and Deliver call the receivers. Those calls can re-enter the director, so each method
 * that changes its state or asset bumps _serial, and the emitting code compares it after every
 * callback to learn that its own work is out of date.
 */
#include "platform/animation/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Platform {
namespace {

// Bounds the work of one update on a very short looping timeline.
inline constexpr int kMaxLoopsPerAdvance = 64;

}  // namespace

void PlayableDirector::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
  Stop();
  _asset = std::move(asset);
  _time = 0;
  // Stop leaves the serial alone when the director is already stopped, so the swap has to bump it
  // here.
  ++_serial;
}

// A failed load leaves the current asset and its playback untouched.
bool PlayableDirector::LoadAsset(const std::string& resourcePath) {
  auto asset = Engine::Current().GetResources().Load<TimelineAsset>(resourcePath);
  if (!asset) {
    Log::Error("PlayableDirector on '{}': timeline '{}' could not be loaded", Name(), resourcePath);
    return false;
  }
  SetAsset(std::move(asset));
  return true;
}

void PlayableDirector::Play() {
  if (!_asset) {
    if (!_warnedNoAsset) Log::Warning("PlayableDirector on '{}': Play without a timeline asset", Name());
    _warnedNoAsset = true;
    return;
  }
  if (_state == PlayState::Playing) return;
  // Only a stopped director rewinds and makes a signal at 0 due. Resuming from a pause keeps both
  // fields, so a signal already emitted at the pause time is not repeated.
  if (_state == PlayState::Stopped) {
    _time = 0;
    _emitAtStart = true;
  }
  _state = PlayState::Playing;
  ++_serial;
}

void PlayableDirector::Pause() {
  if (_state != PlayState::Playing) return;
  _state = PlayState::Paused;
  ++_serial;
}

void PlayableDirector::Stop() {
  if (_state == PlayState::Stopped) return;
  _state = PlayState::Stopped;
  _time = 0;
  ++_serial;
  // Raised last, so a listener sees a stopped director at 0 and can call Play on it.
  RaiseStopped();
}

void PlayableDirector::SetTime(double seconds) {
  // std::clamp would let a NaN through, and _time would then never compare properly again.
  if (!std::isfinite(seconds)) {
    Log::Warning("PlayableDirector on '{}': non-finite time refused", Name());
    return;
  }
  _time = std::clamp(seconds, 0.0, Duration());
  _emitAtStart = true;
  ++_serial;
}

void PlayableDirector::AddReceiver(GameObject* object) {
  if (!object) return;
  Handle<GameObject> h(object);
  if (std::find(_boundReceivers.begin(), _boundReceivers.end(), h) == _boundReceivers.end())
    _boundReceivers.push_back(h);
}

void PlayableDirector::RemoveReceiver(GameObject* object) {
  std::erase(_boundReceivers, Handle<GameObject>(object));
}

void PlayableDirector::RaiseStopped() {
  // A copy: listeners often remove themselves.
  const auto listeners = stopped;
  for (const auto& fn : listeners)
    if (fn) fn(*this);
}

void PlayableDirector::Deliver(const std::string& signal) {
  _receiverScratch.clear();
  GetGameObject().GetComponents<ISignalReceiver>(_receiverScratch);
  std::erase_if(_boundReceivers, [](const Handle<GameObject>& h) { return !h; });
  // The director's own object was collected above; skipping it here avoids a second delivery when
  // it is also bound.
  for (const auto& h : _boundReceivers)
    if (GameObject* go = h.GetAlive(); go && go != &GetGameObject())
      go->GetComponents<ISignalReceiver>(_receiverScratch);
  // Receivers may unbind or add receivers; the list was taken before the first call.
  const uint32_t serial = _serial;
  // A receiver may call Advance, which can come back into Deliver and refill the scratch list, so
  // the loop runs over its own copy.
  const auto receivers = _receiverScratch;
  for (ISignalReceiver* r : receivers) {
    r->OnTimelineSignal(*this, signal);
    if (serial != _serial) return;
  }
}

bool PlayableDirector::Emit(double from, double to, bool includeFrom) {
  // Holds the asset while its signals are walked, since a receiver may replace _asset.
  const std::shared_ptr<const TimelineAsset> keep = _asset;
  const uint32_t serial = _serial;
  for (const auto& s : keep->signals) {
    // The signals are sorted by time, so nothing after this one can be due.
    if (s.time > to) break;
    if (s.time < from || (s.time == from && !includeFrom)) continue;
    Deliver(s.name);
    if (serial != _serial) return false;
  }
  return true;
}

void PlayableDirector::Advance(double seconds) {
  if (_state != PlayState::Playing || !_asset || !std::isfinite(seconds) || seconds < 0) return;
  const double duration = _asset->duration;
  const double from = _time;
  const double to = from + seconds;
  // Cleared before any receiver runs, so a SetTime made inside a callback can set it again for the
  // next advance.
  const bool includeFrom = std::exchange(_emitAtStart, false);
  if (to < duration) {
    // Set before Emit, so receivers read the new time and a SetTime of theirs is not overwritten
    // afterwards.
    _time = to;
    Emit(from, to, includeFrom);
    return;
  }
  switch (_wrapMode) {
    case DirectorWrapMode::Hold:
      _time = duration;
      // While held, later updates cover the empty range from duration to duration, so the last
      // signal does not repeat.
      Emit(from, duration, includeFrom);
      return;
    case DirectorWrapMode::None:
      _time = duration;
      // A receiver that replayed or moved the director keeps its change; Stop here would undo it.
      if (Emit(from, duration, includeFrom)) Stop();
      return;
    case DirectorWrapMode::Loop: {
      // Without this case std::fmod below would divide by zero and make _time NaN.
      if (duration <= 0) {
        if (!_warnedZeroLoop)
          Log::Warning("PlayableDirector on '{}': looping a timeline of no length holds it", Name());
        _warnedZeroLoop = true;
        _time = 0;
        Emit(from, 0, includeFrom);
        return;
      }
      _time = duration;
      if (!Emit(from, duration, includeFrom)) return;
      // With duration 2, from 1.5 and 5 seconds, to is 6.5 and rest 4.5: two full passes follow,
      // then a part pass up to 0.5.
      double rest = to - duration;
      for (int loop = 0; rest >= duration && loop < kMaxLoopsPerAdvance; ++loop) {
        if (!Emit(0, duration, true)) return;
        rest -= duration;
      }
      // Passes beyond the limit are skipped with their signals: duration 1 and rest 100.25 leave
      // 36.25 after 64 passes, folded to 0.25.
      if (rest >= duration) rest = std::fmod(rest, duration);
      _time = rest;
      Emit(0, rest, true);
      return;
    }
  }
}

void PlayableDirector::OnEnable() {
  // The asset check keeps enabling an empty director from logging Play's warning.
  if (_playOnAwake && _asset) Play();
}

void PlayableDirector::OnDisable() {
  Stop();
}

void PlayableDirector::Update() {
  switch (_updateMode) {
    case DirectorUpdateMode::GameTime:
      Advance(Time::DeltaTime());
      break;
    case DirectorUpdateMode::UnscaledGameTime:
      Advance(Time::UnscaledDeltaTime());
      break;
    case DirectorUpdateMode::Manual:
      break;
  }
}

}  // namespace Platform
