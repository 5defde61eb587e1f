#pragma once
// Spins its object about its own z axis, clockwise seen from the front, at
// Speed degrees per second of physics time.
#include "platform/engine/Component.h"

namespace Game::Components {

class Rotator final : public Platform::Component {
 public:
  Rotator() { SetFrameHooks(kFixedUpdate); }

  float Speed = 2;  // degrees per second
  bool StopWhenUiOpened = false;

  void FixedUpdate() override;
};

}  // namespace Game::Components
