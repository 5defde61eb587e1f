#include "meta/events/EventManager.h"

#include <algorithm>

#include "core/configs/EventTables.h"
#include "core/configs/JsonHelper.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace Game::Meta {

namespace {
std::unique_ptr<EventManager>& Slot() {
  static std::unique_ptr<EventManager> instance;
  return instance;
}
int64_t Now() {
  return Platform::Clock::Current().LocalNowSeconds();
}
}  // namespace

EventManager& EventManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new EventManager());
  return *slot;
}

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
    if (it != _orderedEventData.end() && it->IsTimestampInEventBounds(Now())) {
      _runningEvent = *it;
      _runningState = EventState::Started;
      Var::SetLastStartedEventId(it->Id());
      Var::SetLastStartedEventFinishTime(static_cast<int64_t>(it->StartTimestamp()) + it->DurationInSeconds());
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

const EventData* EventManager::GetRunningEvent() const {
  return _runningEvent && _runningState == EventState::Started ? &*_runningEvent : nullptr;
}

void EventManager::ResetForTests() {
  Slot().reset();
}

}  // namespace Game::Meta
