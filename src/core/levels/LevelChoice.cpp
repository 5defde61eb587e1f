/*
 * Passes level queries on to the installed ILevelChoice; while none is installed, each query logs
 * an error and returns an empty result.
 */
#include "core/levels/LevelChoice.h"

#include "core/configs/PatternsConfig.h"
#include "platform/engine/Log.h"

namespace Game {

std::optional<LevelType> LevelChoice::GetLevelType(int32_t level, bool isPrev) {
  if (!_choice) {
    Platform::Log::Error("LevelChoice: no level configuration installed; type of level {} unknown", level);
    // Distinct from every real level type, so the caller has to handle the missing answer.
    return std::nullopt;
  }
  return _choice->GetLevelType(level, isPrev);
}

std::shared_ptr<const TutorialPatternsConfig> LevelChoice::GetTutorialLevel(int32_t level) {
  if (!_choice) {
    Platform::Log::Error("LevelChoice: no level configuration installed; tutorial level {} unknown", level);
    return nullptr;
  }
  return _choice->GetTutorialLevel(level);
}

}  // namespace Game
