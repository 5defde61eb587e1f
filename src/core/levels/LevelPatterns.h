#pragma once
// The pattern configuration a level is built from: a fixed (tutorial,
// overridden or debug) level, the random configuration, or the event one.
#include <memory>
#include <variant>

#include "core/configs/PatternsConfig.h"

namespace Game {

using LevelPatterns = std::variant<std::shared_ptr<const TutorialPatternsConfig>,
                                   std::shared_ptr<const RandomPatternsConfig>,
                                   std::shared_ptr<const EventPatternsConfig>>;

// The level's chunk links through the visitor; none for an empty configuration.
[[nodiscard]] inline std::vector<TextAssetLink> Accept(const LevelPatterns& patterns, IPatternsVisitor& visitor) {
  return std::visit(
      [&visitor](const auto& config) { return config ? config->Accept(visitor) : std::vector<TextAssetLink>{}; },
      patterns);
}

}  // namespace Game
