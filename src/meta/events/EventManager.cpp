#include "meta/events/EventManager.h"

#include <algorithm>
#include <climits>

#include "core/configs/EventTables.h"
#include "core/configs/JsonHelper.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "meta/events/EventBusEvents.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "services/analytics/LogAnalytics.h"

namespace Game::Meta {

namespace {
std::unique_ptr<EventManager>& Slot() {
  static std::unique_ptr<EventManager> instance;
  return instance;
}
}  // namespace

int64_t EventManager::GetTimestamp() { return Platform::Clock::Current().LocalNowSeconds(); }

EventManager& EventManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new EventManager());
  return *slot;
}

void EventManager::ResetForTests() { Slot().reset(); }

EventManager::EventManager() {
  BuildSchedule();
  RestoreStartedEvent();
}

void EventManager::BuildSchedule() {
  const std::string text = Configs::RemoteConfigWrapper::EventDataConfig();
  if (text.empty()) return;
  std::vector<RawEventData> rows;
  try {
    rows = JsonHelper::FromJson<RawEventData>(text);
  } catch (const std::exception& e) {
    Platform::Log::Error("EventManager: event_data_config is not a schedule ({}); no live events", e.what());
    return;
  }
  for (const RawEventData& r : rows) {
    auto start = ParseEventDateTime(r.start_date_time);
    if (!start || *start < INT32_MIN || *start > INT32_MAX) {
      Platform::Log::Error("EventManager: event {} has start \"{}\", not yyyy-MM-dd HH:mm:ss; skipped", r.id,
                           r.start_date_time);
      continue;
    }
    _orderedEventData.emplace_back(r.id, r.name, r.event_type, static_cast<int32_t>(*start), r.duration_seconds);
  }
  std::stable_sort(_orderedEventData.begin(), _orderedEventData.end(),
                   [](const EventData& a, const EventData& b) { return a.StartTimestamp() < b.StartTimestamp(); });
}

void EventManager::RestoreStartedEvent() {
  const std::string saved = Var::RunningEventId();
  if (saved != Var::NoEventRunningId()) {
    auto it = std::find_if(_orderedEventData.begin(), _orderedEventData.end(),
                           [&](const EventData& e) { return e.Id() == saved; });
    if (it != _orderedEventData.end() && it->IsTimestampInEventBounds(GetTimestamp())) {
      _runningEvent = std::make_unique<NightCityEvent>(*it, true);
      Var::SetLastStartedEventId(it->Id());
      Var::SetLastStartedEventFinishTime(it->EndTimestamp());
      MigrateWaveAndLevel(*it);
      return;
    }
  }
  Var::SetRunningEventId(Var::NoEventRunningId());
}

void EventManager::MigrateWaveAndLevel(const EventData& event) {
  auto& progress = DataStorage::Data::Preferences().Events;
  int wave = 1, level = 1;
  if (const int legacy = Var::NightCityEventLevelOld(); legacy > 0) {
    level = (legacy - 1) % 10 + 1;
    wave = (legacy - 1) / 10 + 1;
  } else if (progress.CurrentWave() > 0 && progress.CurrentLevelInWave() > 0) {
    wave = progress.CurrentWave();
    level = progress.CurrentLevelInWave();
  }
  if (auto structure = Configs::EventLevelsConfig::Instance().GetEventStructure(event.Name())) {
    wave = std::clamp(wave, 1, std::max(1, structure->GetCountWaves()));
    progress.SetCurrentWave(wave);
    level = std::clamp(level, 1, std::max(1, structure->GetWaveLength(wave)));
  } else {
    progress.SetCurrentWave(wave);
  }
  progress.SetCurrentLevelInWave(level);
}

void EventManager::UpdateEventsState() {
  const int64_t now = GetTimestamp();
  auto& bus = GlobalEventDispatcher::Instance();
  if (_runningEvent && _runningEvent->ShouldFinish(now)) {
    if (_runningEvent->State() == EventState::WaitingToStart) {
      // The offer lapsed.
      _runningEvent.reset();
      Var::SetRunningEventId(Var::NoEventRunningId());
    } else {
      bus.Dispatch(EventWaitsToFinish{});
    }
  }
  if (_runningEvent) return;
  for (const EventData& data : _orderedEventData) {
    if (!data.IsTimestampInEventBounds(now)) continue;
    // An event started once is never offered again inside its window.
    if (data.Id() == Var::LastStartedEventId() && Var::LastStartedEventFinishTime() >= now) continue;
    _runningEvent = std::make_unique<NightCityEvent>(data, false);
    bus.Dispatch(NewWaitingEventAppeared{});
    return;
  }
}

const EventData* EventManager::GetRunningEvent() const {
  return _runningEvent && _runningEvent->State() == EventState::Started ? &_runningEvent->ConnectedEventData()
                                                                        : nullptr;
}

const EventData* EventManager::GetNextEventData() const {
  const int64_t now = GetTimestamp();
  for (const EventData& data : _orderedEventData)
    if (data.StartTimestamp() > now) return &data;
  return nullptr;
}

int64_t EventManager::GetSecondsUntilNextEvent() const {
  if (GetRunningEvent()) return 0;
  const EventData* next = GetNextEventData();
  return next ? next->StartTimestamp() - GetTimestamp() : 0;
}

int64_t EventManager::GetRunningEventSecondsLeft() const {
  if (GetRunningEvent()) return _runningEvent->GetSecondsLeft(GetTimestamp());
  Platform::Log::Error("Trying get left time when no event is running");
  return -1;
}

void EventManager::StartWaitingEvent() {
  if (!_runningEvent || _runningEvent->State() != EventState::WaitingToStart) return;
  if (Var::CurrentLevel() < Configs::RemoteConfigWrapper::EventMinLevel()) return;
  Var::SetEventLoggingStep(0);
  Var::SetEventStartType(Var::StartTypeNotSet);
  Var::SetEventInitialLeftTimeMinutes(static_cast<int32_t>(_runningEvent->GetSecondsLeft(GetTimestamp()) / 60));
  Var::SetEventRewardedWatched(0);
  Var::SetEventInapps(0);
  Var::SetEventWaveRewardsGot(0);
  Var::SetEventScreenShown(false);
  Var::SetEventWaveStarted(false);
  _runningEvent->Start();
  const EventData& data = _runningEvent->ConnectedEventData();
  Var::SetRunningEventId(data.Id());
  Var::SetLastStartedEventId(data.Id());
  Var::SetLastStartedEventFinishTime(data.EndTimestamp());
  GlobalEventDispatcher::Instance().Dispatch(EventStarted{});
  Var::SetCanShowGearsHeader(true);
}

bool EventManager::DoesEventWaitToFinish() const {
  return GetRunningEvent() && _runningEvent->ShouldFinish(GetTimestamp());
}

void EventManager::FinishWaitingEvent() {
  if (!DoesEventWaitToFinish()) return;
  Analytics::LogAnalytics::LogEventStatus("timeout");
  FinishRunningEvent();
  UpdateEventsState();
}

void EventManager::WinRunningEvent() {
  if (!_runningEvent) {
    Platform::Log::Error("EventManager: no running event to win");
    return;
  }
  Analytics::LogAnalytics::LogEventStatus("event_finished");
  FinishRunningEvent();
}

void EventManager::FinishRunningEvent() {
  _runningEvent->Finish();
  _runningEvent.reset();
  Var::SetRunningEventId(Var::NoEventRunningId());
  Var::SetEventRewardsIndex(Var::EventRewardsIndex() + 1);
  GlobalEventDispatcher::Instance().Dispatch(EventFinished{});
}

}  // namespace Game::Meta
