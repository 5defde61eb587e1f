#pragma once
// Sells the gears offer. It keeps selling after the offer's time is up, with
// "last chance" in place of the clock; the grant credits the gears, the
// screen only closes once they are bought. No analytics of its own.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/PopupScreen.h"
#include "ui/framework/PurchaseWrapper.h"

namespace UI {

class GearsOfferScreen final : public PopupScreen {
 public:
  Platform::Handle<Platform::Button> _buttonClose;
  Platform::Handle<Platform::Button> _buyButton;
  Platform::Handle<Platform::Text> _gearsCountText;
  Platform::Handle<Platform::Text> _discountText;
  Platform::Handle<Platform::Text> _timerText;
  Platform::Handle<Platform::GameObject> _clockIcon;
  Platform::Handle<Platform::GameObject> _lastChanceObject;

  void Show() override;
  // The back key, then the countdown.
  void Update() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::GearsOfferScreen; }

 private:
  void PurchaseGears();
  void UpdateTimer();

  std::unique_ptr<PurchaseWrapper> _purchaseWrapper;
};

}  // namespace UI
