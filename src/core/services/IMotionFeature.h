#pragma once
// A marker component for motion features; it does nothing by itself.
#include "platform/engine/Component.h"

namespace Game {

class IMotionFeature final : public Platform::Component {
 public:
  IMotionFeature() { SetFrameHooks(0); }
};

}  // namespace Game
