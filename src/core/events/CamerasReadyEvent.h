#pragma once
// Raised once the cover camera set has been created for the level.
#include "core/events/GameEvent.h"

namespace Game {

class SceneCameras;

class CamerasReadyEvent final : public GameEvent {
 public:
  explicit CamerasReadyEvent(SceneCameras* cameras) : Cameras(cameras) {}
  SceneCameras* Cameras;
};

}  // namespace Game
