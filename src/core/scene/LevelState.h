#pragma once
// What the running level knows about itself: its mode, number and world, and
// how far it has got (level started, start animation, round running). The
// object lives for the process; each level scene sets it anew.
#include <cstdint>
#include <memory>

#include "core/settings/WorldsSettings.h"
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
  // Chooses the world and mode of the level again from its level type (a
  // cover world for cover levels), or during a live-event level from the
  // event's type (EventWorldQuery.h), then WorldUpdatedEvent. Without an
  // installed level choice or event query, world and mode stay as they are,
  // with a log line.
  void UpdateWorld();

  // The current world; set only by UpdateWorld. None before the first level.
  [[nodiscard]] const std::shared_ptr<const ::Game::Configs::WorldsConfig::WorldInfo>& World() const noexcept {
    return _world;
  }

  GameMode Mode = GameMode::AroundTower;
  int32_t LevelNumber = 0;
  bool LevelStarted = false;
  bool GameStarted = false;
  bool LevelStartAnimation = false;
  int32_t CountKillEnemyCameras = 0;

 private:
  std::shared_ptr<const ::Game::Configs::WorldsConfig::WorldInfo> _world;
};

}  // namespace Game::DataStorage
