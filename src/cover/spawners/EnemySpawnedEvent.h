#pragma once
// An enemy runner left a spawner. The enemy is valid only during the dispatch.
#include "core/events/GameEvent.h"

namespace Game {

class EnemyRunnerController;

class EnemySpawnedEvent final : public GameEvent {
 public:
  explicit EnemySpawnedEvent(EnemyRunnerController& enemy) : Enemy(&enemy) {}
  EnemyRunnerController* Enemy;
};

}  // namespace Game
