#pragma once
// Pattern configurations: which chunk files a kind of level is built from.
// Records of the levels configuration asset, plus the configurations built at
// run time for remotely overridden levels.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/links/ObjectLink.h"
#include "core/types/LevelType.h"

namespace Game::Configs {
struct BonusLevel;
}

namespace Game {

using ChunkSaveSystem::TextAssetLink;

struct RandomPatternsConfig;
struct EventPatternsConfig;
struct CoverPatternsConfig;
struct AnyOfPatternsConfig;
class TutorialPatternsConfig;

// Picks a level's chunk files from a configuration of each kind (the level
// choice of the chunks). Answers the links in floor order: entry 0 the
// entrance, classic levels end with their roof.
class IPatternsVisitor {
 public:
  virtual ~IPatternsVisitor() = default;
  [[nodiscard]] virtual std::vector<TextAssetLink> Visit(const RandomPatternsConfig& config) = 0;
  [[nodiscard]] virtual std::vector<TextAssetLink> Visit(const TutorialPatternsConfig& config) = 0;
  [[nodiscard]] virtual std::vector<TextAssetLink> Visit(const EventPatternsConfig& config) = 0;
  [[nodiscard]] virtual std::vector<TextAssetLink> Visit(const CoverPatternsConfig& config) = 0;
  [[nodiscard]] virtual std::vector<TextAssetLink> Visit(const AnyOfPatternsConfig& config) = 0;
};

// A configuration describing the chunks of one kind of level.
class PatternsConfig {
 public:
  virtual ~PatternsConfig() = default;
  // Hands itself to the visitor's Visit for its kind.
  [[nodiscard]] virtual std::vector<TextAssetLink> Accept(IPatternsVisitor& visitor) const = 0;

 protected:
  PatternsConfig() = default;
  PatternsConfig(const PatternsConfig&) = default;
  PatternsConfig(PatternsConfig&&) = default;
  PatternsConfig& operator=(const PatternsConfig&) = default;
  PatternsConfig& operator=(PatternsConfig&&) = default;
};

struct RandomPatternsConfig final : PatternsConfig {
  [[nodiscard]] std::vector<TextAssetLink> Accept(IPatternsVisitor& visitor) const override {
    return visitor.Visit(*this);
  }
  std::vector<TextAssetLink> middlePatternsPrefabs, entrances, hostageChunks, heroicTerroristChunks,
      armoredTerroristChunks, cottagesChunks, cottagesHostageChunks, cottagesHeroicChunks, cottagesArmoredChunks;
};

struct PatternsPrefabs {
  std::string name;  // chunk type name
  bool isCover = false;
  std::vector<TextAssetLink> prefabs;
};

struct EventPatternsConfig final : PatternsConfig {
  [[nodiscard]] std::vector<TextAssetLink> Accept(IPatternsVisitor& visitor) const override {
    return visitor.Visit(*this);
  }
  std::vector<PatternsPrefabs> levelPatterns;
  // The prefabs of the first entry named `levelType`; empty (and logged) when none.
  [[nodiscard]] std::vector<TextAssetLink> GetPatterns(const std::string& levelType) const;
  [[nodiscard]] bool IsCover(const std::string& levelType) const;
};

struct CoverPatternsConfig final : PatternsConfig {
  [[nodiscard]] std::vector<TextAssetLink> Accept(IPatternsVisitor& visitor) const override {
    return visitor.Visit(*this);
  }
  std::vector<TextAssetLink> randomLevels;  // each a whole cover level
};

// Any one of a few chunks, repeated; built in code, never stored in the levels configuration.
struct AnyOfPatternsConfig final : PatternsConfig {
  [[nodiscard]] std::vector<TextAssetLink> Accept(IPatternsVisitor& visitor) const override {
    return visitor.Visit(*this);
  }
  std::vector<TextAssetLink> prefabs;
};

class TutorialPatternsConfig final : public PatternsConfig {
 public:
  TutorialPatternsConfig() = default;
  [[nodiscard]] std::vector<TextAssetLink> Accept(IPatternsVisitor& visitor) const override {
    return visitor.Visit(*this);
  }

  // A configuration for an overridden level; the bonus level is looked up by id.
  [[nodiscard]] static std::shared_ptr<TutorialPatternsConfig> CreateInstance(std::vector<TextAssetLink> patternsSequence,
                                                                              LevelType levelType,
                                                                              const std::string& bonusLevel,
                                                                              const std::string& world);
  [[nodiscard]] static std::shared_ptr<TutorialPatternsConfig> CreateInstanceForCoverMode(
      const std::string& coverModeLevelName, const std::string& world);

  [[nodiscard]] const std::vector<TextAssetLink>& PatternsSequence() const noexcept { return _patternsSequence; }
  [[nodiscard]] LevelType GetLevelType() const noexcept { return _levelType; }
  [[nodiscard]] const std::string& World() const noexcept { return _world; }
  [[nodiscard]] const std::shared_ptr<Configs::BonusLevel>& BonusLevel() const noexcept { return _bonusLevel; }
  [[nodiscard]] const TextAssetLink& CoverModeLevelName() const noexcept { return _coverModeLevelName; }

 private:
  friend void from_json(const nlohmann::json& j, TutorialPatternsConfig& c);
  std::vector<TextAssetLink> _patternsSequence;
  LevelType _levelType = LevelType::Simple;
  std::string _world;
  std::shared_ptr<Configs::BonusLevel> _bonusLevel;
  TextAssetLink _coverModeLevelName;
};

void from_json(const nlohmann::json& j, RandomPatternsConfig& c);
void from_json(const nlohmann::json& j, PatternsPrefabs& p);
void from_json(const nlohmann::json& j, EventPatternsConfig& c);
void from_json(const nlohmann::json& j, CoverPatternsConfig& c);
void from_json(const nlohmann::json& j, TutorialPatternsConfig& c);

}  // namespace Game
