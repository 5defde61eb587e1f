#pragma once
// The remote configuration data as this machine gets it: a JSON file
//   {"ab_test_segment": 3, "game_settings": {"key": value, ...}}
// Both members are optional. The game's values are handed over as given; the
// game decides what its keys and types are.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace Platform {

struct RemoteConfigData {
  nlohmann::json gameSettings = nlohmann::json::object();
  int abTestSegment = 0;
};

// Nullopt when the file is absent (quietly) or unusable (logged with the file
// and the reason): then nothing is delivered.
[[nodiscard]] std::optional<RemoteConfigData> ReadRemoteConfigFile(const std::filesystem::path& file);

}  // namespace Platform
