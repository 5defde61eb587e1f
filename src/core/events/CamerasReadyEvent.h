#pragma once
// Raised once the cover camera set has been created for the level.
#include "core/events/GameEvent.h"
#include "core/scene/SceneCameras.h"
#include "platform/engine/Object.h"

namespace Game {

class CamerasReadyEvent final : public GameEvent {
 public:
  explicit CamerasReadyEvent(SceneCameras* cameras) : Cameras(cameras) {}
  Platform::Handle<SceneCameras> Cameras;
};

}  // namespace Game
