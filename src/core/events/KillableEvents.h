#pragma once
// Bus events of shootable characters beside EnemyDownEvent (HudEvents.h).
#include "core/events/GameEvent.h"
#include "core/types/KillableTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Game {

class IEnemy;

// A hostage was killed.
class HostageDownEvent final : public GameEvent {
 public:
  HostageDownEvent(Platform::Handle<Platform::GameObject> hostage, DamageCause damageCause)
      : Hostage(hostage), Cause(damageCause) {}
  Platform::Handle<Platform::GameObject> Hostage;
  DamageCause Cause;
};

// An enemy took a hit that left it alive. The enemy is valid only during the
// dispatch.
class EnemyDamagedEvent final : public GameEvent {
 public:
  explicit EnemyDamagedEvent(IEnemy& enemy) : Enemy(&enemy) {}
  IEnemy* Enemy;
};

// Cover mode: an enemy runner (Enemy) reached a hostage (the agent it names).
class EnemyReachedAgentEvent final : public GameEvent {
 public:
  explicit EnemyReachedAgentEvent(Platform::Handle<Platform::GameObject> agent,
                                  Platform::Handle<Platform::GameObject> enemy = {})
      : Agent(agent), Enemy(enemy) {}
  Platform::Handle<Platform::GameObject> Agent;
  Platform::Handle<Platform::GameObject> Enemy;
};

}  // namespace Game
