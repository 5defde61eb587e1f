#pragma once
// What the three offer screens (both gun offers and the starter pack) do
// alike each frame and on a buy tap.
#include <functional>
#include <string>

#include "ui/framework/PopupScreen.h"
#include "ui/framework/PurchaseContext.h"
#include "ui/framework/PurchaseWrapper.h"
#include "ui/offers/OfferViews.h"

namespace UI::Offers {

// One frame of an offer screen, in place of its popup frame: a close asked
// for while showing happens now (the opener hears of it only after Show has
// returned); otherwise the popup frame, then the countdown while the screen
// shows an offer and is not closing.
void UpdateOfferScreen(PopupScreen& screen, bool& closeSoon, bool showsOffer, LastChanceView& view,
                       TimedOffer offer);

// The refusals every buy tap shares, logged as `screen`: an empty `product`
// (`noProduct` says what is missing) and a purchase already running.
[[nodiscard]] bool MayStartPurchase(const char* screen, const std::string& product, const std::string& noProduct);

// A gun offer's buy tap: refused as above for a weapon without its own
// product; else counted, then started; `done` when the store has granted it.
void PurchaseOfferedGun(const char* screen, PurchaseWrapper& wrapper, const WeaponSkin& weapon,
                        std::function<void()> done, const PurchaseExtras& extras = {});

// After a weapon was bought: the scene's player takes it.
void HandBoughtWeapon();

}  // namespace UI::Offers
