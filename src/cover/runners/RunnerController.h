#pragma once
// Characters that run a cover level on the navigation mesh: the main and
// secondary hostages and the enemy runners. Only what the level block sets
// lives here so far; steering, falls and path following come with the runners.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {
class Transform;
}

namespace Game {

class RunnerController : public Platform::Component {
 public:
  RunnerController() { SetFrameHooks(0); }

  // The agent and body the template wires; null when it wires none.
  void Setup(Platform::NavMeshAgent* agent, Platform::Rigidbody* body) noexcept {
    _navMeshAgent = agent;
    _rigidbody = body;
  }
  [[nodiscard]] Platform::NavMeshAgent* NavMeshAgent() const { return _navMeshAgent.GetAlive(); }
  [[nodiscard]] Platform::Rigidbody* Rigidbody() const { return _rigidbody.GetAlive(); }
  [[nodiscard]] bool CanFall() const noexcept { return _canFall; }
  void SetCanFall(bool canFall) noexcept { _canFall = canFall; }

  // Begins the run towards `finish`. The run itself is not built yet: this
  // logs an error and leaves the runner standing.
  void StartMoving(Platform::Transform* finish);

 private:
  Platform::Handle<Platform::NavMeshAgent> _navMeshAgent;
  Platform::Handle<Platform::Rigidbody> _rigidbody;
  bool _canFall = true;
};

// A hostage runner; the main hostage of a level is the one its level block names.
class AgentRunnerController final : public RunnerController {};

// An enemy runner, released by a spawner; its chase comes with the enemy runners.
class EnemyRunnerController : public RunnerController {};

}  // namespace Game
