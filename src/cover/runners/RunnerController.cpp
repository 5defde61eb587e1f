#include "cover/runners/RunnerController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Game {

void RunnerController::StartMoving(Platform::Transform* /*finish*/) {
  Platform::Log::Error("RunnerController.StartMoving: '{}' cannot run yet, runners do not steer",
                       GetGameObject().Name());
}

}  // namespace Game
