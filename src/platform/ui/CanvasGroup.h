#pragma once
// Settings that apply to a whole UI subtree: alpha multiplies into every
// graphic below; interactable false makes every selectable below inert;
// blocksRaycasts false lets pointers pass through the subtree.
#include "platform/engine/Component.h"

namespace Platform {

class CanvasGroup final : public Component {
 public:
  CanvasGroup() { SetFrameHooks(0); }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace Platform
