#pragma once
// A pressable widget whose click listeners run when a touch begins and ends
// on it (see PointerEvents.h) while it is interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Platform {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace Platform
