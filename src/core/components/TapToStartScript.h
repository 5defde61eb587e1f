#pragma once
// A "tap to start" prompt that breathes: scaled to 0.9 and back over 0.4 s
// each way, for as long as it lives.
#include "platform/engine/Component.h"

namespace Game::Components {

class TapToStartScript final : public Platform::Component {
 public:
  static inline constexpr float kScale = 0.9f;
  static inline constexpr float kHalfPeriod = 0.4f;  // seconds

  TapToStartScript() { SetFrameHooks(0); }
  void Start() override;
};

}  // namespace Game::Components
