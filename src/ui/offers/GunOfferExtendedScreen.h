#pragma once
// The extended gun offer: the same weapon product with two extras rolled
// by GunOfferExtendedContents, in one of four layouts by what was found. The
// extras go with the purchase, so the store's grant gives them even when the
// game is killed before the screen hears back.
#include <array>
#include <memory>

#include "meta/offers/GunOfferExtendedContents.h"
#include "platform/engine/Scenes.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/PopupScreen.h"
#include "ui/framework/PurchaseContext.h"
#include "ui/framework/PurchaseWrapper.h"
#include "ui/offers/OfferViews.h"

namespace UI {

class GunOfferExtendedScreen final : public PopupScreen {
 public:
  // A quarter turn of a turning helicopter per this many seconds.
  static inline constexpr float kHelicopterTurnSeconds = 2.0f;

  Platform::Handle<Platform::Button> _buttonClose;
  Platform::Handle<Platform::Button> _buyButton;
  Platform::Handle<Platform::Text> _discountText;
  Platform::Handle<Platform::Text> _timerText;
  Platform::Handle<Platform::Text> _subtitleText;
  Platform::Handle<Platform::GameObject> _clockIcon;
  Platform::Handle<Platform::GameObject> _lastChanceObject;
  Platform::Handle<Platform::GameObject> _defaultRewardObject;
  Platform::Handle<Platform::GameObject> _defaultPreview1;
  Platform::Handle<Platform::GameObject> _defaultPreview2;
  Platform::Handle<Platform::GameObject> _defaultPreview3;
  Platform::Handle<Platform::GameObject> _defaultShieldsObject;
  Platform::Handle<Platform::Text> _defaultShieldsText;
  Platform::Handle<Platform::GameObject> _twoShieldsRewardObject;
  Platform::Handle<Platform::GameObject> _twoShieldsPreview;
  Platform::Handle<Platform::Text> _twoShieldsText1;
  Platform::Handle<Platform::Text> _twoShieldsText2;
  Platform::Template _dummyPrefab;

  // Without a record of the offered weapon it logs and closes.
  void Show() override;
  void Update() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::GunOfferExtendedScreen; }

  [[nodiscard]] const Offers::WeaponSkin& SkinInfo() const noexcept { return _skinInfo; }
  [[nodiscard]] const Game::Offers::GunOfferExtras& Contents() const noexcept { return _extras; }
  // What the purchase grants beside the weapon.
  [[nodiscard]] PurchaseExtras Extras() const;
  // Refused (logged) for a weapon without its own product or while a purchase runs.
  void PurchaseGun();

 private:
  void BuildLayout();
  void BuildOutfit(Platform::GameObject& place);
  void BuildHelicopter(Platform::GameObject& place, bool turning);
  void OnPurchaseComplete();

  Offers::WeaponSkin _skinInfo;
  Game::Offers::GunOfferExtras _extras;
  std::unique_ptr<PurchaseWrapper> _purchaseWrapper;
  Offers::LastChanceView _view;
  Platform::Tween _turn;
  bool _closeSoon = false;
};

}  // namespace UI
