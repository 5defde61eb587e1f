#pragma once
// The three layouts of a classic level, and their debug variants made of one
// chunk repeated.
#include <memory>
#include <optional>
#include <vector>

#include "core/configs/TuningAssets.h"
#include "flow/generators/LevelGenerator.h"

namespace Game {

// Floors stacked upwards, the roof on top.
class TowerLevelGenerator : public LevelGenerator {
 public:
  using LevelGenerator::LevelGenerator;

 protected:
  void GenerateFloor(int floorIndex) override;
};

// One building per floor along +x, each with its own roof; floor 0 is the farthest.
class StreetLevelGenerator final : public LevelGenerator {
 public:
  static constexpr float _xOffset = 14.0f;
  using LevelGenerator::LevelGenerator;

 protected:
  void GenerateFloor(int floorIndex) override;
};

// Floor i at cottage point i; no roof.
class CottagesLevelGenerator : public LevelGenerator {
 public:
  static constexpr const char* kConfigPath = "Configs/CottagesConfig";
  CottagesLevelGenerator(const LevelPatterns& config, Platform::Transform* platform, LevelType randomLevelType,
                         int currentRandomLevel);
  [[nodiscard]] Platform::Vector3 GetBaseCameraPosition() const override;

 protected:
  void GenerateFloor(int floorIndex) override;

 private:
  std::shared_ptr<const Configs::CottagesConfig> _config;
};

// The debug chunk on every floor, a random roof of the current world.
class DebugTowerLevelGenerator final : public TowerLevelGenerator {
 public:
  DebugTowerLevelGenerator(const LevelPatterns& config, Platform::Transform* platform, LevelType randomLevelType,
                           int currentRandomLevel);
};

class DebugCottagesLevelGenerator final : public CottagesLevelGenerator {
 public:
  DebugCottagesLevelGenerator(const LevelPatterns& config, Platform::Transform* platform, LevelType randomLevelType,
                              int currentRandomLevel);
};

// The debug chunk list for `floors` floors, or none (logged) when the chunk does not exist.
[[nodiscard]] std::optional<std::vector<ChunkSaveSystem::TextAssetLink>> DebugChunkList(int floors);

}  // namespace Game
