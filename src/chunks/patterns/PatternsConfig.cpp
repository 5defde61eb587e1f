/*
 * Fills the pattern configurations from JSON and answers lookups on them. The from_json overloads
 * read through Opt, so a partial document keeps the defaults, while TutorialPatternsConfig can
 * also be built in code through its two factories. Bonus levels are stored resolved, fetched by
 * name from the shared BonusLevelsConfig.
 */
#include "chunks/patterns/PatternsConfig.h"

#include <nlohmann/json.hpp>

#include "core/configs/BonusLevelsConfig.h"
#include "platform/engine/Log.h"

namespace Game {

namespace {
// A missing key or a null leaves `out` as it was, so callers set the default first. A value that
// cannot be converted still throws from get.
template <typename T>
void Opt(const nlohmann::json& j, const char* name, T& out) {
  if (auto it = j.find(name); it != j.end() && !it->is_null()) out = it->get<T>();
}
}  // namespace

// The first entry with the name wins. An unknown type is logged and gives the same empty list as a
// type without prefabs.
std::vector<TextAssetLink> EventPatternsConfig::GetPatterns(const std::string& levelType) const {
  for (const auto& p : levelPatterns)
    if (p.name == levelType) return p.prefabs;
  Platform::Log::Error("EventPatternsConfig: not found patterns for type {}", levelType);
  return {};
}

// False means either a known type that is no cover or an unknown one; only the log tells them
// apart.
bool EventPatternsConfig::IsCover(const std::string& levelType) const {
  for (const auto& p : levelPatterns)
    if (p.name == levelType) return p.isCover;
  Platform::Log::Error("EventPatternsConfig: not found patterns for type {}", levelType);
  return false;
}

std::shared_ptr<TutorialPatternsConfig> TutorialPatternsConfig::CreateInstance(std::vector<TextAssetLink> patternsSequence,
                                                                               LevelType levelType,
                                                                               const std::string& bonusLevel,
                                                                               const std::string& world) {
  auto c = std::make_shared<TutorialPatternsConfig>();
  c->_patternsSequence = std::move(patternsSequence);
  c->_levelType = levelType;
  c->_world = world;
  c->_bonusLevel = Configs::BonusLevelsConfig::Instance().GetBonusLevel(bonusLevel);
  return c;
}

// Sets no pattern sequence or bonus level; both keep their defaults.
std::shared_ptr<TutorialPatternsConfig> TutorialPatternsConfig::CreateInstanceForCoverMode(
    const std::string& coverModeLevelName, const std::string& world) {
  auto c = std::make_shared<TutorialPatternsConfig>();
  c->_levelType = LevelType::CoverMode;
  c->_world = world;
  c->_coverModeLevelName = TextAssetLink(coverModeLevelName);
  return c;
}

void from_json(const nlohmann::json& j, RandomPatternsConfig& c) {
  Opt(j, "middlePatternsPrefabs", c.middlePatternsPrefabs);
  Opt(j, "entrances", c.entrances);
  Opt(j, "hostageChunks", c.hostageChunks);
  Opt(j, "heroicTerroristChunks", c.heroicTerroristChunks);
  Opt(j, "armoredTerroristChunks", c.armoredTerroristChunks);
  Opt(j, "cottagesChunks", c.cottagesChunks);
  Opt(j, "cottagesHostageChunks", c.cottagesHostageChunks);
  Opt(j, "cottagesHeroicChunks", c.cottagesHeroicChunks);
  Opt(j, "cottagesArmoredChunks", c.cottagesArmoredChunks);
}

void from_json(const nlohmann::json& j, PatternsPrefabs& p) {
  Opt(j, "name", p.name);
  Opt(j, "isCover", p.isCover);
  Opt(j, "prefabs", p.prefabs);
}

void from_json(const nlohmann::json& j, EventPatternsConfig& c) { Opt(j, "levelPatterns", c.levelPatterns); }
void from_json(const nlohmann::json& j, CoverPatternsConfig& c) { Opt(j, "randomLevels", c.randomLevels); }

void from_json(const nlohmann::json& j, TutorialPatternsConfig& c) {
  Opt(j, "patternsSequence", c._patternsSequence);
  int type = static_cast<int>(LevelType::Simple);
  Opt(j, "levelType", type);
  // Checked while still an int, since casting an unknown number could give a LevelType with no
  // enumerator. With -1, or one more than CoverMode, the error is logged and 0 is used.
  if (type < 0 || type > static_cast<int>(LevelType::CoverMode)) {
    Platform::Log::Error("tutorial level: level type {} is unknown; using Simple", type);
    type = 0;
  }
  c._levelType = static_cast<LevelType>(type);
  Opt(j, "world", c._world);
  Opt(j, "coverModeLevelName", c._coverModeLevelName);
  std::string bonus;
  Opt(j, "bonusLevel", bonus);
  if (!bonus.empty()) c._bonusLevel = Configs::BonusLevelsConfig::Instance().GetBonusLevel(bonus);
}

}  // namespace Game
