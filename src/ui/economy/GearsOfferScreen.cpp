/*
 * Fills in the gears offer's price, amount and discount, keeps its clock current and sells it
 * through a purchase wrapper. Show builds the wrapper before wiring the buttons, Update refreshes
 * the clock, and OnDestroy drops the wrapper. Button and purchase callbacks go through a handle,
 * so one that arrives after the screen is gone does nothing.
 */
#include "ui/economy/GearsOfferScreen.h"

#include "core/remote/RemoteConfigWrapper.h"
#include "core/utils/TextFormatExtensions.h"
#include "meta/offers/GearsOfferService.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/PriceTextWrapper.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

namespace {
using Remote = Game::Configs::RemoteConfigWrapper;
}  // namespace

void GearsOfferScreen::Show() {
  PopupScreen::Show();
  if (auto* t = _discountText.GetAlive())
    t->SetText(ScreenServices::Localised("iap_discount", std::to_string(Remote::PurchasesDiscount())));
  _purchaseWrapper = std::make_unique<PurchaseWrapper>(*this);
  Platform::Handle<GearsOfferScreen> self(this);
  if (auto* b = _buttonClose.GetAlive())
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->Close();
    });
  if (auto* b = _buyButton.GetAlive()) {
    if (Platform::Text* price = GetTextByPath(b->GetGameObject(), "Price"))
      PriceTextHelper::CreatePriceTextWrapper(*price, Remote::GearsOfferPurchaseId());
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->PurchaseGears();
    });
  }
  if (auto* t = _gearsCountText.GetAlive()) t->SetText(std::to_string(Remote::GearsOfferCount()));
  UpdateTimer();
}

// The product id is read from the config again at the click. A failed purchase changes nothing
// here, so the screen stays open for another try.
void GearsOfferScreen::PurchaseGears() {
  if (!_purchaseWrapper) return;
  Platform::Handle<GearsOfferScreen> self(this);
  _purchaseWrapper->StartPurchase(
      Remote::GearsOfferPurchaseId(),
      [self] {
        if (auto* s = self.GetAlive()) s->Close();
      },
      [] {});
}

void GearsOfferScreen::Update() {
  BaseScreen::Update();
  UpdateTimer();
}

void GearsOfferScreen::UpdateTimer() {
  const bool active = Game::Offers::GearsOfferService::IsOfferActive();
  SetActive(_clockIcon, active);
  SetActive(_timerText, active);
  SetActive(_lastChanceObject, !active);
  // The text is written even after the offer has ended, but its object is hidden by then.
  if (auto* t = _timerText.GetAlive())
    t->SetText(Game::TextFormatExtensions::ToCountdownString(Game::Offers::GearsOfferService::GetSecondsLeft()));
}

void GearsOfferScreen::OnDestroy() {
  // The wrapper was built on a reference to this screen, so it goes before the base teardown.
  _purchaseWrapper.reset();
  BaseScreen::OnDestroy();
}

}  // namespace UI
