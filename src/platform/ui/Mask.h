#pragma once
// Clips drawing and pointer hits of the children to this element's rectangle.
#include "platform/engine/Component.h"

namespace Platform {

class Mask final : public Component {
 public:
  Mask() { SetFrameHooks(0); }
  // Whether this element's own graphic is drawn.
  bool showMaskGraphic = true;
};

}  // namespace Platform
