#pragma once
// Marks a screen's full-screen dimmer: while that screen is shown and active,
// the round's world widgets (health bars, hit numbers, world hints) are hidden,
// so nothing of the round shows through or over it.
#include "platform/engine/Component.h"

namespace UI {

class RoundCover final : public Platform::Component {
 public:
  RoundCover() { SetFrameHooks(0); }
};

}  // namespace UI
