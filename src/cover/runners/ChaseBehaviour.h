#pragma once
// Added to a secondary hostage when its run starts: it heads for the main
// hostage, re-aimed every 0.2 s, and takes on the main hostage's speed once
// within the stop distance (and keeps it after).
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Game {

class RunnerController;
class AgentRunnerController;

class ChaseBehaviour final : public Platform::Component {
 public:
  static inline constexpr float kObstacleAvoidanceRadius = 0.5f;
  static inline constexpr float kPathUpdatePeriod = 0.2f;  // seconds

  ChaseBehaviour() { SetFrameHooks(kUpdate); }

  void Init(AgentRunnerController* target, float speed, float distance);
  [[nodiscard]] float ChaseSpeed() const noexcept { return _chaseSpeed; }

  void Awake() override;
  void Update() override;

 private:
  Platform::Routine FollowTarget();

  Platform::Handle<RunnerController> _controller;
  Platform::Handle<AgentRunnerController> _hostageToChase;
  float _chaseSpeed = 0;
  float _distanceToStopChasing = 0;
  float _sqrDistanceToStopChasing = 0;
};

}  // namespace Game
