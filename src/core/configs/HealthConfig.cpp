/*
 * Maps a player's progress to a character's health. Parsing fills the rows, GetHealthData copies
 * out the row of one type, and that row's GetHealth turns a level index into a number.
 * GetHealthLevel derives such an index separately, by counting through remote thresholds against
 * Var::CurrentLevel().
 */
#include "core/configs/HealthConfig.h"

#include <nlohmann/json.hpp>

#include "core/data/PrefsCodec.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"

namespace Game {

int HealthConfigData::GetHealth(int level) const {
  if (_healthByLevel.empty()) return 1;
  if (level >= 0 && static_cast<size_t>(level) < _healthByLevel.size()) return _healthByLevel[static_cast<size_t>(level)];
  return _healthByLevel.back();
}

std::optional<HealthConfigData> HealthConfig::GetHealthData(HealthType type) const {
  for (const auto& d : _data)
    if (d.Type() == type) return d;
  return std::nullopt;
}

int HealthConfig::GetHealthLevel() const {
  // The parsed list is kept in this object, so a remote value that changes later is not picked up
  // by it.
  if (!_levels)
    _levels = Prefs::ParseIntList(Configs::RemoteConfigWrapper::HealthLevelByLevel(), Prefs::EmptyEntries::Damaged,
                                  "health_level_by_level");
  int current = Var::CurrentLevel();
  int result = 0;
  // The last threshold reached wins, which expects an ascending list: with 5, 10, 20 and current
  // level 12 the result is 2, and below 5 it is 0.
  for (size_t i = 0; i < _levels->size(); ++i)
    if ((*_levels)[i] <= current) result = static_cast<int>(i) + 1;
  return result;
}

void from_json(const nlohmann::json& j, HealthConfigData& d) {
  int type = Platform::Json::GetInteger<int>(j.at("type"), "type");
  // Checked before the cast, so that no number outside 0 to 7 becomes a HealthType.
  if (type < 0 || type > 7) throw nlohmann::json::other_error::create(501, "unknown health type " + std::to_string(type), &j);
  d._type = static_cast<HealthType>(type);
  d._healthByLevel.clear();
  if (auto levels = j.find("healthByLevel"); levels != j.end()) {
    if (!levels->is_array()) throw nlohmann::json::type_error::create(302, "'healthByLevel' must be a list", &j);
    for (const auto& health : *levels) d._healthByLevel.push_back(Platform::Json::GetInteger<int>(health, "healthByLevel"));
  }
}

void from_json(const nlohmann::json& j, HealthConfig& c) { c._data = j.at("data").get<std::vector<HealthConfigData>>(); }

}  // namespace Game
