#pragma once
// Queries and progress steps on the running live event.
#include <memory>
#include <string>

#include "core/configs/TuningAssets.h"
#include "meta/events/EventData.h"

namespace Game::Configs {
class EventStructure;
}

namespace Game::EventUtils {

// An event exists and has started.
[[nodiscard]] bool IsRunningEvent();
// The started event's data; only while IsRunningEvent().
[[nodiscard]] const Events::EventData* GetCurrentEventData();
// Var::IsEventPlayActive and IsRunningEvent().
[[nodiscard]] bool IsActiveCurrentEvent();
// "Configs/EventTypeConfig", loaded once; null when missing.
[[nodiscard]] std::shared_ptr<const Configs::EventTypeConfig> GetEventTypeConfig();
[[nodiscard]] std::shared_ptr<const Configs::EventStructure> GetCurrentEventStructure();
[[nodiscard]] int GetCurrentWave();
[[nodiscard]] int GetCurrentLevelInWave();
// Difficulty of the current level, or the remote default speed without a structure.
[[nodiscard]] float GetCurrentLevelDifficulty();
// Whether the current level's first chunk group is a cover-mode group.
[[nodiscard]] bool IsCoverLevel();
void InitEventWaveAndLevel();
// After a started event is restored: legacy level, else the stored wave and
// level, else 1/1; then clamped to the event's structure.
// (Takes the event's structure name: it runs while the schedule is built.)
void MigrateWaveAndLevel(const std::string& eventName);

}  // namespace Game::EventUtils
