#pragma once
// The live-event schedule ("event_data_config") and its one running event:
// an open window makes an event wait; the home screen starts it once the
// player has reached the event level; its time running out asks for it to be
// finished. Every change is announced on the bus and the started event's id
// is stored, so it survives a restart (restored while its window lasts).
//
// "Now" is the device's local wall clock as seconds since 1970.
#include <memory>
#include <vector>

#include "meta/events/Event.h"
#include "meta/events/EventData.h"

namespace Game::Meta {

class EventManager final {
 public:
  // Created on first use: builds the ordered schedule, then restores a saved
  // started event.
  [[nodiscard]] static EventManager& Instance();
  static void ResetForTests();

  // One poll of the schedule against the clock.
  void UpdateEventsState();
  // The started event's data, or none.
  [[nodiscard]] const EventData* GetRunningEvent() const;
  // The running event whatever its state (waiting or started), or null.
  [[nodiscard]] const Event* GetRunningOrWaitingEvent() const { return _runningEvent.get(); }
  [[nodiscard]] const EventData* GetNextEventData() const;
  [[nodiscard]] int64_t GetSecondsUntilNextEvent() const;
  // -1 (logged) without a started event.
  [[nodiscard]] int64_t GetRunningEventSecondsLeft() const;
  void StartWaitingEvent();
  [[nodiscard]] bool DoesEventWaitToFinish() const;
  void FinishWaitingEvent();
  void WinRunningEvent();
  // The debug menu's event button; the schedule stays as the remote values give it.
  void DEBUG_AddEvent(const std::string& /*type*/) {}

  [[nodiscard]] const std::vector<EventData>& OrderedEvents() const noexcept { return _orderedEventData; }
  [[nodiscard]] static int64_t GetTimestamp();

 private:
  EventManager();
  void BuildSchedule();
  void RestoreStartedEvent();
  void MigrateWaveAndLevel(const EventData& event);
  void FinishRunningEvent();
  // The first row that starts after `timestamp` (the table is sorted by start).
  [[nodiscard]] std::vector<EventData>::const_iterator FirstStartAfter(int64_t timestamp) const;

  std::vector<EventData> _orderedEventData;
  int32_t _longestDuration = 0;  // seconds, of any row
  std::unique_ptr<Event> _runningEvent;
};

}  // namespace Game::Meta
