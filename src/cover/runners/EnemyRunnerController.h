#pragma once
// Enemy runners released by the spawners: they chase the main hostage by
// steering to where it will shortly be, stand when a hostage is down, run on
// past the finish when one reaches it, crowd round a caught hostage at the
// place the booking gives them, and die into their ragdoll (or leave at once
// when annihilated).
#include "core/events/GameEvent.h"
#include "cover/runners/RunnerController.h"
#include "platform/engine/Routine.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace Platform {
class Animator;
}

namespace Game {

class IEnemy;
class AgentRunnerController;
class CoverPatternController;
class AgentReachedFinish;
class EnemyReachedAgentEvent;
class HostageDownEvent;

class EnemyRunnerController : public RunnerController {
 public:
  static inline constexpr float kDestroyFallDistance = -20;  // height below which a fallen body goes
  static inline constexpr float kDefaultKillDistance = 0.9f;
  static inline constexpr float kCrowdingGiveUpTime = 2;  // seconds
  static inline constexpr float kFirstPathDelayMax = 0.2f;
  static inline constexpr float kRagdollLifetime = 3;

  void SetEnemyComponent(Platform::Component* enemy);
  void SetNavMeshObstacle(Platform::NavMeshObstacle* obstacle) noexcept { _navMeshObstacle = obstacle; }
  [[nodiscard]] virtual IEnemy* Enemy() const;
  [[nodiscard]] Platform::Animator* Animator() const;
  [[nodiscard]] float KillDistance() const noexcept { return _killDistance; }
  void SetKillDistance(float distance) noexcept { _killDistance = distance; }

  virtual void Init(AgentRunnerController* agent, CoverPatternController* coverPatternController, float speed);
  void SetNavMeshPath(const Platform::NavMeshPath& path);
  void SetCrowding(const Platform::Vector3& position, bool drawGun);

  [[nodiscard]] bool Crowding() const noexcept { return _crowding; }
  [[nodiscard]] bool CrowdingFinished() const noexcept { return _crowdingFinished; }
  [[nodiscard]] bool CrowdingDrawGun() const noexcept { return _crowdingDrawGun; }
  [[nodiscard]] bool CanStop() const noexcept { return _canStop; }
  [[nodiscard]] bool CanReachAgent() const noexcept { return _canReachAgent; }
  [[nodiscard]] bool HostageIsDown() const noexcept { return _hostageDown; }
  [[nodiscard]] bool ChaseRunning() const noexcept { return _chaseRunning; }
  [[nodiscard]] AgentRunnerController* ChasedAgent() const;

  void OnDestroy() override;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnNoPath() override;
  void OnPathComplete() override;
  void Fall() override;
  void PhysicsStep() override;
  virtual void TryStartPathfindingCoroutine();

  void StartChase();
  void Glide();
  [[nodiscard]] bool EnemyKilled() const;
  void PlayFinish();
  void Settle(const Platform::Vector3& faceTowards);
  void TurnTowards(const Platform::Vector3& point, float seconds);
  void OnNoPathCommon();
  void OnPathCompleteCommon();

  Platform::Handle<Platform::Component> _enemyComponent;
  IEnemy* _enemy = nullptr;
  Platform::Handle<Platform::NavMeshObstacle> _navMeshObstacle;
  float _killDistance = kDefaultKillDistance;
  Platform::Handle<AgentRunnerController> _agent;
  TransformHandle _agentTransform;
  Platform::Handle<CoverPatternController> _patternController;
  bool _canStop = false;
  bool _canReachAgent = true;
  bool _crowding = false;
  bool _crowdingFinished = false;
  float _crowdingTime = 0;
  bool _crowdingDrawGun = false;
  bool _hostageDown = false;
  bool _chaseRunning = false;
  Platform::Vector3 _moveSpeed{0, 0, 0};

 private:
  Platform::Routine PathUpdate();
  void OnEnemyDown();
  void OnEnemyAnnihilated();
  void RaiseKilled();
  void DeactivateRagdoll();
  void OnAgentReachedFinish(const AgentReachedFinish& ev);
  void OnHostageDown(const HostageDownEvent& ev);
  void OnEnemyReachedAgent(const EnemyReachedAgentEvent& ev);
  void Unsubscribe();

  bool _killedRaised = false;
  bool _busListening = false;
  bool _downListening = false;
  bool _killedListening = false;
  bool _annihilatedListening = false;
  bool _ragdollPending = false;
};

// The ordinary enemy: killed by one hit, mills round a caught hostage.
class EnemySimpleRunnerController final : public EnemyRunnerController {
 public:
  [[nodiscard]] bool Milling() const noexcept { return _milling; }
  void OnDestroy() override;

 protected:
  void OnUpdate() override;
  void OnNoPath() override;
  void OnPathComplete() override;
  void PhysicsStep() override;

 private:
  Platform::Routine Mill();
  bool _milling = false;
  Platform::RoutineId _millRoutine{};
};

// An enemy with large health that slows down for a moment when hit.
class EnemyArmoredRunnerController final : public EnemyRunnerController {
 public:
  void SetSlowdown(float speed, float seconds) noexcept {
    _slowdownSpeed = speed;
    _slowdownTime = seconds;
  }
  using EnemyRunnerController::Init;
  void Init(AgentRunnerController* agent, CoverPatternController* coverPatternController, float speed,
            int healthPoints);
  [[nodiscard]] bool SlowdownEnabled() const noexcept { return _slowdownEnabled; }
  [[nodiscard]] float DefaultSpeed() const noexcept { return _defaultSpeed; }
  void OnDestroy() override;

 protected:
  void OnUpdate() override;
  void TryStartPathfindingCoroutine() override;

 private:
  void OnDamaged();
  float _slowdownSpeed = 1.2f;
  float _slowdownTime = 0.6f;
  float _defaultSpeed = 0;
  float _slowdownTimer = 0;
  bool _slowdownEnabled = false;
  bool _damagedListening = false;
};

// An enemy runner was killed or annihilated; raised once per enemy.
class EnemyKilled final : public GameEvent {
 public:
  explicit EnemyKilled(EnemyRunnerController& enemy) : Enemy(&enemy) {}
  EnemyRunnerController* Enemy;
};

}  // namespace Game
