#include "core/scene/LevelState.h"

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/LevelEvents.h"

namespace Game::DataStorage {

void LevelState::InitLevel() {
  LevelStarted = true;
  LevelNumber = Var::CurrentLevel();
  CountKillEnemyCameras = 0;
  UpdateWorld();
  GlobalEventDispatcher::Instance().Dispatch(Events::LevelStartedEvent{});
}

void LevelState::DeInitLevel() {
  LevelStartAnimation = false;
  LevelStarted = false;
}

void LevelState::UpdateWorld() {
  GlobalEventDispatcher::Instance().Dispatch(Events::WorldUpdatedEvent{});
}

}  // namespace Game::DataStorage
