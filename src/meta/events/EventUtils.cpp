#include "meta/events/EventUtils.h"

#include <algorithm>

#include "core/configs/EventTables.h"
#include "core/data/PlayerPreferences.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "meta/events/EventManager.h"
#include "platform/engine/Engine.h"

namespace Game::EventUtils {

namespace {
DataStorage::EventPlayerPreferences& Prefs() { return DataStorage::Data::Preferences().Events; }
}  // namespace

bool IsRunningEvent() { return Events::EventManager::Instance().GetRunningEvent() != nullptr; }

const Events::EventData* GetCurrentEventData() {
  Events::Event* e = Events::EventManager::Instance().GetRunningEvent();
  return e ? &e->ConnectedEventData() : nullptr;
}

bool IsActiveCurrentEvent() { return Var::IsEventPlayActive && IsRunningEvent(); }

std::shared_ptr<const Configs::EventTypeConfig> GetEventTypeConfig() {
  static std::shared_ptr<const Configs::EventTypeConfig> config;
  if (!config && Platform::Engine::Exists())
    config = Platform::Engine::Current().GetResources().Load<Configs::EventTypeConfig>("Configs/EventTypeConfig");
  return config;
}

std::shared_ptr<const Configs::EventStructure> GetCurrentEventStructure() {
  const Events::EventData* data = GetCurrentEventData();
  if (!data) return nullptr;
  return Configs::EventLevelsConfig::Instance().GetEventStructure(data->Name());
}

int GetCurrentWave() { return Prefs().CurrentWave(); }
int GetCurrentLevelInWave() { return Prefs().CurrentLevelInWave(); }

float GetCurrentLevelDifficulty() {
  auto structure = GetCurrentEventStructure();
  if (!structure) return Configs::RemoteConfigWrapper::MovementSpeedDefault();
  return structure->GetLevelDifficulty(GetCurrentWave(), GetCurrentLevelInWave());
}

bool IsCoverLevel() {
  auto structure = GetCurrentEventStructure();
  if (!structure || !Platform::Engine::Exists()) return false;
  auto types = structure->GetLevelChunksType(GetCurrentWave(), GetCurrentLevelInWave());
  if (types.empty()) return false;
  auto levels = Platform::Engine::Current().GetResources().Load<Configs::LevelsConfig>(GlobalSettings::LevelConfigPath());
  return levels && levels->EventLevels.IsCover(types.front());
}

void InitEventWaveAndLevel() {
  Prefs().SetCurrentWave(1);
  Prefs().SetCurrentLevelInWave(1);
}

void MigrateWaveAndLevel(const std::string& eventName) {
  int wave = 1;
  int level = 1;
  if (const int legacy = Var::NightCityEventLevelOld(); legacy > 0) {
    level = (legacy - 1) % 10 + 1;
    wave = (legacy - 1) / 10 + 1;
  } else if (GetCurrentWave() > 0 && GetCurrentLevelInWave() > 0) {
    wave = GetCurrentWave();
    level = GetCurrentLevelInWave();
  }
  if (auto structure = Configs::EventLevelsConfig::Instance().GetEventStructure(eventName)) {
    wave = std::clamp(wave, 1, std::max(1, structure->GetCountWaves()));
    Prefs().SetCurrentWave(wave);
    level = std::clamp(level, 1, std::max(1, structure->GetWaveLength(wave)));
    Prefs().SetCurrentLevelInWave(level);
    return;
  }
  Prefs().SetCurrentWave(wave);
  Prefs().SetCurrentLevelInWave(level);
}

}  // namespace Game::EventUtils
