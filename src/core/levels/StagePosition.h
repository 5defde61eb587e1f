#pragma once
// Levels are grouped into stages of "levels_on_stage" consecutive numbers;
// the stage plan and the bonus level are indexed by a level's position in
// its stage.
#include <cstdint>

namespace Game::Stage {

// The remote stage length; below 1 it counts as 1, with a log line.
[[nodiscard]] int32_t LevelsOnStage();
// Position of `level` within its stage, 0 … LevelsOnStage() − 1: level 1 is
// position 0 and the last level of a stage takes the last position.
[[nodiscard]] int32_t Position(int32_t level);
[[nodiscard]] int32_t Position(int32_t level, int32_t levelsOnStage);

}  // namespace Game::Stage
