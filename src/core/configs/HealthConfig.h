#pragma once
// Health of each kind of character by the player's progress ("Configs/HealthConfig").
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "core/types/KillableTypes.h"

namespace Game {

class HealthConfigData {
 public:
  HealthConfigData() = default;
  HealthConfigData(HealthType type, std::vector<int> healthByLevel) : _type(type), _healthByLevel(std::move(healthByLevel)) {}
  [[nodiscard]] HealthType Type() const noexcept { return _type; }
  // The entry at `level`, else the last entry; a row without entries gives 1.
  [[nodiscard]] int GetHealth(int level) const;

 private:
  friend void from_json(const nlohmann::json& j, HealthConfigData& d);
  HealthType _type = HealthType::Simple;
  std::vector<int> _healthByLevel;
};

class HealthConfig {
 public:
  // The first row of that type; none when the configuration lacks it.
  [[nodiscard]] std::optional<HealthConfigData> GetHealthData(HealthType type) const;
  // Thresholds from the remote "health_level_by_level", parsed on first use.
  [[nodiscard]] int GetHealthLevel() const;

 private:
  friend void from_json(const nlohmann::json& j, HealthConfig& c);
  std::vector<HealthConfigData> _data;
  mutable std::optional<std::vector<int>> _levels;
};

void from_json(const nlohmann::json& j, HealthConfigData& d);
void from_json(const nlohmann::json& j, HealthConfig& c);

}  // namespace Game
