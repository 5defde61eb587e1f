#pragma once
// A checkpoint trigger on the hostage's route. Numbers run 1, 2, ... along
// the route: the saved value 0 stands for no checkpoint. Only the main
// hostage takes a checkpoint, once per scene; taking it saves the run's
// progress in one go, so the keys are committed together.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Collider;
}

namespace Game {

class CoverPatternController;

class CoverModeCheckpoint final : public Platform::Component {
 public:
  CoverModeCheckpoint() { SetFrameHooks(0); }

  [[nodiscard]] int CheckpointIndex() const noexcept { return _checkpointIndex; }
  void SetCheckpointIndex(int index) noexcept { _checkpointIndex = index; }
  // A taken checkpoint never saves again in this scene.
  void MarkTaken() noexcept { _checkpointTaken = true; }
  [[nodiscard]] bool IsTaken() const noexcept { return _checkpointTaken; }

  void Start() override;
  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  int _checkpointIndex = 0;
  Platform::Handle<CoverPatternController> _patternController;
  bool _checkpointTaken = false;
};

}  // namespace Game
