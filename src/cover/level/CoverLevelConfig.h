#pragma once
// "Configs/CoverLevelsConfig": the cover level chunk files, in the order the
// debug preference DebugCoverLevelIndex counts them.
//
//   {"Levels": ["Assets/Resources/ChunksData/cover_level_1.bytes", ...]}
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/links/ObjectLink.h"

namespace Game {

inline constexpr const char* kCoverLevelsConfigPath = "Configs/CoverLevelsConfig";

struct CoverLevelConfig {
  std::vector<ChunkSaveSystem::TextAssetLink> Levels;
  // Null (logged) when the asset is missing or malformed.
  [[nodiscard]] static std::shared_ptr<const CoverLevelConfig> Load();
};

void from_json(const nlohmann::json& j, CoverLevelConfig& c);

}  // namespace Game
