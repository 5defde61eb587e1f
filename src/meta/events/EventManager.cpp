#include "meta/events/EventManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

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
size_t SkipSpace(std::string_view t, size_t i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
  return i;
}

// One past the end of the string opening at `i`, or npos.
size_t SkipString(std::string_view t, size_t i) {
  for (++i; i < t.size(); ++i) {
    if (t[i] == '\\') ++i;
    else if (t[i] == '"') return i + 1;
  }
  return std::string::npos;
}

// One past the end of the value starting at `i` (checked for balance only;
// nlohmann checks the rest), or npos.
size_t SkipValue(std::string_view t, size_t i) {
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

std::optional<std::vector<std::string_view>> SplitRows(std::string_view t) {
  size_t i = SkipSpace(t, 0);
  if (i >= t.size() || t[i] != '{') return std::nullopt;
  i = SkipSpace(t, i + 1);
  std::optional<std::vector<std::string_view>> rows;
  while (i < t.size() && t[i] != '}') {
    if (t[i] != '"') return std::nullopt;
    const size_t keyEnd = SkipString(t, i);
    if (keyEnd == std::string::npos) return std::nullopt;
    const std::string_view key = t.substr(i + 1, keyEnd - i - 2);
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
std::string RowIdForLog(std::string_view row) {
  const size_t key = row.find("\"id\"");
  if (key == std::string::npos) return "(no id)";
  size_t i = SkipSpace(row, key + 4);
  if (i >= row.size() || row[i] != ':') return "(no id)";
  i = SkipSpace(row, i + 1);
  const size_t end = i < row.size() && row[i] == '"' ? SkipString(row, i) : std::string::npos;
  return end == std::string::npos ? "(no id)" : std::string(row.substr(i + 1, end - i - 2));
}

// A string without escapes, control or non-ASCII characters opening at `i`:
// its text, `i` moved past its closing quote. None for any other string.
std::optional<std::string_view> PlainString(std::string_view t, size_t& i) {
  if (i >= t.size() || t[i] != '"') return std::nullopt;
  for (size_t j = i + 1; j < t.size(); ++j) {
    const auto c = static_cast<unsigned char>(t[j]);
    if (c == '"') {
      const std::string_view text = t.substr(i + 1, j - i - 1);
      i = j + 1;
      return text;
    }
    if (c == '\\' || c < 0x20 || c >= 0x80) return std::nullopt;
  }
  return std::nullopt;
}

// An integer of at most nine digits (inside int32 whatever the sign), `i`
// moved past it. None for any other number.
std::optional<int32_t> PlainInteger(std::string_view t, size_t& i) {
  size_t j = i;
  const bool negative = j < t.size() && t[j] == '-';
  if (negative) ++j;
  const size_t first = j;
  int64_t value = 0;
  while (j < t.size() && t[j] >= '0' && t[j] <= '9' && j - first < 10) value = value * 10 + (t[j++] - '0');
  const size_t digits = j - first;
  if (digits == 0 || digits > 9 || (digits > 1 && t[first] == '0')) return std::nullopt;
  if (j < t.size() && (t[j] == '.' || t[j] == 'e' || t[j] == 'E' || (t[j] >= '0' && t[j] <= '9'))) return std::nullopt;
  i = j;
  return static_cast<int32_t>(negative ? -value : value);
}

// The shipped table's rows are flat objects of plain strings and small
// integers; reading those by hand keeps the schedule's build short. Any other
// row (escapes, other types, odd numbers, bad JSON) answers none and goes to
// the JSON parser, which has the last word on it.
std::optional<RawEventData> ReadPlainRow(std::string_view t) {
  size_t i = SkipSpace(t, 0);
  if (i >= t.size() || t[i] != '{') return std::nullopt;
  i = SkipSpace(t, i + 1);
  RawEventData r;
  if (i < t.size() && t[i] == '}') return SkipSpace(t, i + 1) == t.size() ? std::optional(r) : std::nullopt;
  while (true) {
    const auto key = PlainString(t, i);
    if (!key) return std::nullopt;
    i = SkipSpace(t, i);
    if (i >= t.size() || t[i] != ':') return std::nullopt;
    i = SkipSpace(t, i + 1);
    std::string* text = *key == "id"                ? &r.id
                        : *key == "name"            ? &r.name
                        : *key == "event_type"      ? &r.event_type
                        : *key == "start_date_time" ? &r.start_date_time
                                                    : nullptr;
    const bool duration = *key == "duration_seconds";
    if (i < t.size() && t[i] == '"') {
      const auto value = PlainString(t, i);
      if (!value || duration) return std::nullopt;
      if (text) text->assign(*value);
    } else {
      const auto value = PlainInteger(t, i);
      if (!value || text) return std::nullopt;
      if (duration) r.duration_seconds = *value;
    }
    i = SkipSpace(t, i);
    if (i >= t.size()) return std::nullopt;
    if (t[i] == '}') break;
    if (t[i] != ',') return std::nullopt;
    i = SkipSpace(t, i + 1);
  }
  return SkipSpace(t, i + 1) == t.size() ? std::optional(r) : std::nullopt;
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
  _orderedEventData.reserve(rows->size());
  for (const std::string_view row : *rows) {
    RawEventData r;
    if (auto plain = ReadPlainRow(row)) {
      r = std::move(*plain);
    } else {
      try {
        r = nlohmann::json::parse(row.begin(), row.end()).get<RawEventData>();
      } catch (const std::exception& e) {
        Platform::Log::Error("EventManager: event {} is not a schedule row ({}); skipped", RowIdForLog(row), e.what());
        continue;
      }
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
