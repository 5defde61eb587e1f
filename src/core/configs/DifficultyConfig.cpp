/*
 * Builds two lose-rate tables from remote JSON on first use and looks rates up in them by speed
 * bin. Data fills the shared slot, grouping records by weapon family and sorting each list; the
 * percent getters then pass the weapon's and the pistol's lists to BinLookup. GetLoseRate and
 * GetEventLoseRate turn that percent into a capped fraction.
 */
#include "core/configs/DifficultyConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/configs/JsonHelper.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "platform/engine/Log.h"
#include "core/reports/CustomExceptionEvent.h"

namespace Game::Configs {

namespace {
struct DifficultyData {
  int level = 0;
  std::string gun_type;
  float speed_bin = 0;
  float LR = 0;
  int events = 0;
};
void from_json(const nlohmann::json& j, DifficultyData& d) {
  d.gun_type = j.at("gun_type").get<std::string>();  // required in every record
  JsonOptional(j, "level", d.level);
  JsonOptional(j, "speed_bin", d.speed_bin);
  JsonOptional(j, "LR", d.LR);
  JsonOptional(j, "events", d.events);
}

using Points = std::vector<DifficultyConfig::SingleDifficultyPoint>;

// Stable, so records of one bin keep their table order: the same lists as
// sorting after every record, in one pass instead of one per record.
void SortByBin(Points& list) {
  // FirstAtOrAbove takes the first hit, so it relies on this ascending order.
  std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.SpeedBin < b.SpeedBin; });
}

bool Approximately(float a, float b) {
  // The tolerance is relative, about 0.00001 at a bin of 10; the tiny floor keeps it above zero,
  // so two zeros still compare equal.
  float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
  return std::abs(a - b) < tolerance;
}

size_t FirstAtOrAbove(const Points& list, float speed) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].SpeedBin >= speed || Approximately(list[i].SpeedBin, speed)) return i;
  return list.size();
}

// Walks down from the matching bin in both lists at once, trying the weapon's list before the
// pistol's at each step. With own bins 1, 2 and pistol bins 1, 2, 3, speed 3 gives i = 2 and j =
// 2: own has no index 2, so the pistol's bin 3 answers. Speed 5 gives i = 2 and j = 3; both miss,
// and k = -1 reaches own bin 2.
float BinLookup(const Points& own, const Points& pistol, float speed) {
  auto i = static_cast<long>(FirstAtOrAbove(own, speed));
  auto j = static_cast<long>(FirstAtOrAbove(pistol, speed));
  for (long k = 0;; --k) {
    if (i + k >= 0 && i + k < static_cast<long>(own.size())) return own[static_cast<size_t>(i + k)].LoseRate;
    if (j + k >= 0 && j + k < static_cast<long>(pistol.size())) return pistol[static_cast<size_t>(j + k)].LoseRate;
    // Reached only when both lists are empty, since a non-empty one yields an entry by k = -1.
    if (i + k - 1 < 0 && j + k - 1 < 0) return 0.5f;
  }
}

const Points& Find(const std::map<GunType, Points>& m, GunType t) {
  static const Points kEmpty;
  auto it = m.find(t);
  return it == m.end() ? kEmpty : it->second;
}

std::vector<DifficultyData> Parse(const std::string& text) {
  try {
    return JsonHelper::FromJson<DifficultyData>(text);
  } catch (const std::exception& e) {
    Platform::Log::Error("DifficultyConfig: {}", e.what());
    Analytics::CustomExceptionEvent::Send("DifficultyConfig;JSON_Parsing", e.what());
    // A table that fails to parse counts as empty, and the other one can still load.
    return {};
  }
}

std::unique_ptr<DifficultyConfig::Tables>& Slot() {
  static std::unique_ptr<DifficultyConfig::Tables> slot;
  return slot;
}
}  // namespace

DifficultyConfig::Tables& DifficultyConfig::Data() {
  auto& slot = Slot();
  if (slot) return *slot;
  slot = std::make_unique<Tables>();
  // Unknown family names land in the pistol list, and so in the fallback.
  for (const DifficultyData& d : Parse(RemoteConfigWrapper::PredefinedLevelsLoseRates()))
    slot->structured[d.level][GetGunTypeFromString(d.gun_type)].push_back({d.speed_bin, d.LR});
  for (const DifficultyData& d : Parse(RemoteConfigWrapper::RandomLevelsLoseRates()))
    slot->random[GetGunTypeFromString(d.gun_type)].push_back({d.speed_bin, d.LR});
  for (auto& [level, families] : slot->structured)
    for (auto& [gun, list] : families) SortByBin(list);
  for (auto& [gun, list] : slot->random) SortByBin(list);
  return *slot;
}

void DifficultyConfig::ResetForTests() { Slot().reset(); }

GunType DifficultyConfig::GetGunTypeFromString(const std::string& gunTypeString) {
  std::string lower;
  for (unsigned char c : gunTypeString) lower += static_cast<char>(std::tolower(c));
  return GunTypeFromName(lower).value_or(GunType::Pistol);
}

float DifficultyConfig::GetPredefinedLevelLoseRate(int level, GunType gunType, float currentSpeed) {
  const Tables& t = Data();
  auto it = t.structured.find(level);
  static const std::map<GunType, Points> kNone;
  const auto& families = it == t.structured.end() ? kNone : it->second;
  // The fallback is this level's own pistol list, not the random table.
  return BinLookup(Find(families, gunType), Find(families, GunType::Pistol), currentSpeed);
}

float DifficultyConfig::GetRandomLevelLoseRate(GunType gunType, float currentSpeed) {
  const Tables& t = Data();
  return BinLookup(Find(t.random, gunType), Find(t.random, GunType::Pistol), currentSpeed);
}

float DifficultyConfig::GetLoseRate(int level, GunType gunType, float currentSpeed) {
  // Any record for the level selects the predefined table, even if the weapon has none there.
  float percent = Data().structured.contains(level) ? GetPredefinedLevelLoseRate(level, gunType, currentSpeed)
                                                    : GetRandomLevelLoseRate(gunType, currentSpeed);
  // 35 percent becomes 0.35, and 140 is capped to 1.
  return std::min(percent / 100.0f, 1.0f);
}

float DifficultyConfig::GetEventLoseRate(GunType gunType, float currentSpeed) {
  return std::min(GetRandomLevelLoseRate(gunType, currentSpeed) / 100.0f, 1.0f);
}

}  // namespace Game::Configs
