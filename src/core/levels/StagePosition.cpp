/*
 * Maps level numbers to zero-based places in repeating stages of a configured length.
 */
#include "core/levels/StagePosition.h"

#include "core/remote/RemoteConfigWrapper.h"
#include "platform/engine/Log.h"

namespace Game::Stage {

int32_t LevelsOnStage() {
  int32_t l = Configs::RemoteConfigWrapper::LevelsOnStage();
  if (l >= 1) return l;
  Platform::Log::Error("levels_on_stage is {}; a stage of 1 level is used", l);
  return 1;
}

int32_t Position(int32_t level) { return Position(level, LevelsOnStage()); }

int32_t Position(int32_t level, int32_t levelsOnStage) {
  if (levelsOnStage < 1) levelsOnStage = 1;
  // With a stage length of 5, level 7 gives 7 % 5 - 1 = 1, while level 5 gives -1, which wraps to
  // 4.
  int32_t p = level % levelsOnStage - 1;
  return p < 0 ? p + levelsOnStage : p;
}

}  // namespace Game::Stage
