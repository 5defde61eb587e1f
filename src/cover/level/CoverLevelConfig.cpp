/*
 * Reads the list of cover level links from JSON through the engine's resources and returns it
 * shared, or null with a logged error.
 */
#include "cover/level/CoverLevelConfig.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Game {

void from_json(const nlohmann::json& j, CoverLevelConfig& c) {
  // A missing key throws here, so a config without the list does not pass as an empty one.
  c.Levels = j.at("Levels").get<std::vector<ChunkSaveSystem::TextAssetLink>>();
}

std::shared_ptr<const CoverLevelConfig> CoverLevelConfig::Load() {
  std::shared_ptr<const CoverLevelConfig> config;
  if (Platform::Engine::Exists())
    config = Platform::Engine::Current().GetResources().Load<CoverLevelConfig>(kCoverLevelsConfigPath);
  if (!config) Platform::Log::Error("'{}' did not load; no cover level can be chosen by index", kCoverLevelsConfigPath);
  return config;
}

}  // namespace Game
