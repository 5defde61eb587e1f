#pragma once
// What both gun-offer screens do as they show: the show counted, closing on
// back, the discount, the countdown's parts and the close button; then, for
// an offered weapon with a record, its price and the buy button. Without a
// record it logs as `name` and returns none: the caller closes.
#include "core/data/Var.h"
#include "platform/engine/Log.h"
#include "ui/offers/GunOfferScreen.h"
#include "ui/offers/OfferViews.h"

namespace UI {

template <class Screen>
Offers::WeaponSkin ShowGunOffer(Screen& screen, const char* name, Offers::LastChanceView& view) {
  screen.CloseOnBack = true;
  Game::Var::IncreaseOfferShowCount("gunoffer");
  if (auto* t = screen._discountText.GetAlive()) t->SetText(Offers::DiscountText());
  view.timerText = screen._timerText;
  view.clockIcon = screen._clockIcon;
  view.lastChanceObject = screen._lastChanceObject;
  view.subtitleText = screen._subtitleText;
  Platform::Handle<Screen> self(&screen);
  if (auto* b = screen._buttonClose.GetAlive())
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->Close();
    });
  Offers::WeaponSkin skin = Offers::FindWeapon(Game::Var::GunOfferGunId());
  if (!skin) {
    Platform::Log::Error("{}: weapon {} has no record; closing", name, Game::Var::GunOfferGunId());
    return skin;
  }
  ShowPriceOn(screen._buyButton.GetAlive(), Offers::ProductOf(skin));
  if (auto* b = screen._buyButton.GetAlive())
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->PurchaseGun();
    });
  return skin;
}

}  // namespace UI
