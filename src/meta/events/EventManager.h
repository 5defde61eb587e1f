#pragma once
// The live-event schedule ("event_data_config") and the one running event:
// an open window makes an event wait; the home screen starts it when the
// player has reached the event level; its time running out asks for it to
// be finished. Every change is announced on the bus and the started event's
// id is stored, so it survives a restart.
//
// "Now" is the device's local wall clock as seconds since 1970.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/events/Event.h"

namespace Game::Events {

class EventManager final {
 public:
  // Built on first use from the schedule, restoring a saved started event.
  static EventManager& Instance();
  // Forgets the instance (tests; the schedule is read once per run).
  static void ResetForTests();

  void UpdateEventsState();
  // The running event when started, else null.
  [[nodiscard]] Event* GetRunningEvent() const;
  // The running event whatever its state (waiting or started), or null.
  [[nodiscard]] Event* GetRunningOrWaitingEvent() const { return _runningEvent.get(); }
  [[nodiscard]] const EventData* GetNextEventData() const;
  [[nodiscard]] long long GetSecondsUntilNextEvent() const;
  [[nodiscard]] long long GetRunningEventSecondsLeft() const;
  void StartWaitingEvent();
  [[nodiscard]] bool DoesEventWaitToFinish() const;
  void FinishWaitingEvent();
  void WinRunningEvent();

  [[nodiscard]] const std::vector<EventData>& OrderedEvents() const noexcept { return _orderedEventData; }
  [[nodiscard]] static int GetTimestamp();
  // The schedule from the table's text; bad rows are logged and skipped.
  [[nodiscard]] static std::vector<EventData> ParseSchedule(const std::string& text);

 private:
  EventManager();
  void RestoreStartedEvent();
  void FinishRunningEvent();

  std::vector<EventData> _orderedEventData;
  std::unique_ptr<Event> _runningEvent;
};

}  // namespace Game::Events
