/*
 * Answers questions about the started event by joining its row from EventManager, the wave and
 * level in the saved preferences, and the level structure found by the event's name. Waves and
 * levels count from 1. Without a started event or a structure, the structure-based answers fall
 * back to zero, empty, false or the default speed. NextLevel and FinishWave move the saved
 * progress on, while starting and finishing the event itself stay with EventManager.
 */
#include "meta/events/EventUtils.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/configs/EventTables.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "meta/events/EventManager.h"
#include "platform/engine/Engine.h"
#include "services/analytics/AnalyticsQueries.h"

namespace Game::Meta {

namespace {
// Looked up by name, not id, so scheduled rows that share a name share their levels. Callers must
// check for null.
std::shared_ptr<const Configs::EventStructure> CurrentStructure() {
  const EventData* event = EventUtils::GetCurrentEventData();
  return event ? Configs::EventLevelsConfig::Instance().GetEventStructure(event->Name()) : nullptr;
}

// Culture-invariant shortest form: 1.5, 2, 0.75.
std::string Number(float value) {
  return fmt::format("{}", value);
}

// Passes analytics questions on to EventUtils and holds no state, so each answer reflects the
// moment of the call.
class AnalyticsEvents final : public Analytics::IEventQuery {
 public:
  bool IsRunningEvent() override { return EventUtils::IsRunningEvent(); }
  Analytics::RunningEventInfo GetCurrentEventData() override {
    const EventData* e = EventUtils::GetCurrentEventData();
    if (!e) return {};
    return {e->EventType(), e->Id(), e->DurationInSeconds()};
  }
  int GetTotalLevelIndex() override { return EventUtils::GetTotalLevelIndex(); }
  int GetCurrentWave() override { return EventUtils::GetCurrentWave(); }
  std::string GetAnalyticsChunkDifficulty() override { return EventUtils::GetAnalyticsChunkDifficulty(); }
  std::string GetAnalyticsChunkDifficulty(int index) override { return EventUtils::GetAnalyticsChunkDifficulty(index); }
};
}  // namespace

// The first call may build the EventManager, so nothing its constructor runs may come here: the
// instance is not stored yet and would be built again.
bool EventUtils::IsRunningEvent() {
  return EventManager::Instance().GetRunningEvent() != nullptr;
}

const EventData* EventUtils::GetCurrentEventData() {
  return EventManager::Instance().GetRunningEvent();
}

// Needs both: ResetEvent clears the flag while the event itself stays started.
bool EventUtils::IsActiveCurrentEvent() {
  return Var::IsEventPlayActive && IsRunningEvent();
}

int EventUtils::GetCurrentWave() {
  return DataStorage::Data::Preferences().Events.CurrentWave();
}

int EventUtils::GetCurrentLevelInWave() {
  return DataStorage::Data::Preferences().Events.CurrentLevelInWave();
}

// Level 1 steps back into the wave before: wave 3, level 1 gives 2, while wave 3, level 4 gives 3.
// The very first level gives 0, which is no wave.
int EventUtils::GetPrevLevelWave() {
  return GetCurrentLevelInWave() == 1 ? GetCurrentWave() - 1 : GetCurrentWave();
}

// At level 1 this is the length of the wave before: wave 3, level 1 after a ten-level wave 2 gives
// 10.
int EventUtils::GetPrevLevelInWave() {
  if (GetCurrentLevelInWave() != 1) return GetCurrentLevelInWave() - 1;
  auto structure = CurrentStructure();
  return structure ? structure->GetWaveLength(GetCurrentWave() - 1) : 0;
}

std::vector<std::string> EventUtils::GetCurrentLevelChunksType() {
  auto structure = CurrentStructure();
  return structure ? structure->GetLevelChunksType(GetCurrentWave(), GetCurrentLevelInWave())
                   : std::vector<std::string>{};
}

std::vector<std::string> EventUtils::GetPrevLevelChunksType() {
  auto structure = CurrentStructure();
  return structure ? structure->GetLevelChunksType(GetPrevLevelWave(), GetPrevLevelInWave())
                   : std::vector<std::string>{};
}

int EventUtils::GetTotalLevelIndex() {
  auto structure = CurrentStructure();
  return structure ? structure->GetTotalLevelIndex(GetCurrentWave(), GetCurrentLevelInWave()) : 0;
}

// Types "a" and "b" at difficulty 1.5 give "a,b,1.5"; a level without types gives the number
// alone.
std::string EventUtils::GetAnalyticsChunkDifficulty() {
  auto structure = CurrentStructure();
  if (!structure) return "";
  std::string text;
  for (const std::string& type : structure->GetLevelChunksType(GetCurrentWave(), GetCurrentLevelInWave()))
    text += type + ",";
  return text + Number(structure->GetLevelDifficulty(GetCurrentWave(), GetCurrentLevelInWave()));
}

std::string EventUtils::GetAnalyticsChunkDifficulty(int chunkIndex) {
  auto structure = CurrentStructure();
  if (!structure) return "";
  const auto types = structure->GetLevelChunksType(GetCurrentWave(), GetCurrentLevelInWave());
  std::string type;
  // The index is clamped into the list: with three types, -1 reads the first and 7 the last. The
  // empty check keeps size() - 1 from wrapping round.
  if (!types.empty())
    type = types[std::clamp<size_t>(static_cast<size_t>(std::max(0, chunkIndex)), 0, types.size() - 1)];
  return type + "," + Number(structure->GetLevelDifficulty(GetCurrentWave(), GetCurrentLevelInWave()));
}

// Kept for good once loaded. A missing engine or a failed load leaves it null, so the next call
// tries again.
std::shared_ptr<const Configs::EventTypeConfig> EventUtils::GetEventTypeConfig() {
  static std::shared_ptr<const Configs::EventTypeConfig> config;
  if (!config && Platform::Engine::Exists())
    config = Platform::Engine::Current().GetResources().Load<Configs::EventTypeConfig>("Configs/EventTypeConfig");
  return config;
}

std::shared_ptr<const Configs::EventStructure> EventUtils::GetCurrentEventStructure() { return CurrentStructure(); }

float EventUtils::GetCurrentLevelDifficulty() {
  auto structure = CurrentStructure();
  if (!structure) return Configs::RemoteConfigWrapper::MovementSpeedDefault();
  return structure->GetLevelDifficulty(GetCurrentWave(), GetCurrentLevelInWave());
}

namespace {
// The folder the start-up reads the levels' patterns from.
constexpr const char* kLevelsFolder = "Configs/Levels/";

// The first chunk type alone decides for the whole level.
bool IsCoverChunkType(const std::vector<std::string>& types) {
  if (types.empty() || !Platform::Engine::Exists()) return false;
  auto levels = Platform::Engine::Current().GetResources().Load<Configs::LevelsConfig>(kLevelsFolder +
                                                                                       GlobalSettings::LevelConfigPath());
  return levels && levels->EventLevels.IsCover(types.front());
}
}  // namespace

bool EventUtils::IsCoverLevel() { return IsCoverChunkType(GetCurrentLevelChunksType()); }

bool EventUtils::IsCoverPrevLevel() { return IsCoverChunkType(GetPrevLevelChunksType()); }

int EventUtils::GetCountWaves() {
  auto structure = CurrentStructure();
  return structure ? structure->GetCountWaves() : 0;
}

int EventUtils::GetCountLevelsInWave() {
  auto structure = CurrentStructure();
  return structure ? structure->GetWaveLength(GetCurrentWave()) : 0;
}

// Measures the wave the previous level belonged to: wave 2's length at wave 3, level 1, but wave
// 3's own from level 2 on.
int EventUtils::GetPrevCountLevelsInWave() {
  auto structure = CurrentStructure();
  return structure ? structure->GetWaveLength(GetPrevLevelWave()) : 0;
}

bool EventUtils::IsFirstLevel() { return GetCurrentWave() == 1 && GetCurrentLevelInWave() == 1; }

bool EventUtils::IsLastLevelOnWave() {
  auto structure = CurrentStructure();
  return structure && structure->IsLastLevelOnWave(GetCurrentWave(), GetCurrentLevelInWave());
}

// In a ten-level wave 2, level 9 moves to level 10, and level 10 moves to wave 3, level 1.
void EventUtils::NextLevel() {
  if (IsLastLevelOnWave()) {
    FinishWave();
    return;
  }
  DataStorage::Data::Preferences().Events.SetCurrentLevelInWave(GetCurrentLevelInWave() + 1);
}

// Does not look at the wave count: after the last of five waves the saved wave is 6. Ending the
// event is a separate call to EventManager.
void EventUtils::FinishWave() {
  auto& progress = DataStorage::Data::Preferences().Events;
  progress.SetCurrentLevelInWave(1);
  progress.SetCurrentWave(progress.CurrentWave() + 1);
}

void EventUtils::GoToLastLevelOfWave() {
  DataStorage::Data::Preferences().Events.SetCurrentLevelInWave(GetCountLevelsInWave());
}

// Leaves event play but not the event: it stays started and its wave and level are kept. The world
// and start chunk are stored before UpdateWorld runs.
void EventUtils::ResetEvent() {
  Var::SetCurrentWorld(Var::PrevEventWorld());
  Var::IsEventPlayActive = false;
  Var::SetStartFromChunk(1);
  DataStorage::Data::LevelState().UpdateWorld();
}

void EventUtils::InitEventWaveAndLevel() {
  DataStorage::Data::Preferences().Events.SetCurrentWave(1);
  DataStorage::Data::Preferences().Events.SetCurrentLevelInWave(1);
}

// Static because only its address is handed over, so the object has to outlive this call.
void EventUtils::InstallAnalyticsQuery() {
  static AnalyticsEvents query;
  Analytics::AnalyticsQueries::InstallEventQuery(&query);
}

}  // namespace Game::Meta
