#pragma once
// What the rest of the game asks of the running live event and of the
// player's place in it (wave and level, both from 1).
#include <memory>
#include <string>
#include <vector>

#include "core/configs/TuningAssets.h"
#include "meta/events/EventData.h"

namespace Game::Configs {
class EventStructure;
}

namespace Game::Meta {

class EventUtils final {
 public:
  EventUtils() = delete;

  // An event exists and has started.
  [[nodiscard]] static bool IsRunningEvent();
  // Only while IsRunningEvent holds; none otherwise.
  [[nodiscard]] static const EventData* GetCurrentEventData();
  // IsRunningEvent and an event level is being played.
  [[nodiscard]] static bool IsActiveCurrentEvent();
  [[nodiscard]] static int GetCurrentWave();
  [[nodiscard]] static int GetCurrentLevelInWave();
  // The level just played: the previous wave's last level after a wave's first.
  [[nodiscard]] static int GetPrevLevelWave();
  [[nodiscard]] static int GetPrevLevelInWave();
  // Chunk-type names of the current level, or of the level just played.
  [[nodiscard]] static std::vector<std::string> GetCurrentLevelChunksType();
  [[nodiscard]] static std::vector<std::string> GetPrevLevelChunksType();
  // The current level counted across the event (0 without a running event's structure).
  [[nodiscard]] static int GetTotalLevelIndex();
  // "a,b,1.5": the current level's chunk types, each followed by ",", then its difficulty.
  [[nodiscard]] static std::string GetAnalyticsChunkDifficulty();
  // One chunk type (the last one past the end), ",", the difficulty.
  [[nodiscard]] static std::string GetAnalyticsChunkDifficulty(int chunkIndex);

  // "Configs/EventTypeConfig", loaded once; null when missing.
  [[nodiscard]] static std::shared_ptr<const Configs::EventTypeConfig> GetEventTypeConfig();
  [[nodiscard]] static std::shared_ptr<const Configs::EventStructure> GetCurrentEventStructure();
  // Difficulty of the current level, or the remote default speed without a structure.
  [[nodiscard]] static float GetCurrentLevelDifficulty();
  // Whether the current level's first chunk group is a cover-mode group.
  [[nodiscard]] static bool IsCoverLevel();
  static void InitEventWaveAndLevel();

  // Waves of the current structure, and the current wave's length (0 without one).
  [[nodiscard]] static int GetCountWaves();
  [[nodiscard]] static int GetCountLevelsInWave();
  [[nodiscard]] static int GetLastLevelInWave() { return GetCountLevelsInWave(); }
  // Length of the wave of the level just played.
  [[nodiscard]] static int GetPrevCountLevelsInWave();
  [[nodiscard]] static bool IsFirstLevel();
  [[nodiscard]] static bool IsLastLevelOnWave();
  [[nodiscard]] static bool IsCoverPrevLevel();
  // The next level of the wave, or level 1 of the next wave after its last
  // (one past the last wave once the event's last level is won).
  static void NextLevel();
  static void FinishWave();
  static void GoToLastLevelOfWave();
  // Leaves event play: the world from before the event, start chunk 1.
  static void ResetEvent();

  // Analytics asks these queries from now on.
  static void InstallAnalyticsQuery();
};

}  // namespace Game::Meta
