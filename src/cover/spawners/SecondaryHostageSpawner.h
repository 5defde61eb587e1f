#pragma once
// One secondary hostage of a level: spawned idle where the spawner stands,
// it starts chasing the main hostage when the main hostage runs through the
// run trigger (or at once on a checkpoint restore that saved it running).
#include "cover/spawners/SpawnTrigger.h"
#include "core/events/GameEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"

namespace Game {

class AgentRunnerController;
class CoverPatternController;
class RestoreFromCheckpointEvent;

class SecondaryHostageSpawner final : public Platform::Component {
 public:
  static inline constexpr int kSpawnerIdNotSet = -1;
  static inline constexpr int kRestoreAttempts = 1000;

  // A secondary hostage started running.
  class SecondaryHostageRunStarted final : public GameEvent {
   public:
    explicit SecondaryHostageRunStarted(AgentRunnerController& hostage) : Hostage(&hostage) {}
    AgentRunnerController* Hostage;
  };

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
  [[nodiscard]] AgentRunnerController* SpawnedHostage() const;
  [[nodiscard]] bool Running() const noexcept { return _running; }

  void Start() override;
  void OnDestroy() override;

 private:
  void SpawnHostage();
  void StartRun();
  void OnRestoreFromCheckpoint(const RestoreFromCheckpointEvent& ev);

  Platform::Template _hostagePrefab;
  Platform::Handle<SpawnTrigger> _runTrigger;
  float _initialSpeed = 3;
  float _distanceForEqualSpeed = 4;
  int _spawnerId = kSpawnerIdNotSet;
  Platform::Vector3 _spawnPosition{0, 0, 0};
  Platform::Quaternion _spawnRotation{1, 0, 0, 0};
  Platform::Handle<AgentRunnerController> _hostage;
  Platform::Handle<CoverPatternController> _patternController;
  bool _triggerListening = false;
  bool _restoreListening = false;
  bool _running = false;
};

}  // namespace Game
