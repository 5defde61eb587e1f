#pragma once
// The starter pack: the offered weapon at a discount, sold once, with its
// countdown and, once that has run out, its last-chance look. What the
// product grants is the store's; the screen dresses the scene's player, puts
// the new weapon into his hands and closes.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/PopupScreen.h"
#include "ui/framework/PurchaseContext.h"
#include "ui/framework/PurchaseWrapper.h"
#include "ui/offers/OfferViews.h"

namespace UI {

class StarterPackScreen : public PopupScreen {
 public:
  Platform::Handle<Platform::Button> _buttonClose;
  Platform::Handle<Platform::GameObject> _gunParent;
  Platform::Handle<Platform::Text> _priceText;
  Platform::Handle<Platform::Button> _buyButton;
  Platform::Handle<Platform::Text> _timerText;
  Platform::Handle<Platform::Text> _discountText;
  Platform::Handle<Platform::Text> _subtitleText;
  Platform::Handle<Platform::GameObject> _clockIcon;
  Platform::Handle<Platform::GameObject> _lastChanceObject;

  // Every opener calls it right after showing the screen.
  void SetOpenFromButton(bool fromButton);
  [[nodiscard]] bool OpenFromButton() const noexcept { return _openFromButton; }

  // Without a record of the offered weapon it logs and closes.
  void Show() override;
  void Close() override;
  void Update() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::StarterPackScreen; }

  [[nodiscard]] const Offers::WeaponSkin& SkinInfo() const noexcept { return _skinInfo; }
  // Refused (logged) while this screen's purchase runs.
  void PurchaseGun();

 protected:
  virtual void OnPurchaseComplete();
  virtual void FillGunSlot();
  // What the screen adds to the product, granted with it.
  [[nodiscard]] virtual PurchaseExtras Extras() const { return {}; }
  void CloseSoon();

  Offers::WeaponSkin _skinInfo;
  std::unique_ptr<PurchaseWrapper> _purchaseWrapper;
  bool _openFromButton = false;

 private:
  Offers::LastChanceView _view;
  bool _closeSoon = false;
};

}  // namespace UI
