#pragma once
// Spawn points of enemy runners. A spawner waits for the main hostage to run
// through its trigger, then releases its waves at a fixed period, each enemy
// with a random speed, until the level is decided.
#include "core/events/HandlerList.h"
#include "cover/spawners/SpawnTrigger.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scenes.h"
#include "platform/navigation/NavMeshPath.h"

namespace Game {

class EnemyRunnerController;
class AgentRunnerController;
class CoverPatternController;
class EnemyReachedAgentEvent;
class HostageDownEvent;
class AgentReachedFinish;

class Spawner : public Platform::Component {
 public:
  static inline constexpr const char* kCockroachSkin = "cockroach_motion";
  // Live enemies above which a throttled level releases fewer waves.
  static inline constexpr int kThrottleFew = 30, kThrottleFewer = 50;

  Spawner() { SetFrameHooks(0); }

  [[nodiscard]] const Platform::Template& EnemyPrefab() const noexcept { return _enemyPrefab; }
  void SetEnemyPrefab(Platform::Template prefab) { _enemyPrefab = std::move(prefab); }
  [[nodiscard]] int SpawnCount() const noexcept { return _spawnCount; }  // waves
  void SetSpawnCount(int count) noexcept { _spawnCount = count; }
  [[nodiscard]] float SpawnPeriodSeconds() const noexcept { return _spawnPeriodSeconds; }
  void SetSpawnPeriodSeconds(float seconds) noexcept { _spawnPeriodSeconds = seconds; }
  [[nodiscard]] SpawnTrigger* Trigger() const { return _spawnTrigger.GetAlive(); }
  void SetTrigger(SpawnTrigger* trigger) noexcept { _spawnTrigger = trigger; }
  // (minimum, maximum) agent speed of the enemies, m/s.
  [[nodiscard]] const Platform::Vector2& EnemySpeedRange() const noexcept { return _enemySpeedRange; }
  void SetEnemySpeedRange(const Platform::Vector2& range) noexcept { _enemySpeedRange = range; }
  [[nodiscard]] int SpawnEnemiesCount() const noexcept { return _spawnEnemiesCount; }  // per wave
  void SetSpawnEnemiesCount(int count) noexcept { _spawnEnemiesCount = count; }
  void SetupSpawnCount(int spawnCount, int spawnEnemiesCount) noexcept {
    _spawnCount = spawnCount;
    _spawnEnemiesCount = spawnEnemiesCount;
  }
  [[nodiscard]] bool IsArmored() const noexcept { return _isArmored; }
  void SetIsArmored(bool armored) noexcept { _isArmored = armored; }
  [[nodiscard]] const Platform::Vector3& SpawnPosition() const noexcept { return _spawnPosition; }
  [[nodiscard]] bool CanSpawn() const noexcept { return _canSpawn; }
  // Raised for each new enemy before the bus hears of it.
  [[nodiscard]] HandlerList<EnemyRunnerController&>& OnSpawn() noexcept { return _onSpawn; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  [[nodiscard]] virtual Platform::Template GetEnemyPrefab() const;
  virtual EnemyRunnerController* InitEnemyRunnerController(Platform::GameObject& enemyGO);
  [[nodiscard]] float DrawSpeed() const;

  Platform::Handle<AgentRunnerController> _agent;
  Platform::Handle<CoverPatternController> _patternController;

 private:
  void OnSpawnTriggerEntered();
  Platform::Routine Waves();
  void SpawnEnemy();
  void OnEnemyReachedAgent(const EnemyReachedAgentEvent& ev);
  void OnHostageDown(const HostageDownEvent& ev);
  void OnAgentReachedFinish(const AgentReachedFinish& ev);

  Platform::Template _enemyPrefab;
  int _spawnCount = 10;
  float _spawnPeriodSeconds = 0.3f;
  Platform::Handle<SpawnTrigger> _spawnTrigger;
  Platform::Vector2 _enemySpeedRange{3, 4};
  int _spawnEnemiesCount = 1;
  bool _isArmored = false;
  HandlerList<EnemyRunnerController&> _onSpawn;
  Platform::Vector3 _spawnPosition{0, 0, 0};
  Platform::Quaternion _spawnRotation{1, 0, 0, 0};
  bool _canSpawn = true;
  bool _triggerListening = false;
  bool _reachListening = false, _downListening = false, _finishListening = false;
};

// Releases armored enemies with the given health.
class SpawnerArmored final : public Spawner {
 public:
  [[nodiscard]] int HealthPoints() const noexcept { return _healthPoints; }
  void SetHealthPoints(int health) noexcept { _healthPoints = health; }

 protected:
  [[nodiscard]] Platform::Template GetEnemyPrefab() const override { return EnemyPrefab(); }
  EnemyRunnerController* InitEnemyRunnerController(Platform::GameObject& enemyGO) override;

 private:
  int _healthPoints = 1000;
};

// Beside a Spawner: frees the spawn point of obstacles and hands its enemies
// a path towards the finish, planned once a frame after the start.
class SpawnerPath final : public Platform::Component {
 public:
  static inline constexpr float kObstacleDisableRadius = 4;  // metres round the spawn point
  static inline constexpr float kSpawnSampleDistance = 1, kFinishSampleDistance = 2;
  SpawnerPath() { SetFrameHooks(0); }

  // None until planned, and none when either end has no mesh near it: its
  // enemies then chase without one.
  [[nodiscard]] const Platform::NavMeshPath* Path() const noexcept { return _hasPath ? &_path : nullptr; }

  void Start() override;
  void OnDestroy() override;

 private:
  Platform::Routine Plan();
  void OnSpawn(EnemyRunnerController& enemy);

  Platform::Handle<Spawner> _spawner;
  Platform::Handle<CoverPatternController> _patternController;
  Platform::NavMeshPath _path;
  bool _hasPath = false;
};

}  // namespace Game
