#pragma once
// Chooses a level's chunk files from its pattern configuration. Choices
// survive a restart of the same level through preferences keys, random picks
// go through shuffle baskets that live for the process, and stored indices
// refer to the filtered pools. A pool that is empty when a chunk must come
// from it (every chunk ignored, an unknown event chunk type, a world without
// roofs) makes the visit answer an empty list, with an error naming the pool.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chunks/patterns/PatternBasket.h"
#include "core/configs/PatternsConfig.h"
#include "core/types/LevelType.h"

namespace ChunkSaveSystem {

class GetPrefabsListVisitor final : public Game::IPatternsVisitor {
 public:
  // The chunk type names of the current event level, in play order.
  using EventChunkTypesQuery = std::function<std::vector<std::string>()>;
  // Installed by the live events at start-up; without it event levels have no floors (logged).
  static void InstallEventChunkTypes(EventChunkTypesQuery query);

  // Cover generation: a simple level at pattern level 0.
  GetPrefabsListVisitor() = default;
  // randomPatternLevel: the level number past the tutorial levels, not below 0.
  // fallback: the random configuration whose middles replace missing chunks of fixed levels.
  GetPrefabsListVisitor(Game::LevelType randomLevelType, int randomPatternLevel,
                        std::shared_ptr<const Game::RandomPatternsConfig> fallback = nullptr);

  [[nodiscard]] std::vector<TextAssetLink> Visit(const Game::RandomPatternsConfig& config) override;
  [[nodiscard]] std::vector<TextAssetLink> Visit(const Game::TutorialPatternsConfig& config) override;
  [[nodiscard]] std::vector<TextAssetLink> Visit(const Game::EventPatternsConfig& config) override;
  [[nodiscard]] std::vector<TextAssetLink> Visit(const Game::CoverPatternsConfig& config) override;
  [[nodiscard]] std::vector<TextAssetLink> Visit(const Game::AnyOfPatternsConfig& config) override;

  // Whether a chunk may enter a pool: not ignored, and while boss levels are
  // off, hostage chunks ("_hstg_") only on every n-th level.
  [[nodiscard]] bool CanAddPattern(const TextAssetLink& pattern) const;

  // The process-long baskets; tests start from empty ones.
  static void ResetBaskets();

 private:
  [[nodiscard]] std::vector<TextAssetLink> Filtered(const std::vector<TextAssetLink>& pool) const;
  [[nodiscard]] std::vector<TextAssetLink> GenerateBossOrHardLevel(const Game::RandomPatternsConfig& config);

  Game::LevelType _randomLevelType = Game::LevelType::Simple;
  int _randomPatternLevel = 0;
  std::shared_ptr<const Game::RandomPatternsConfig> _fallback;

  static PatternBasket _commonBasket;
  static PatternBasket _coverBasket;
  static EventChunkTypesQuery _eventChunkTypes;
};

}  // namespace ChunkSaveSystem
