#pragma once
// What the running level knows about itself: its mode, number and world, and
// how far it has got (level started, start animation, round running). The
// object lives for the process; each level scene sets it anew.
#include <cstdint>

#include "core/types/LevelType.h"

namespace Game::DataStorage {

class LevelState final {
 public:
  // Level started; number from the stored current level; world chosen; then
  // LevelStartedEvent.
  void InitLevel();
  void DeInitLevel();
  void InitGame() noexcept { GameStarted = true; }
  void DeInitGame() noexcept { GameStarted = false; }
  void OnLevelStartAnimation() noexcept { LevelStartAnimation = true; }
  // Chooses the world and mode of the level again, then WorldUpdatedEvent.
  void UpdateWorld();

  GameMode Mode = GameMode::AroundTower;
  int32_t LevelNumber = 0;
  bool LevelStarted = false;
  bool GameStarted = false;
  bool LevelStartAnimation = false;
  int32_t CountKillEnemyCameras = 0;
};

}  // namespace Game::DataStorage
