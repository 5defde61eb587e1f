/*
 * Runs what the offer screens have in common: the per-frame update, the checks before a purchase
 * and the gun purchase itself. A screen keeps its own close flag and countdown view and lends them
 * by reference for each frame. A gun tap passes through MayStartPurchase first, so only an
 * accepted tap is counted and reaches the store.
 */
#include "ui/offers/OfferScreenSteps.h"

#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "platform/engine/Log.h"
#include "services/analytics/LogAnalytics.h"
#include "shooting/weapons/WeaponHolder.h"

namespace UI::Offers {

namespace {
using Analytics::LogAnalytics;
using Event = Analytics::LogAnalytics::OfferEventType;
}  // namespace

void UpdateOfferScreen(PopupScreen& screen, bool& closeSoon, bool showsOffer, LastChanceView& view,
                       TimedOffer offer) {
  if (closeSoon) {
    closeSoon = false;
    screen.Close();
    return;
  }
  // The qualified call bypasses the virtual Update; a screen that calls this function from its own
  // Update would otherwise recurse without end.
  screen.PopupScreen::Update();
  if (!showsOffer || screen.IsClosing()) return;
  ShowTimedOffer(view, offer);
}

bool MayStartPurchase(const char* screen, const std::string& product, const std::string& noProduct) {
  if (product.empty()) {
    Platform::Log::Error("{}: {}; the tap is refused", screen, noProduct);
    return false;
  }
  if (PurchaseWrapper::IsPurchaseInProgress()) {
    Platform::Log::Warning("{}: a purchase runs already; the tap is dropped", screen);
    return false;
  }
  return true;
}

void PurchaseOfferedGun(const char* screen, PurchaseWrapper& wrapper, const WeaponSkin& weapon,
                        std::function<void()> done, const PurchaseExtras& extras) {
  const std::string product = ProductOf(weapon);
  if (!MayStartPurchase(screen, product, "gun " + weapon->Name + " has no product of its own")) return;
  LogAnalytics::LogWeaponOfferEvent(Event::iap_offer_buy_click, weapon);
  // The error callback holds its own copy of the weapon handle, so it needs nothing from the
  // screen.
  wrapper.StartPurchase(
      product, std::move(done), [weapon] { LogAnalytics::LogWeaponOfferEvent(Event::iap_offer_error, weapon); },
      extras);
}

void HandBoughtWeapon() {
  if (Game::WeaponHolder* holder = Game::DataStorage::Data::SceneLinks().WeaponHolderRef) holder->UpdateWeapon();
}

}  // namespace UI::Offers
