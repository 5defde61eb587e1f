/*
 * Looks up offered skins by exact id, builds weapon previews inside UI slots and drives the
 * limited-time countdown. ShowTimedOffer first lets the matching service update the offer's state,
 * then reads that state from Var and passes it to LastChanceView. The view only remembers which
 * look it last applied; the offer's progress itself is kept in Var.
 */
#include "ui/offers/OfferViews.h"

#include "core/configs/WeaponCostConfigs.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/utils/LocalisedString.h"
#include "core/utils/TextFormatExtensions.h"
#include "core/utils/TransformExtension.h"
#include "core/data/Var.h"
#include "meta/offers/GunOfferService.h"
#include "meta/offers/StarterPackService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "skins/adapters/SkinInfoCustomizeAdapters.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/ScreenServices.h"

namespace UI::Offers {

WeaponSkin FindWeapon(int id) {
  if (id < 0) return nullptr;
  for (const WeaponSkin& w : Game::GlobalSettings::GetWeaponInfos())
    if (w->Id == id) return w;
  return nullptr;
}

HelicopterSkin FindHelicopter(int id) {
  if (id < 0) return nullptr;
  for (const HelicopterSkin& h : Game::GlobalSettings::GetHelicopterInfos())
    if (h->Id == id) return h;
  return nullptr;
}

// A null weapon gives an empty product as well, which MayStartPurchase then refuses.
std::string ProductOf(const WeaponSkin& weapon) {
  return weapon ? Game::Configs::WeaponCostConfigs::Instance().GetInappCost(weapon->Name) : std::string();
}

Platform::GameObject* PlaceWeapon(Platform::GameObject* slot, const WeaponSkin& weapon, GunPlacement placement,
                                  bool removeChildrenFirst) {
  if (!slot || !weapon) return nullptr;
  // The slot is emptied before the model is checked, so a weapon without a model leaves an empty
  // slot rather than the previous gun.
  if (removeChildrenFirst) Game::TransformExtension::RemoveChildrenImmediate(slot->GetTransform());
  const Platform::Template model = weapon->Prefab();
  if (!model.Valid()) {
    Platform::Log::Error("Offer: gun {} has no model; no preview", weapon->Name);
    return nullptr;
  }
  Platform::GameObject* preview = Platform::Engine::Current().Instantiate(model, &slot->GetTransform());
  if (!preview) return nullptr;
  // The layer is set on the whole hierarchy, since a child left on another layer would be missed
  // by the preview cameras.
  Game::HierarchyUtils::SetLayerRecursively(preview, kUiLayer);
  Game::Skins::WeaponSkinInfoCustomizeAdapter adapter(weapon);
  auto params = placement == GunPlacement::Square     ? adapter.Get3dUiParamsSquare()
                : placement == GunPlacement::Rotating ? adapter.Get3dUiParamsRotating()
                                                      : adapter.Get3dUiParams();
  params->SetParams(*preview, false);
  return preview;
}

std::string DiscountText() {
  return ScreenServices::Localised("iap_discount",
                                   std::to_string(Game::Configs::RemoteConfigWrapper::PurchasesDiscount()));
}

// The timer text is compared on each call, but the icons and the subtitle change only when
// `running` flips. With _shown at -1 the first call applies them either way; a second call with
// `running` still true finds 1 == 1 and returns early.
void LastChanceView::Show(bool running, int64_t secondsLeft) {
  if (Platform::Text* t = timerText.GetAlive()) {
    std::string text = Game::TextFormatExtensions::ToCountdownString(secondsLeft);
    if (text != t->GetText()) t->SetText(std::move(text));
  }
  if (_shown == static_cast<int>(running)) return;
  _shown = running ? 1 : 0;
  SetActive(timerText, running);
  SetActive(clockIcon, running);
  SetActive(lastChanceObject, !running);
  if (Platform::Text* t = subtitleText.GetAlive())
    t->SetText(Game::LocalisedString::GetLocalisedString(running ? "limited_offer" : "one_time_offer"));
}

void ShowTimedOffer(LastChanceView& view, TimedOffer offer) {
  using Game::LastChanceState;
  using Game::Var;
  const bool gun = offer == TimedOffer::GunOffer;
  if (gun)
    Game::Offers::GunOfferService::UpdateGunOfferState();
  else
    Game::Offers::StarterPackService::UpdateStarterPackState();
  const LastChanceState state = gun ? Var::GunOfferLastChanceState() : Var::StarterPackLastChanceState();
  view.Show(state == LastChanceState::TimeNotExceeded,
            gun ? Game::Offers::GunOfferService::SecondsLeft() : Game::Offers::StarterPackService::SecondsLeft());
  // The view has applied the last-chance look for TimeExceeded by now, and only then does the
  // state become Showed. Showed also counts as not running, because only TimeNotExceeded does, so
  // the look stays as it is.
  if (state != LastChanceState::TimeExceeded) return;
  if (gun)
    Var::SetGunOfferLastChanceState(LastChanceState::Showed);
  else
    Var::SetStarterPackLastChanceState(LastChanceState::Showed);
}

}  // namespace UI::Offers
