#pragma once
// Bobs the tutorial bubble's text: up and down and a little smaller, on real
// time, since the bubble shows while the game is frozen.
#include "platform/engine/Component.h"

namespace UI {

class tutorialTextScript final : public Platform::Component {
 public:
  tutorialTextScript() { SetFrameHooks(0); }
  void Start() override;

  static inline constexpr float kHalfPeriod = 0.5f;  // seconds each way
  static inline constexpr float kTopY = 145;          // canvas units
  static inline constexpr float kScale = 0.95f;
};

}  // namespace UI
