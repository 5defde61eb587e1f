#pragma once
// One secondary hostage of a level: what it spawns and when it starts
// running. The run itself comes with the hostage runners.
#include "cover/spawners/SpawnTrigger.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"

namespace Game {

class SecondaryHostageSpawner final : public Platform::Component {
 public:
  static inline constexpr int kSpawnerIdNotSet = -1;

  SecondaryHostageSpawner() { SetFrameHooks(0); }

  [[nodiscard]] const Platform::Template& HostagePrefab() const noexcept { return _hostagePrefab; }
  void SetHostagePrefab(Platform::Template prefab) { _hostagePrefab = std::move(prefab); }
  [[nodiscard]] SpawnTrigger* Trigger() const { return _runTrigger.GetAlive(); }
  void SetTrigger(SpawnTrigger* trigger) noexcept { _runTrigger = trigger; }
  [[nodiscard]] float InitialSpeed() const noexcept { return _initialSpeed; }  // m/s while catching up
  void SetInitialSpeed(float speed) noexcept { _initialSpeed = speed; }
  [[nodiscard]] float DistanceForEqualSpeed() const noexcept { return _distanceForEqualSpeed; }
  void SetDistanceForEqualSpeed(float distance) noexcept { _distanceForEqualSpeed = distance; }
  // Saved with a checkpoint; chunk files carry an unset id as 65535.
  [[nodiscard]] int SpawnerId() const noexcept { return _spawnerId; }
  void SetSpawnerId(int id) noexcept { _spawnerId = id; }

 private:
  Platform::Template _hostagePrefab;
  Platform::Handle<SpawnTrigger> _runTrigger;
  float _initialSpeed = 3;
  float _distanceForEqualSpeed = 4;
  int _spawnerId = kSpawnerIdNotSet;
};

}  // namespace Game
