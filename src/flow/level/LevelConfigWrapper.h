#pragma once
// Turns a level number into its LevelType from the levels configuration
// asset, the overridden levels and the stored stage structure. The asset is
// read once, at first use, from "Configs/Levels/" + the remote levels path.
#include <memory>

#include "core/configs/TuningAssets.h"
#include "core/types/LevelType.h"

namespace Game {

class LevelConfigWrapper final {
 public:
  [[nodiscard]] static LevelConfigWrapper& Instance();
  // Analytics asks for level types through this wrapper from now on (the
  // asset is still read only when first asked).
  static void InstallAnalyticsQuery();

  [[nodiscard]] const Configs::LevelsConfig& GetLevelsConfig() const noexcept { return _levelsConfig; }
  // Tutorial entries the remote mask allows, numbered from 1 in array order.
  [[nodiscard]] int GetTutorialPatternsCount() const;
  [[nodiscard]] const TutorialPatternsConfig* GetTutorialLevel(int level) const;
  // Boss levels switched off: Simple. A debug cover level: CoverMode. In
  // event play: CoverMode when the event level's first chunk type is a cover
  // group, else Simple. Then the overridden level's type, the tutorial entry's, else the stage
  // structure's at the level's stage position (CoverMode only while random
  // cover levels are on). `isPrev` asks about the event level just played.
  [[nodiscard]] LevelType GetLevelType(int level, bool isPrev) const;
  // 0-based position of a level in its stage: levels 1..L take 0..L-1.
  [[nodiscard]] static int StagePosition(int level, int levelsOnStage);

  static void ResetForTests();

 private:
  LevelConfigWrapper();
  Configs::LevelsConfig _levelsConfig;
};

}  // namespace Game
