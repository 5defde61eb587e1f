#pragma once
// Marks an object the enemy kill camera may always follow a bullet to, on
// the object or any of its parents.
#include "platform/engine/Component.h"

namespace Game {

class KillCameraTarget final : public Platform::Component {
 public:
  KillCameraTarget() { SetFrameHooks(0); }
};

}  // namespace Game
