#pragma once
// Root of a cover level: the main hostage, the finish, the camera template
// and the glass distance, which the level block sets after this component was
// added (and has woken).
#include <string>

#include "core/scene/TransformHandle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"

namespace Game {

class AgentRunnerController;

class CoverPatternController final : public Platform::Component {
 public:
  static inline constexpr float kDefaultDistanceToDisableGlass = 11;  // metres

  CoverPatternController() { SetFrameHooks(0); }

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

 private:
  Platform::Handle<AgentRunnerController> _agent;
  TransformHandle _finish;
  Platform::Vector3 _cameraOffset{0, 0, 0};
  Platform::Template _cameraPrefab;
  float _distanceToDisableGlass = kDefaultDistanceToDisableGlass;
  float _sqrDistanceToDisableGlass = kDefaultDistanceToDisableGlass * kDefaultDistanceToDisableGlass;
};

}  // namespace Game
