#pragma once
// The gun offer: the weapon the player tried, turning in its slot, sold for
// real money with a countdown and a last-chance look. The store grants the
// weapon; the screen puts it into the player's hands and closes.
#include <memory>
#include <string>

#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/PopupScreen.h"
#include "ui/framework/PurchaseWrapper.h"
#include "ui/offers/OfferViews.h"

namespace UI {

class GunOfferScreen final : public PopupScreen {
 public:
  // A quarter turn of the slot per this many seconds.
  static inline float _rotationDurationInSeconds = 4.0f;

  Platform::Handle<Platform::Button> _buttonClose;
  Platform::Handle<Platform::Button> _buyButton;
  Platform::Handle<Platform::GameObject> _gunSlot;
  Platform::Handle<Platform::Text> _discountText;
  Platform::Handle<Platform::Text> _timerText;
  Platform::Handle<Platform::Text> _subtitleText;
  Platform::Handle<Platform::GameObject> _clockIcon;
  Platform::Handle<Platform::GameObject> _lastChanceObject;

  // Without a record of the offered weapon it logs and closes.
  void Show() override;
  void Update() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::GunOfferScreen; }

  [[nodiscard]] const Offers::WeaponSkin& SkinInfo() const noexcept { return _skinInfo; }
  // Refused (logged) for a weapon without its own product or while a purchase runs.
  void PurchaseGun();

 private:
  void OnPurchaseComplete();

  Offers::WeaponSkin _skinInfo;
  std::unique_ptr<PurchaseWrapper> _purchaseWrapper;
  Offers::LastChanceView _view;
  Platform::Tween _turn;
  bool _closeSoon = false;
};

// Shared by both gun-offer screens: the buy button's price label, and the
// product's store price written into it (nothing without a product).
Platform::Text* PriceLabelOf(Platform::Button* buyButton);
void ShowPriceOn(Platform::Button* buyButton, const std::string& product);

}  // namespace UI
