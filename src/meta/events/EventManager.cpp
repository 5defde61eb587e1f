#include "meta/events/EventManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/configs/EventTables.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "meta/events/EventBusEvents.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace Game::Events {

namespace {

std::unique_ptr<EventManager>& Slot() {
  static std::unique_ptr<EventManager> instance;
  return instance;
}

constexpr const char* kTable = "event_data_config";

}  // namespace

EventManager& EventManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new EventManager());
  return *slot;
}

void EventManager::ResetForTests() { Slot().reset(); }

int EventManager::GetTimestamp() { return static_cast<int>(Platform::Clock::Current().LocalNowSeconds()); }

std::vector<EventData> EventManager::ParseSchedule(const std::string& text) {
  std::vector<EventData> out;
  if (text.empty()) return out;
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("config") || !doc.at("config").is_array()) {
    Platform::Log::Error("{}: not an object with a \"config\" list; no live events", kTable);
    return out;
  }
  const auto& rows = doc.at("config");
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    auto text_of = [&](const char* f) -> std::optional<std::string> {
      if (!r.is_object() || !r.contains(f) || !r.at(f).is_string()) return std::nullopt;
      return r.at(f).get<std::string>();
    };
    auto id = text_of("id");
    auto name = text_of("name");
    auto type = text_of("event_type");
    auto start = text_of("start_date_time");
    const bool hasDuration = r.is_object() && r.contains("duration_seconds") && r.at("duration_seconds").is_number_integer();
    std::optional<long long> startSeconds = start ? EventData::ParseDateTime(*start) : std::nullopt;
    if (!id || !name || !type || !startSeconds || !hasDuration) {
      Platform::Log::Error("{}: config[{}] needs id, name, event_type, start_date_time (yyyy-MM-dd HH:mm:ss) and "
                           "duration_seconds; skipped",
                           kTable, i);
      continue;
    }
    out.emplace_back(*id, *name, *type, static_cast<int>(*startSeconds), r.at("duration_seconds").get<int>());
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const EventData& a, const EventData& b) { return a.StartTimestamp() < b.StartTimestamp(); });
  return out;
}

EventManager::EventManager() {
  _orderedEventData = ParseSchedule(Configs::RemoteConfigWrapper::EventDataConfig());
  RestoreStartedEvent();
}

void EventManager::RestoreStartedEvent() {
  const std::string saved = Var::RunningEventId();
  const int now = GetTimestamp();
  if (saved != Var::NoEventRunningId()) {
    for (const EventData& data : _orderedEventData) {
      if (data.Id() != saved) continue;
      if (data.IsTimestampInEventBounds(now)) _runningEvent = std::make_unique<NightCityEvent>(data, true);
      break;
    }
  }
  if (!_runningEvent) {
    Var::SetRunningEventId(Var::NoEventRunningId());
    return;
  }
  const EventData& data = _runningEvent->ConnectedEventData();
  Var::SetLastStartedEventId(data.Id());
  Var::SetLastStartedEventFinishTime(data.EndTimestamp());
  EventUtils::MigrateWaveAndLevel(data.Name());
}

void EventManager::UpdateEventsState() {
  const int now = GetTimestamp();
  auto& bus = GlobalEventDispatcher::Instance();
  if (_runningEvent && _runningEvent->ShouldFinish(now)) {
    if (_runningEvent->State() == EventState::WaitingToStart) {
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

Event* EventManager::GetRunningEvent() const {
  return _runningEvent && _runningEvent->State() == EventState::Started ? _runningEvent.get() : nullptr;
}

const EventData* EventManager::GetNextEventData() const {
  const int now = GetTimestamp();
  for (const EventData& data : _orderedEventData)
    if (data.StartTimestamp() > now) return &data;
  return nullptr;
}

long long EventManager::GetSecondsUntilNextEvent() const {
  if (GetRunningEvent()) return 0;
  const EventData* next = GetNextEventData();
  return next ? next->StartTimestamp() - static_cast<long long>(GetTimestamp()) : 0;
}

long long EventManager::GetRunningEventSecondsLeft() const {
  if (Event* e = GetRunningEvent()) return e->GetSecondsLeft(GetTimestamp());
  Platform::Log::Error("Trying get left time when no event is running");
  return -1;
}

void EventManager::StartWaitingEvent() {
  if (!_runningEvent || _runningEvent->State() != EventState::WaitingToStart) return;
  if (Var::CurrentLevel() < Configs::RemoteConfigWrapper::EventMinLevel()) return;
  const int now = GetTimestamp();
  Var::SetEventLoggingStep(0);
  Var::SetEventStartType(Var::StartTypeNotSet);
  Var::SetEventInitialLeftTimeMinutes(static_cast<int>(_runningEvent->GetSecondsLeft(now) / 60));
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
  Event* e = GetRunningEvent();
  return e && e->ShouldFinish(GetTimestamp());
}

void EventManager::FinishWaitingEvent() {
  if (!DoesEventWaitToFinish()) return;
  Platform::Log::Info("Live event status: timeout");
  FinishRunningEvent();
  UpdateEventsState();
}

void EventManager::WinRunningEvent() {
  if (!_runningEvent) {
    Platform::Log::Error("EventManager: no running event to win");
    return;
  }
  Platform::Log::Info("Live event status: event_finished");
  FinishRunningEvent();
}

void EventManager::FinishRunningEvent() {
  _runningEvent->Finish();
  _runningEvent.reset();
  Var::SetRunningEventId(Var::NoEventRunningId());
  Var::SetEventRewardsIndex(Var::EventRewardsIndex() + 1);
  GlobalEventDispatcher::Instance().Dispatch(EventFinished{});
}

}  // namespace Game::Events
