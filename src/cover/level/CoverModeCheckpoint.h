#pragma once
// A checkpoint trigger on the hostage's route. Numbers run 1, 2, ... along
// the route: the saved value 0 stands for no checkpoint.
#include "platform/engine/Component.h"

namespace Game {

class CoverModeCheckpoint final : public Platform::Component {
 public:
  CoverModeCheckpoint() { SetFrameHooks(0); }

  [[nodiscard]] int CheckpointIndex() const noexcept { return _checkpointIndex; }
  void SetCheckpointIndex(int index) noexcept { _checkpointIndex = index; }
  // A taken checkpoint never saves again in this scene.
  void MarkTaken() noexcept { _checkpointTaken = true; }
  [[nodiscard]] bool IsTaken() const noexcept { return _checkpointTaken; }

 private:
  int _checkpointIndex = 0;
  bool _checkpointTaken = false;
};

}  // namespace Game
