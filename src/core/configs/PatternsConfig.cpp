/*
 * Fills the pattern configurations from JSON and builds the ones used for overridden levels. The
 * readers go through JsonOptional, so an absent or null member leaves the field at its current
 * value, while a member of the wrong type throws. Tutorial configurations also resolve their bonus
 * level here, through BonusLevelsConfig, which may load that remote table on first use.
 */
#include "core/configs/PatternsConfig.h"

#include <nlohmann/json.hpp>

#include "core/configs/JsonHelper.h"

#include "core/configs/BonusLevelsConfig.h"
#include "platform/engine/Log.h"

namespace Game {

namespace {
}  // namespace

std::vector<TextAssetLink> EventPatternsConfig::GetPatterns(const std::string& levelType) const {
  for (const auto& p : levelPatterns)
    if (p.name == levelType) return p.prefabs;
  Platform::Log::Error("EventPatternsConfig: not found patterns for type {}", levelType);
  return {};
}

// An unknown name answers false, the same as an entry that is not a cover; only the logged error
// tells them apart.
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
  // Null when the id is empty or matches no record. Otherwise the object is shared with the table,
  // not copied, so changes made by ApplyBonusLevel show here too.
  c->_bonusLevel = Configs::BonusLevelsConfig::Instance().GetBonusLevel(bonusLevel);
  return c;
}

std::shared_ptr<TutorialPatternsConfig> TutorialPatternsConfig::CreateInstanceForCoverMode(
    const std::string& coverModeLevelName, const std::string& world) {
  auto c = std::make_shared<TutorialPatternsConfig>();
  c->_levelType = LevelType::CoverMode;
  c->_world = world;
  // Expects the full asset path, as OverriddenLevelsConfig passes it. The pattern sequence stays
  // empty and the bonus level null for this kind.
  c->_coverModeLevelName = TextAssetLink(coverModeLevelName);
  return c;
}

void from_json(const nlohmann::json& j, RandomPatternsConfig& c) {
  JsonOptional(j, "middlePatternsPrefabs", c.middlePatternsPrefabs);
  JsonOptional(j, "entrances", c.entrances);
  JsonOptional(j, "hostageChunks", c.hostageChunks);
  JsonOptional(j, "heroicTerroristChunks", c.heroicTerroristChunks);
  JsonOptional(j, "armoredTerroristChunks", c.armoredTerroristChunks);
  JsonOptional(j, "cottagesChunks", c.cottagesChunks);
  JsonOptional(j, "cottagesHostageChunks", c.cottagesHostageChunks);
  JsonOptional(j, "cottagesHeroicChunks", c.cottagesHeroicChunks);
  JsonOptional(j, "cottagesArmoredChunks", c.cottagesArmoredChunks);
}

void from_json(const nlohmann::json& j, PatternsPrefabs& p) {
  JsonOptional(j, "name", p.name);
  JsonOptional(j, "isCover", p.isCover);
  JsonOptional(j, "prefabs", p.prefabs);
}

void from_json(const nlohmann::json& j, EventPatternsConfig& c) { JsonOptional(j, "levelPatterns", c.levelPatterns); }
void from_json(const nlohmann::json& j, CoverPatternsConfig& c) { JsonOptional(j, "randomLevels", c.randomLevels); }

void from_json(const nlohmann::json& j, TutorialPatternsConfig& c) {
  JsonOptional(j, "patternsSequence", c._patternsSequence);
  // Read as a plain int so that the range can be checked before the cast; the starting value makes
  // a record without "levelType" a Simple level.
  int type = static_cast<int>(LevelType::Simple);
  JsonOptional(j, "levelType", type);
  // CoverMode serves as the upper bound, so an enumerator placed after it would be refused here
  // until this check is changed. An unknown number costs the record its type only, not the whole
  // configuration.
  if (type < 0 || type > static_cast<int>(LevelType::CoverMode)) {
    Platform::Log::Error("tutorial level: level type {} is unknown; using Simple", type);
    type = 0;
  }
  c._levelType = static_cast<LevelType>(type);
  JsonOptional(j, "world", c._world);
  JsonOptional(j, "coverModeLevelName", c._coverModeLevelName);
  std::string bonus;
  JsonOptional(j, "bonusLevel", bonus);
  if (!bonus.empty()) c._bonusLevel = Configs::BonusLevelsConfig::Instance().GetBonusLevel(bonus);
}

}  // namespace Game
