#pragma once
// What the booster screen shows of one booster: its kind, icon, display name
// and the content template of its buy menu. One asset per booster under
// "Configs/Boosters", read once per run.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Game {

enum class BoosterType { Shield = 0, Weapon = 1 };

struct BoosterDescription {
  BoosterType Type = BoosterType::Shield;
  std::string Icon;                   // sprite key
  std::string Name;                   // localisation id
  std::string BuyMenuTemplatePrefab;  // template the booster screen instantiates
  // Shields only: how long the bubble stays up after it rises, in seconds.
  float ActiveTimeInSeconds = 0.4f;
};

// "kind" is "shield" or "weapon"; a bad field throws naming it.
void from_json(const nlohmann::json& j, BoosterDescription& d);

// The booster descriptions of the folder, in the loader's order; unreadable
// files are logged and skipped.
[[nodiscard]] std::vector<std::shared_ptr<const BoosterDescription>> LoadBoosterDescriptions(const std::string& folder);

}  // namespace Game
