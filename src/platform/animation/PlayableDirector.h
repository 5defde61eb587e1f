#pragma once
// Plays a TimelineAsset on its object: time runs from 0 to the asset's
// duration in game time (scaled) or unscaled time, and each signal is emitted
// once per pass when time reaches it, in time order, to every
// ISignalReceiver component on the director's object and on the objects
// bound with AddReceiver.
//
// At the end of the timeline, by wrap mode:
//   Hold  stays at the end, still playing, until Stop
//   Loop  starts the next pass at 0 (a pass's signals are emitted every pass)
//   None  stops: time goes back to 0 and the stopped notice is raised
// Stop (also called when the component is disabled or destroyed) rewinds to
// 0 and raises the stopped notice if the director was playing or paused.
//
// Receivers and stopped listeners may pause, stop or replay the director,
// swap its asset or destroy objects; the rest of that update's signals are
// then dropped.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/TimelineAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {

class PlayableDirector;

class ISignalReceiver {
 public:
  virtual ~ISignalReceiver() = default;
  virtual void OnTimelineSignal(PlayableDirector& director, const std::string& signal) = 0;
};

enum class DirectorWrapMode : uint8_t { Hold, Loop, None };
enum class DirectorUpdateMode : uint8_t { GameTime, UnscaledGameTime, Manual };
enum class PlayState : uint8_t { Stopped, Paused, Playing };

class PlayableDirector final : public Component {
 public:
  PlayableDirector() { SetFrameHooks(kUpdate); }
  explicit PlayableDirector(std::shared_ptr<const TimelineAsset> asset) : PlayableDirector() {
    _asset = std::move(asset);
  }

  // A new asset stops the director first (raising the stopped notice if it played).
  void SetAsset(std::shared_ptr<const TimelineAsset> asset);
  bool LoadAsset(const std::string& resourcePath);
  [[nodiscard]] const std::shared_ptr<const TimelineAsset>& Asset() const noexcept { return _asset; }

  // From 0 when stopped, from where it was when paused; nothing when playing.
  // Without an asset: logged once, stays stopped.
  void Play();
  void Pause();
  void Stop();
  [[nodiscard]] PlayState State() const noexcept { return _state; }
  [[nodiscard]] bool IsPlaying() const noexcept { return _state == PlayState::Playing; }

  [[nodiscard]] double Time() const noexcept { return _time; }
  // Jumps (clamped to 0..duration) without emitting the signals jumped over;
  // a signal at exactly the new time is emitted by the next advance.
  void SetTime(double seconds);
  [[nodiscard]] double Duration() const noexcept { return _asset ? _asset->duration : 0.0; }

  [[nodiscard]] DirectorWrapMode WrapMode() const noexcept { return _wrapMode; }
  void SetWrapMode(DirectorWrapMode mode) noexcept { _wrapMode = mode; }
  [[nodiscard]] DirectorUpdateMode UpdateMode() const noexcept { return _updateMode; }
  void SetUpdateMode(DirectorUpdateMode mode) noexcept { _updateMode = mode; }
  // Play when the component is enabled (default on).
  [[nodiscard]] bool PlayOnAwake() const noexcept { return _playOnAwake; }
  void SetPlayOnAwake(bool on) noexcept { _playOnAwake = on; }

  void AddReceiver(GameObject* object);
  void RemoveReceiver(GameObject* object);

  // Moves a playing director on by `seconds`; the Update hook calls it with
  // the frame time of the update mode (Manual: only callers do).
  void Advance(double seconds);

  // Raised by Stop and when a None-wrapped timeline reaches its end.
  std::vector<std::function<void(PlayableDirector&)>> stopped;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Emits signals in (from, to] (and at `from` when `includeFrom`); false when
  // a receiver changed the director and the rest must be dropped.
  bool Emit(double from, double to, bool includeFrom);
  void Deliver(const std::string& signal);
  void RaiseStopped();

  std::shared_ptr<const TimelineAsset> _asset;
  double _time = 0;
  PlayState _state = PlayState::Stopped;
  DirectorWrapMode _wrapMode = DirectorWrapMode::Hold;
  DirectorUpdateMode _updateMode = DirectorUpdateMode::GameTime;
  bool _playOnAwake = true;
  bool _emitAtStart = false;  // a signal at exactly _time is still due
  bool _warnedNoAsset = false;
  bool _warnedZeroLoop = false;
  uint32_t _serial = 0;  // bumped by Play, Pause, Stop, SetTime, SetAsset
  std::vector<Handle<GameObject>> _boundReceivers;
  std::vector<ISignalReceiver*> _receiverScratch;
};

}  // namespace Platform
