#include "flow/level/LevelSceneLoader.h"

#include "core/scene/SceneLoader.h"
#include "flow/level/LevelConfigWrapper.h"
#include "flow/stage/StageStructureManager.h"
#include "platform/engine/Log.h"

namespace Game {

void LevelSceneLoader::LoadLevel(int32_t level, float fade, std::function<void()> onLoaded) {
  // The scene change would be refused anyway; leave the stage plan as it is too.
  if (SceneLoader::IsActive()) {
    Platform::Log::Warning("LevelSceneLoader: level {} asked while a scene change runs; ignored", level);
    return;
  }
  StageStructureGenerator::CheckRegenerateStageStructure(level);
  const bool cover = LevelConfigWrapper::Instance().GetLevelType(level, false) == LevelType::CoverMode;
  SceneLoader::Load(cover ? kCoverScene : kGameplayScene, fade, std::move(onLoaded));
}

}  // namespace Game
