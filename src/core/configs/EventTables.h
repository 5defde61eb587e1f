#pragma once
// Live-event structures ("event_levels_config") and skin rewards per wave
// ("event_wave_rewards_config"), each parsed once per process.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Game::Configs {

struct EventLevel {
  std::vector<std::string> ChunksType;
  float Difficulty = 0;
};

// Waves and levels are counted from 1.
class EventStructure {
 public:
  explicit EventStructure(std::vector<std::vector<EventLevel>> levels) : _levels(std::move(levels)) {}
  [[nodiscard]] int GetCountWaves() const { return static_cast<int>(_levels.size()); }
  // Past the last wave: the length of the last wave; 0 without waves.
  [[nodiscard]] int GetWaveLength(int wave) const;
  [[nodiscard]] bool IsLastLevelOnWave(int wave, int level) const { return level == GetWaveLength(wave); }
  // Out-of-range numbers answer an empty list / 0 with a log line.
  [[nodiscard]] std::vector<std::string> GetLevelChunksType(int wave, int level) const;
  [[nodiscard]] float GetLevelDifficulty(int wave, int level) const;
  [[nodiscard]] int GetTotalLevelIndex(int wave, int level) const;

 private:
  [[nodiscard]] const EventLevel* Find(int wave, int level) const;
  std::vector<std::vector<EventLevel>> _levels;
};

class EventLevelsConfig final {
 public:
  static EventLevelsConfig& Instance();
  // None (and "Not found event structure for event <name>") when absent.
  [[nodiscard]] std::shared_ptr<const EventStructure> GetEventStructure(const std::string& eventName) const;
  static void ResetForTests();

 private:
  EventLevelsConfig();
  std::map<std::string, std::shared_ptr<const EventStructure>> _eventStructures;
};

struct EventWavesRewards {
  std::vector<int> skins;
};

class EventWaveRewardConfigs final {
 public:
  static EventWaveRewardConfigs& Instance();
  [[nodiscard]] const std::vector<EventWavesRewards>& WavesRewards() const noexcept { return _wavesRewards; }
  static void ResetForTests();

 private:
  EventWaveRewardConfigs();
  std::vector<EventWavesRewards> _wavesRewards;
};

}  // namespace Game::Configs
