/*
 * Sells one weapon shown turning in its slot, and holds the price helpers used by both gun-offer
 * screens. Show creates the purchase wrapper, lets ShowGunOffer find the weapon and wire the
 * buttons, then places the model. PurchaseGun starts the purchase and OnPurchaseComplete logs it,
 * hands over the weapon and closes.
 */
#include "ui/offers/GunOfferScreen.h"

#include "core/data/Var.h"
#include "meta/offers/GunOfferService.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/LogAnalytics.h"
#include "ui/framework/PriceTextWrapper.h"
#include "ui/offers/GunOfferShow.h"
#include "ui/offers/OfferScreenSteps.h"

namespace UI {

namespace {
using Analytics::LogAnalytics;
using Event = Analytics::LogAnalytics::OfferEventType;
using Game::Var;
using Game::Offers::GunOfferService;
}  // namespace

Platform::Text* PriceLabelOf(Platform::Button* buyButton) {
  return buyButton ? buyButton->GetGameObject().GetComponentInChildren<Platform::Text>(true) : nullptr;
}

void ShowPriceOn(Platform::Button* buyButton, const std::string& product) {
  Platform::Text* price = PriceLabelOf(buyButton);
  if (!price) return;
  // Without a product the label is cleared, so no text from the layout is left looking like a
  // price.
  if (product.empty())
    price->SetText("");
  else
    PriceTextHelper::CreatePriceTextWrapper(*price, product);
}

void GunOfferScreen::Show() {
  PopupScreen::Show();
  _purchaseWrapper = std::make_unique<PurchaseWrapper>(*this);
  _skinInfo = ShowGunOffer(*this, "GunOfferScreen", _view);
  if (!_skinInfo) {
    // Update passes this flag on to UpdateOfferScreen, so the closing is not done within Show.
    _closeSoon = true;
    return;
  }
  // The slot turns only once a weapon stands in it. At 4 seconds per quarter turn, a full circle
  // takes 16 seconds.
  if (Offers::PlaceWeapon(_gunSlot.GetAlive(), _skinInfo, Offers::GunPlacement::Rotating, false)) {
    _turn = Platform::Tweens::RotateAddWorld(_gunSlot->GetTransform(), {0, 90, 0}, _rotationDurationInSeconds);
    _turn.SetEase(Platform::Ease::Linear).SetLoops(-1, Platform::LoopType::Incremental).SetUpdate(true);
  }
  LogAnalytics::LogWeaponOfferEvent(Event::iap_offer_show, _skinInfo);
}

void GunOfferScreen::Update() {
  Offers::UpdateOfferScreen(*this, _closeSoon, _skinInfo != nullptr, _view, Offers::TimedOffer::GunOffer);
}

void GunOfferScreen::PurchaseGun() {
  if (!_purchaseWrapper || !_skinInfo || IsClosing()) return;
  // A handle rather than this, because the result may arrive after the screen has been destroyed.
  Platform::Handle<GunOfferScreen> self(this);
  Offers::PurchaseOfferedGun("GunOfferScreen", *_purchaseWrapper, _skinInfo, [self] {
    if (auto* s = self.GetAlive()) s->OnPurchaseComplete();
  });
}

void GunOfferScreen::OnPurchaseComplete() {
  LogAnalytics::LogWeaponOfferEvent(Event::iap_offer_successful, _skinInfo);
  Offers::HandBoughtWeapon();
  Close();
}

void GunOfferScreen::OnDestroy() {
  _turn.Kill();
  _purchaseWrapper.reset();
  PopupScreen::OnDestroy();
}

}  // namespace UI
