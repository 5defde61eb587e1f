#pragma once
// The stored plan of level types of the current stage: a boss level last,
// hard and hostage levels spread over the middle without touching, a few
// cover levels, and the position of the stage's bonus level. Draws use the
// shared random generator and pick among the positions still free, so a
// configuration that asks for more than fits places what fits (logged).
#include <cstdint>
#include <vector>

#include "core/types/LevelType.h"

namespace Game {

class StageStructureManager final {
 public:
  StageStructureManager() = delete;
  // Builds and stores the plan of the stage starting at `currentLevel`, then
  // chooses the bonus position.
  static void RegenerateStageStructure(int32_t currentLevel);
  [[nodiscard]] static std::vector<LevelType> GetCurrentStageStructure();
  // Stores a Simple position between 1 and the plan's length − 2 that offers
  // no weapon booster; the last candidate is never drawn. No candidate keeps
  // the stored position (logged).
  static void GenerateBonusLevelStage();
};

class StageStructureGenerator final {
 public:
  StageStructureGenerator() = delete;
  // A new plan once `level` has reached the stored threshold; the next
  // threshold is the first level of the following stage.
  static void CheckRegenerateStageStructure(int32_t level);
};

}  // namespace Game
