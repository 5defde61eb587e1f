#pragma once
// The live-event schedule and its one running event. Built here as far as the
// queries of a started event need: the schedule is read once, and a started
// event saved before a restart is restored while its window lasts. Offering,
// starting and finishing events are not built yet, so no new event starts.
#include <memory>
#include <optional>
#include <vector>

#include "meta/events/EventData.h"

namespace Game::Meta {

enum class EventState { WaitingToStart = 0, Started = 1, WaitingToFinish = 2, Finished = 3 };

class EventManager final {
 public:
  // Created on first use: builds the ordered schedule, then restores a saved
  // started event.
  [[nodiscard]] static EventManager& Instance();

  // The started event's data, or none.
  [[nodiscard]] const EventData* GetRunningEvent() const;
  [[nodiscard]] const std::vector<EventData>& OrderedEvents() const noexcept { return _orderedEventData; }

  static void ResetForTests();

 private:
  EventManager();
  void BuildSchedule();
  void RestoreStartedEvent();
  void MigrateWaveAndLevel(const EventData& event);

  std::vector<EventData> _orderedEventData;
  std::optional<EventData> _runningEvent;
  EventState _runningState = EventState::WaitingToStart;
};

}  // namespace Game::Meta
