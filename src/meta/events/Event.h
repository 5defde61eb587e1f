#pragma once
// A live event that is waiting to start or has started.
#include <functional>

#include "meta/events/EventData.h"

namespace Game::Meta {

enum class EventState { WaitingToStart = 0, Started = 1, WaitingToFinish = 2, Finished = 3 };

class Event {
 public:
  Event(EventData connectedEventData, bool alreadyStarted)
      : _connectedEventData(std::move(connectedEventData)),
        _eventState(alreadyStarted ? EventState::Started : EventState::WaitingToStart) {}
  virtual ~Event() = default;

  [[nodiscard]] EventState State() const noexcept { return _eventState; }
  [[nodiscard]] const EventData& ConnectedEventData() const noexcept { return _connectedEventData; }

  virtual void Start();
  virtual void Finish() = 0;
  virtual void Update() = 0;
  [[nodiscard]] virtual bool ShouldFinish(int64_t timestamp) const {
    return timestamp >= _connectedEventData.EndTimestamp();
  }
  [[nodiscard]] virtual int64_t GetSecondsLeft(int64_t timestamp) const {
    return _connectedEventData.EndTimestamp() - timestamp;
  }

 private:
  EventData _connectedEventData;
  EventState _eventState;
};

// The one kind of live event: waves of levels played from the city.
class NightCityEvent final : public Event {
 public:
  using Event::Event;
  // Shows the event popup at its first show. The screens sit above the
  // events and install it at start-up; uninstalled, the start logs and goes on.
  static void InstallPopupOpener(std::function<void()> opener);

  // Chooses the wave rewards, then shows the popup (which shows them), then
  // sets up the first level, the seed, the energy and the streaks.
  void Start() override;
  void Finish() override;
  void Update() override {}
};

}  // namespace Game::Meta
