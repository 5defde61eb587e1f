#include "ui/offers/GunOfferScreen.h"

#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "meta/offers/GunOfferService.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/LogAnalytics.h"
#include "shooting/weapons/WeaponHolder.h"
#include "ui/framework/PriceTextWrapper.h"
#include "ui/offers/GunOfferShow.h"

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
    _closeSoon = true;
    return;
  }
  if (Offers::PlaceWeapon(_gunSlot.GetAlive(), _skinInfo, Offers::GunPlacement::Rotating, false)) {
    _turn = Platform::Tweens::RotateAddWorld(_gunSlot->GetTransform(), {0, 90, 0}, _rotationDurationInSeconds);
    _turn.SetEase(Platform::Ease::Linear).SetLoops(-1, Platform::LoopType::Incremental).SetUpdate(true);
  }
  LogAnalytics::LogWeaponOfferEvent(Event::iap_offer_show, _skinInfo);
}

void GunOfferScreen::Update() {
  if (_closeSoon) {
    _closeSoon = false;
    Close();
    return;
  }
  PopupScreen::Update();
  if (!_skinInfo || IsClosing()) return;
  Offers::ShowTimedOffer(_view, Offers::TimedOffer::GunOffer);
}

void GunOfferScreen::PurchaseGun() {
  if (!_purchaseWrapper || !_skinInfo || IsClosing()) return;
  const std::string product = Offers::ProductOf(_skinInfo);
  if (product.empty()) {
    Platform::Log::Error("GunOfferScreen: gun {} has no product of its own; the tap is refused", _skinInfo->Name);
    return;
  }
  if (PurchaseWrapper::IsPurchaseInProgress()) {
    Platform::Log::Warning("GunOfferScreen: a purchase runs already; the tap is dropped");
    return;
  }
  LogAnalytics::LogWeaponOfferEvent(Event::iap_offer_buy_click, _skinInfo);
  Platform::Handle<GunOfferScreen> self(this);
  const Offers::WeaponSkin weapon = _skinInfo;
  _purchaseWrapper->StartPurchase(
      product,
      [self] {
        if (auto* s = self.GetAlive()) s->OnPurchaseComplete();
      },
      [weapon] { LogAnalytics::LogWeaponOfferEvent(Event::iap_offer_error, weapon); });
}

void GunOfferScreen::OnPurchaseComplete() {
  LogAnalytics::LogWeaponOfferEvent(Event::iap_offer_successful, _skinInfo);
  if (Game::WeaponHolder* holder = Game::DataStorage::Data::SceneLinks().WeaponHolderRef) holder->UpdateWeapon();
  Close();
}

void GunOfferScreen::OnDestroy() {
  _turn.Kill();
  _purchaseWrapper.reset();
  PopupScreen::OnDestroy();
}

}  // namespace UI
