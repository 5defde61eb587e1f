#pragma once
// Spawn points of enemy runners. The level block sets what a spawn point
// releases; the waves themselves come with the runners.
#include "cover/spawners/SpawnTrigger.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"

namespace Game {

class EnemyRunnerController;

class Spawner : public Platform::Component {
 public:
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

 private:
  Platform::Template _enemyPrefab;
  int _spawnCount = 10;
  float _spawnPeriodSeconds = 0.3f;
  Platform::Handle<SpawnTrigger> _spawnTrigger;
  Platform::Vector2 _enemySpeedRange{3, 4};
  int _spawnEnemiesCount = 1;
  bool _isArmored = false;
};

// Releases armored enemies with the given health.
class SpawnerArmored final : public Spawner {
 public:
  [[nodiscard]] int HealthPoints() const noexcept { return _healthPoints; }
  void SetHealthPoints(int health) noexcept { _healthPoints = health; }

 private:
  int _healthPoints = 1000;
};

// Beside a Spawner: hands its enemies a path towards the finish.
class SpawnerPath final : public Platform::Component {
 public:
  static inline constexpr float kObstacleDisableRadius = 4;  // metres round the spawn point
  SpawnerPath() { SetFrameHooks(0); }
};

}  // namespace Game
