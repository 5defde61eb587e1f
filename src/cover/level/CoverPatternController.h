#pragma once
// Root of a cover level: the main hostage, the finish, the camera template
// and the glass distance, the level camera and its path animator, the
// checkpoints, the kill counts and the running hostages.
//
// The level block adds this component first and configures the rest of the
// level afterwards, and the component gathers the level's parts as it wakes
// (when added): its lists and counts hold what the object templates carry,
// while the values the block sets arrive through the setters.
#include <memory>
#include <string>
#include <vector>

#include "core/contracts/IActivatedElement.h"
#include "core/events/HudEvents.h"
#include "services/analytics/ILoggablePattern.h"

#include "core/scene/TransformHandle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"

namespace Platform {
class VirtualCamera;
}

namespace Game {

class AgentRunnerController;
class CamrigPathAnimator;
class CoverModeCheckpoint;
class EnemyReachController;

class CoverPatternController final : public Platform::Component, public Analytics::ILoggablePattern {
 public:
  static inline constexpr float kDefaultDistanceToDisableGlass = 11;  // metres
  // How far from a checkpoint the hostage may be put on the navigation mesh.
  static inline constexpr float kCheckpointSampleDistance = 1;  // metres

  CoverPatternController();
  ~CoverPatternController() override;

  void Awake() override;
  void OnDestroy() override;

  // The level begins: resume at the saved checkpoint, start the main
  // hostage's run and the camera path.
  void StartLevel();
  void AddSecondaryHostage(AgentRunnerController* hostage);

  // The root object's name, read when asked: the level generator renames the
  // root after building it.
  [[nodiscard]] std::string GetName() const override;
  [[nodiscard]] int GetExplosivesCount() const override;
  // Spawn count x enemies per wave of the spawners there were at creation.
  [[nodiscard]] int GetEnemiesCount() const override;
  [[nodiscard]] bool IsInactive() const override { return false; }

  [[nodiscard]] AgentRunnerController* Agent() const { return _agent.GetAlive(); }
  void SetAgent(AgentRunnerController* agent) noexcept { _agent = agent; }
  // The finish trigger; its position and forward orient the helicopter finish.
  [[nodiscard]] Platform::Transform* Finish() const { return _finish.Get(); }
  void SetFinish(Platform::Transform* finish) noexcept { _finish = finish; }
  // Carried with the level data; play does not read it.
  [[nodiscard]] const Platform::Vector3& CameraOffset() const noexcept { return _cameraOffset; }
  void SetCameraOffset(const Platform::Vector3& offset) noexcept { _cameraOffset = offset; }
  [[nodiscard]] const Platform::Template& CameraPrefab() const noexcept { return _cameraPrefab; }
  void SetCameraPrefab(Platform::Template prefab) { _cameraPrefab = std::move(prefab); }
  // Glass within this distance of the hostage stays enabled; the square is kept with it.
  [[nodiscard]] float DistanceToDisableGlass() const noexcept { return _distanceToDisableGlass; }
  void SetDistanceToDisableGlass(float distance) noexcept {
    _distanceToDisableGlass = distance;
    _sqrDistanceToDisableGlass = distance * distance;
  }
  [[nodiscard]] float SqrDistanceToDisableGlass() const noexcept { return _sqrDistanceToDisableGlass; }

  [[nodiscard]] Platform::VirtualCamera* LevelCamera() const;
  [[nodiscard]] CamrigPathAnimator* PathAnimator() const;
  [[nodiscard]] int KilledEnemies() const noexcept { return _killedEnemies; }
  [[nodiscard]] int KilledBigEnemies() const noexcept { return _killedBigEnemies; }
  [[nodiscard]] int RunningHostages() const noexcept { return _runningHostages; }
  void SetRunningHostages(int count) noexcept { _runningHostages = count; }
  [[nodiscard]] const std::vector<Platform::Handle<CoverModeCheckpoint>>& Checkpoints() const noexcept {
    return _checkpoints;
  }
  [[nodiscard]] EnemyReachController* ReachLogic() const noexcept { return _reachLogic.get(); }
  [[nodiscard]] const std::vector<Platform::Handle<AgentRunnerController>>& SecondaryHostages() const noexcept {
    return _secondaryHostages;
  }
  [[nodiscard]] size_t ActivatedElementCount() const noexcept { return _activatedElements.size(); }

 private:
  struct Element {
    Platform::Handle<Platform::Component> component;
    IActivatedElement* element = nullptr;
    [[nodiscard]] IActivatedElement* Alive() const { return component.GetAlive() ? element : nullptr; }
  };

  [[nodiscard]] int CountExplosives() const;
  [[nodiscard]] int CountEnemies() const;
  void RemoveDecor();
  void PositionOnCheckpoint();
  void OnEnemyDown(const EnemyDownEvent& ev);

  Platform::Handle<AgentRunnerController> _agent;
  TransformHandle _finish;
  Platform::Vector3 _cameraOffset{0, 0, 0};
  Platform::Template _cameraPrefab;
  float _distanceToDisableGlass = kDefaultDistanceToDisableGlass;
  float _sqrDistanceToDisableGlass = kDefaultDistanceToDisableGlass * kDefaultDistanceToDisableGlass;
  std::vector<Element> _activatedElements;
  Platform::Handle<Platform::VirtualCamera> _levelCamera;
  Platform::Handle<CamrigPathAnimator> _levelCameraAnimator;
  mutable int _explosivesCountCached = -1;
  mutable int _enemiesCountCached = -1;
  int _killedEnemies = 0;
  int _killedBigEnemies = 0;
  int _runningHostages = 0;
  std::vector<Platform::Handle<CoverModeCheckpoint>> _checkpoints;
  std::unique_ptr<EnemyReachController> _reachLogic;
  std::vector<Platform::Handle<AgentRunnerController>> _secondaryHostages;
  bool _listening = false;
};

}  // namespace Game
