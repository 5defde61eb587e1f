#pragma once
// Offers the level's booster before it starts: a rewarded video, for shields
// also a store purchase, for the try gun a free button by a remote switch,
// and a no-thanks button after a delay. The booster's own template fills the
// content and grants. The first choice is latched: a second one in the same
// frame, or a result coming in later, grants nothing.
#include <memory>

#include "meta/boosters/BoosterDescription.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseScreen.h"
#include "ui/framework/ButtonNoThanks.h"
#include "ui/framework/PurchaseWrapper.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"

namespace UI {

class IBoosterTemplate;

class BuyBoosterScreen final : public BaseScreen {
 public:
  static inline constexpr const char* kShieldPlacement = "ad_rewarded_booster_mainmenu_shield";
  static inline constexpr const char* kWeaponPlacement = "ad_rewarded_booster_mainmenu_weapon";

  Platform::Handle<Platform::Text> boosterName;
  Platform::Handle<Platform::GameObject> boosterTemplateParent;
  Platform::Handle<ButtonNoThanks> continueButton;
  Platform::Handle<SimpleRewardedButtonHandler> adsButton;
  Platform::Handle<SimpleRewardedButtonHandler> adsWithNumbersButton;
  Platform::Handle<Platform::Button> purchaseButton;
  Platform::Handle<Platform::Text> adsCounterText;
  Platform::Handle<Platform::Text> purchaseCounterText;
  Platform::Handle<Platform::Text> purchasePriceText;
  Platform::Handle<Platform::Button> _getFreeButton;

  // Sets up for the level's offer; without one (or a try gun with no gun)
  // it logs and closes.
  void Show() override;
  // Sets up the open screen again for another booster (the debug try gun).
  void ReInit(std::shared_ptr<const Game::BoosterDescription> booster);
  void Close() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::BuyBoosterScreen; }

  [[nodiscard]] IBoosterTemplate* Template() const noexcept { return _boosterTemplate; }
  [[nodiscard]] bool Chosen() const noexcept { return _chosen; }

 private:
  bool Init();
  void CloseSoon();
  bool SetupBoosterButton();
  void SetupContinueButton(bool freeTryGun);
  void ShowContinueButton();
  void OnVideo(bool success);
  void OnContinueButton();
  void OnGetFreeWeapon();
  void OnPurchased();
  // False when a choice was made already.
  bool Latch();
  void Unhook();

  std::shared_ptr<const Game::BoosterDescription> _booster;
  IBoosterTemplate* _boosterTemplate = nullptr;
  Platform::Handle<Platform::Object> _templateObject;
  Platform::Handle<SimpleRewardedButtonHandler> _videoButton;
  Platform::Tween _continueButtonSequence;
  std::unique_ptr<PurchaseWrapper> _purchaseWrapper;
  bool _chosen = false;
};

}  // namespace UI
