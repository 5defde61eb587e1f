#pragma once
// Clicks on a button's press (when the button accepts presses).
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvents.h"

namespace Platform {
class Button;
}

namespace Game {

class ButtonSound final : public Platform::Component, public Platform::IPointerDownHandler {
 public:
  ButtonSound() { SetFrameHooks(0); }
  void Awake() override;
  void OnPointerDown(const Platform::PointerEventData& e) override;

 private:
  Platform::Handle<Platform::Button> _button;
};

}  // namespace Game
