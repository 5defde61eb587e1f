/*
 * Shows the starter pack and takes its purchase from the tap to the close. Show resolves the
 * weapon, binds the widgets and creates the purchase wrapper; Update then runs the countdown or a
 * delayed close. SetOpenFromButton has to follow Show, and the flag it stores goes into the later
 * analytics events. Derived screens change the gun slot, the extras and the completion step
 * through virtual methods called from here.
 */
#include "ui/offers/StarterPackScreen.h"

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "meta/offers/StarterPackService.h"
#include "platform/engine/Log.h"
#include "services/analytics/LogAnalytics.h"
#include "ui/framework/PriceTextWrapper.h"
#include "ui/offers/OfferScreenSteps.h"

namespace UI {

namespace {
using Analytics::LogAnalytics;
using Event = Analytics::LogAnalytics::OfferEventType;
using Game::Var;
using Game::Offers::StarterPackService;
}  // namespace

// The show event is logged here rather than in Show, since only here is it known how the screen
// was opened.
void StarterPackScreen::SetOpenFromButton(bool fromButton) {
  _openFromButton = fromButton;
  LogAnalytics::LogStarterpackEvent(Event::iap_offer_show, fromButton);
}

void StarterPackScreen::Show() {
  Platform::Log::Info("Start show starterpack");
  Var::IncreaseOfferShowCount("starterpack");
  _skinInfo = Offers::FindWeapon(Var::StarterPackGunId());
  // The listeners hold a handle instead of `this`, so a call that comes after the screen is gone
  // does nothing.
  Platform::Handle<StarterPackScreen> self(this);
  if (auto* b = _buttonClose.GetAlive())
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->Close();
    });
  PopupScreen::Show();
  CloseOnBack = true;
  // A fresh view has _shown at -1, so the first frame applies the icons and the subtitle even if
  // the screen was shown before.
  _view = {};
  _view.timerText = _timerText;
  _view.clockIcon = _clockIcon;
  _view.lastChanceObject = _lastChanceObject;
  _view.subtitleText = _subtitleText;
  if (!_skinInfo) {
    Platform::Log::Error("StarterPackScreen: weapon {} has no record; closing", Var::StarterPackGunId());
    // Only sets a flag; the next Update does the closing. _purchaseWrapper is not created on this
    // path, so PurchaseGun returns at once.
    CloseSoon();
    return;
  }
  FillGunSlot();
  if (auto* t = _discountText.GetAlive()) t->SetText(Offers::DiscountText());
  _purchaseWrapper = std::make_unique<PurchaseWrapper>(*this);
  const std::string product = Game::Configs::RemoteConfigWrapper::StarterPackInappId();
  if (auto* t = _priceText.GetAlive()) {
    // An empty product id leaves the price blank, and a tap on the button is then refused by
    // MayStartPurchase.
    if (product.empty())
      t->SetText("");
    else
      PriceTextHelper::CreatePriceTextWrapper(*t, product);
  }
  if (auto* b = _buyButton.GetAlive())
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->PurchaseGun();
    });
  Platform::Log::Info("Starterpack shown complete");
}

// The opener hears of the close only after Show has returned to it.
void StarterPackScreen::CloseSoon() { _closeSoon = true; }

void StarterPackScreen::FillGunSlot() {
  Offers::PlaceWeapon(_gunParent.GetAlive(), _skinInfo, Offers::GunPlacement::Square, true);
}

void StarterPackScreen::Update() {
  Offers::UpdateOfferScreen(*this, _closeSoon, _skinInfo != nullptr, _view, Offers::TimedOffer::StarterPack);
}

void StarterPackScreen::PurchaseGun() {
  if (!_purchaseWrapper || IsClosing()) return;
  const std::string product = Game::Configs::RemoteConfigWrapper::StarterPackInappId();
  if (!Offers::MayStartPurchase("StarterPackScreen", product, "\"starter_pack_inapp_id\" is empty")) return;
  Platform::Handle<StarterPackScreen> self(this);
  // Copied out of the screen so that the error event can be logged even when the screen no longer
  // exists.
  const bool fromButton = _openFromButton;
  _purchaseWrapper->StartPurchase(
      product,
      [self] {
        if (auto* s = self.GetAlive()) s->OnPurchaseComplete();
      },
      [fromButton] { LogAnalytics::LogStarterpackEvent(Event::iap_offer_error, fromButton); }, Extras());
  LogAnalytics::LogStarterpackEvent(Event::iap_offer_buy_click, _openFromButton);
}

// Close comes last, after the event is logged and the weapon is in the player's hands. An override
// that needs the open screen should do its work before calling this.
void StarterPackScreen::OnPurchaseComplete() {
  Platform::Log::Info("Starterpack inapp complete");
  LogAnalytics::LogStarterpackEvent(Event::iap_offer_successful, _openFromButton);
  Offers::HandBoughtWeapon();
  Close();
}

// The guard lets a second call, such as a close tap during the closing animation, pass without
// effect.
void StarterPackScreen::Close() {
  if (IsClosing()) return;
  Platform::Log::Info("Starterpack close");
  if (auto* b = _buttonClose.GetAlive()) b->onClick.RemoveAllListeners();
  Platform::Log::Info("Starterpack close listener removed");
  PopupScreen::Close();
}

void StarterPackScreen::OnDestroy() {
  // The wrapper was built with a reference to this screen, so it is released before the base is
  // torn down.
  _purchaseWrapper.reset();
  PopupScreen::OnDestroy();
}

}  // namespace UI
