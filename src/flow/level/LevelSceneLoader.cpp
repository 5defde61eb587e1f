#include "flow/level/LevelSceneLoader.h"

#include "core/scene/SceneLoader.h"
#include "flow/level/LevelConfigWrapper.h"
#include "flow/stage/StageStructureManager.h"

namespace Game {

void LevelSceneLoader::LoadLevel(int32_t level, float fade, std::function<void()> onLoaded) {
  StageStructureGenerator::CheckRegenerateStageStructure(level);
  const bool cover = LevelConfigWrapper::Instance().GetLevelType(level, false) == LevelType::CoverMode;
  SceneLoader::Load(cover ? kCoverScene : kGameplayScene, fade, std::move(onLoaded));
}

}  // namespace Game
