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

}  // namespace Game
