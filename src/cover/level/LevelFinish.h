#pragma once
// The finish trigger of a cover level: every running hostage that enters
// announces itself; the first decides the win.
#include "platform/engine/Component.h"

namespace Platform {
class Collider;
}

namespace Game {

class LevelFinish final : public Platform::Component {
 public:
  LevelFinish() { SetFrameHooks(0); }
  void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Game
