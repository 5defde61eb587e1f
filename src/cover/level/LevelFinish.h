#pragma once
// The finish trigger of a cover level.
#include "platform/engine/Component.h"

namespace Game {

class LevelFinish final : public Platform::Component {
 public:
  LevelFinish() { SetFrameHooks(0); }
};

}  // namespace Game
