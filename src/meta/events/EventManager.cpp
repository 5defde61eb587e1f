#include "meta/events/EventManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/configs/EventTables.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "meta/currency/EnergyAgent.h"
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

namespace {
// The table is split into its rows before any row is parsed, so one bad row
// (a number beyond double range fails nlohmann's whole parse) costs only
// itself. Answers the rows' texts, or none when the text is no table.
size_t SkipSpace(const std::string& t, size_t i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
  return i;
}

// One past the end of the string opening at `i`, or npos.
size_t SkipString(const std::string& t, size_t i) {
  for (++i; i < t.size(); ++i) {
    if (t[i] == '\\') ++i;
    else if (t[i] == '"') return i + 1;
  }
  return std::string::npos;
}

// One past the end of the value starting at `i` (checked for balance only;
// nlohmann checks the rest), or npos.
size_t SkipValue(const std::string& t, size_t i) {
  if (i >= t.size()) return std::string::npos;
  if (t[i] == '"') return SkipString(t, i);
  if (t[i] != '{' && t[i] != '[') {
    while (i < t.size() && t[i] != ',' && t[i] != ']' && t[i] != '}' && t[i] != ' ' && t[i] != '\n' &&
           t[i] != '\t' && t[i] != '\r')
      ++i;
    return i;
  }
  std::string open;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') {
      i = SkipString(t, i);
      if (i == std::string::npos) return i;
      --i;
    } else if (c == '{' || c == '[') {
      open.push_back(c);
    } else if (c == '}' || c == ']') {
      if (open.empty() || open.back() != (c == '}' ? '{' : '[')) return std::string::npos;
      open.pop_back();
      if (open.empty()) return i + 1;
    }
  }
  return std::string::npos;
}

std::optional<std::vector<std::string>> SplitRows(const std::string& t) {
  size_t i = SkipSpace(t, 0);
  if (i >= t.size() || t[i] != '{') return std::nullopt;
  i = SkipSpace(t, i + 1);
  std::optional<std::vector<std::string>> rows;
  while (i < t.size() && t[i] != '}') {
    if (t[i] != '"') return std::nullopt;
    const size_t keyEnd = SkipString(t, i);
    if (keyEnd == std::string::npos) return std::nullopt;
    const std::string key = t.substr(i + 1, keyEnd - i - 2);
    i = SkipSpace(t, keyEnd);
    if (i >= t.size() || t[i] != ':') return std::nullopt;
    i = SkipSpace(t, i + 1);
    if (key == "config") {
      if (i >= t.size() || t[i] != '[') return std::nullopt;
      rows.emplace();
      i = SkipSpace(t, i + 1);
      while (i < t.size() && t[i] != ']') {
        const size_t end = SkipValue(t, i);
        if (end == std::string::npos) return std::nullopt;
        rows->push_back(t.substr(i, end - i));
        i = SkipSpace(t, end);
        if (i < t.size() && t[i] == ',') i = SkipSpace(t, i + 1);
        else if (i >= t.size() || t[i] != ']') return std::nullopt;
      }
      if (i >= t.size()) return std::nullopt;
      ++i;
    } else {
      i = SkipValue(t, i);
      if (i == std::string::npos) return std::nullopt;
    }
    i = SkipSpace(t, i);
    if (i < t.size() && t[i] == ',') i = SkipSpace(t, i + 1);
  }
  if (i >= t.size() || SkipSpace(t, i + 1) != t.size()) return std::nullopt;
  return rows;
}

// The id a row names, for the log, even when the row does not parse.
std::string RowIdForLog(const std::string& row) {
  const size_t key = row.find("\"id\"");
  if (key == std::string::npos) return "(no id)";
  size_t i = SkipSpace(row, key + 4);
  if (i >= row.size() || row[i] != ':') return "(no id)";
  i = SkipSpace(row, i + 1);
  const size_t end = i < row.size() && row[i] == '"' ? SkipString(row, i) : std::string::npos;
  return end == std::string::npos ? "(no id)" : row.substr(i + 1, end - i - 2);
}

// The row's reason for refusal, or empty when it is sound.
std::string RefuseReason(const RawEventData& r, std::optional<int64_t> start) {
  if (r.id.empty()) return "has an empty id";
  if (r.duration_seconds < 1) return fmt::format("lasts {} s", r.duration_seconds);
  if (!start) return fmt::format("has start \"{}\", not yyyy-MM-dd HH:mm:ss", r.start_date_time);
  if (*start < INT32_MIN || *start + r.duration_seconds > INT32_MAX) return "ends past the clock's range";
  return {};
}
}  // namespace

