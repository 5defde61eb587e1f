#include "flow/level/LevelSceneLoader.h"

#include <string>

#include "core/reports/CustomExceptionEvent.h"
#include "core/scene/SceneLoader.h"
#include "flow/level/LevelConfigWrapper.h"
#include "flow/stage/StageStructureManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"

namespace Game {

void LevelSceneLoader::LoadLevel(int32_t level, float fade, std::function<void()> onLoaded) {
  // The scene change would be refused anyway; leave the stage plan as it is too.
  if (SceneLoader::IsActive()) {
    Platform::Log::Warning("LevelSceneLoader: level {} asked while a scene change runs; ignored", level);
    return;
  }
  StageStructureGenerator::CheckRegenerateStageStructure(level);
  const bool cover = LevelConfigWrapper::Instance().GetLevelType(level, false) == LevelType::CoverMode;
  const std::string scene = cover ? kCoverScene : kGameplayScene;
  // A fade into a scene that cannot load would only come back to this one and stay.
  if (!Platform::Registry::Instance().FindScene(scene)) {
    Platform::Log::Error("LevelSceneLoader: level {} needs the scene '{}', which does not exist; nothing loads", level,
                         scene);
    Analytics::CustomExceptionEvent::Send("LevelSceneLoader;Scene_not_exists", scene);
    return;
  }
  SceneLoader::Load(scene, fade, std::move(onLoaded));
}

}  // namespace Game
