/*
 * Registers the loading, gameplay, cover and city scenes in one call; the log level choice goes to
 * the loading scene only.
 */
#include "flow/level/LevelFlowScenes.h"

#include "flow/city/EventSceneController.h"
#include "flow/cover/CoverModeScene.h"
#include "flow/game/GameplayScene.h"
#include "flow/loading/LoadingScene.h"

namespace Game {

void RegisterLevelFlowScenes(bool keepLogLevel) {
  RegisterLoadingScene(keepLogLevel);
  RegisterGameplayScene();
  RegisterCoverModeScene();
  RegisterCityScene();
}

}  // namespace Game