void EventManager::BuildSchedule() {
  const std::string text = Configs::RemoteConfigWrapper::EventDataConfig();
  if (text.empty()) return;
  const auto rows = SplitRows(text);
  if (!rows) {
    Platform::Log::Error("EventManager: event_data_config is not a schedule; no live events");
    return;
  }
  for (const std::string& row : *rows) {
    RawEventData r;
    try {
      r = nlohmann::json::parse(row).get<RawEventData>();
    } catch (const std::exception& e) {
      Platform::Log::Error("EventManager: event {} is not a schedule row ({}); skipped", RowIdForLog(row), e.what());
      continue;
    }
    const auto start = ParseEventDateTime(r.start_date_time);
    if (const std::string reason = RefuseReason(r, start); !reason.empty()) {
      Platform::Log::Error("EventManager: event \"{}\" {}; skipped", r.id, reason);
      continue;
    }
    _orderedEventData.emplace_back(r.id, r.name, r.event_type, static_cast<int32_t>(*start), r.duration_seconds);
  }
  std::stable_sort(_orderedEventData.begin(), _orderedEventData.end(),
                   [](const EventData& a, const EventData& b) { return a.StartTimestamp() < b.StartTimestamp(); });
  for (const EventData& e : _orderedEventData) _longestDuration = std::max(_longestDuration, e.DurationInSeconds());
}

std::vector<EventData>::const_iterator EventManager::FirstStartAfter(int64_t timestamp) const {
  return std::upper_bound(_orderedEventData.begin(), _orderedEventData.end(), timestamp,
                          [](int64_t t, const EventData& e) { return t < e.StartTimestamp(); });
}

void EventManager::RestoreStartedEvent() {
  const std::string saved = Var::RunningEventId();
  if (saved == Var::NoEventRunningId()) {
    Var::SetRunningEventId(Var::NoEventRunningId());
    return;
  }
  auto it = std::find_if(_orderedEventData.begin(), _orderedEventData.end(),
                         [&](const EventData& e) { return e.Id() == saved; });
  if (it == _orderedEventData.end()) {
    // Its row is gone, so it can never time out: finish it now. No bus event
    // or analytics here: both would ask for this instance while it is made.
    Platform::Log::Warning("EventManager: started event {} is no longer scheduled; finished", saved);
    EnergyAgent::SetRealEnergyCount(0, false);
    Var::SetRunningEventId(Var::NoEventRunningId());
    Var::SetEventRewardsIndex(Var::EventRewardsIndex() + 1);
    return;
  }
  // Restored as started even when its window passed while the game was
  // closed (the first poll then asks for its timeout, so the home screen
  // finishes it) or the clock was set back before its start.
  _runningEvent = std::make_unique<NightCityEvent>(*it, true);
  Var::SetLastStartedEventId(it->Id());
  Var::SetLastStartedEventFinishTime(it->EndTimestamp());
  MigrateWaveAndLevel(*it);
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
  // Read once: kept, it would pull the progress back at every launch.
  Var::SetNightCityEventLevelOld(0);
}

void EventManager::UpdateEventsState() {
  const int64_t now = GetTimestamp();
  auto& bus = GlobalEventDispatcher::Instance();
  if (_runningEvent && _runningEvent->State() == EventState::WaitingToStart &&
      !_runningEvent->ConnectedEventData().IsTimestampInEventBounds(now)) {
    // The offer lapsed: its window ended, or the clock went back before it.
    _runningEvent.reset();
    Var::SetRunningEventId(Var::NoEventRunningId());
  }
  if (_runningEvent && _runningEvent->ShouldFinish(now)) bus.Dispatch(EventWaitsToFinish{});
  if (_runningEvent) return;
  // Only rows that started at most the longest duration ago can hold now; the
  // table runs for years, and this runs every second.
  const auto end = FirstStartAfter(now);
  for (auto it = FirstStartAfter(now - _longestDuration); it != end; ++it) {
    const EventData& data = *it;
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
  const auto next = FirstStartAfter(GetTimestamp());
  return next == _orderedEventData.end() ? nullptr : &*next;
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
  if (!_runningEvent || _runningEvent->State() != EventState::Started) {
    Platform::Log::Error("EventManager: no started event to win");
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
