/*
 * Presents a weapon together with rolled extras, builds their previews and sells them as one
 * purchase. Show rolls the extras first, because the layout, the purchase and its completion all
 * read the same _extras; ShowGunOffer then finds the weapon and wires the buttons. The buy button
 * leads to PurchaseGun, which hands Extras() to the purchase, and success comes back through
 * OnPurchaseComplete. Update passes the countdown view and the early-close flag to the step shared
 * by the offer screens.
 */
#include "ui/offers/GunOfferExtendedScreen.h"

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HelicopterSkinChangedEvent.h"
#include "core/events/HudEvents.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/utils/TransformExtension.h"
#include "meta/offers/GunOfferService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/analytics/LogAnalytics.h"
#include "skins/adapters/SkinInfoCustomizeAdapters.h"
#include "skins/links/CharacterPreviews.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/PriceTextWrapper.h"
#include "ui/offers/GunOfferShow.h"
#include "ui/offers/OfferScreenSteps.h"
#include "ui/offers/OfferContents.h"

namespace UI {

namespace {
using Analytics::LogAnalytics;
using Event = Analytics::LogAnalytics::OfferEventType;
using Game::Var;
using Game::Offers::GunOfferService;
using Remote = Game::Configs::RemoteConfigWrapper;

// Placements in the canvas units of each preview place.
constexpr Platform::Vector3 kOutfitPosition{0, -220, -150};
constexpr float kOutfitScale = 300;
constexpr Platform::Vector3 kHelicopterPosition{16, -64, -210};
constexpr Platform::Vector3 kHelicopterAngles{-7, -210, -7};
constexpr float kHelicopterScale = 50;

// Only the picture component is switched off; the object itself must stay active, because the
// model is placed under it.
void ImageOff(Platform::GameObject& place) {
  if (auto* image = place.GetComponent<Platform::Image>()) image->SetEnabled(false);
}
void Move(Platform::GameObject& place, Platform::Vector3 position, float scale = 1) {
  place.GetTransform().SetLocalPosition(position);
  place.GetTransform().SetLocalScale(Platform::Vector3(scale));
}
// The amount of one pack, from the same remote value that Extras multiplies by the number of
// packs, so the label and the grant agree.
std::string ShieldsText() { return "+ " + std::to_string(Remote::GunOfferExtendedShields()); }
}  // namespace

void GunOfferExtendedScreen::Show() {
  PopupScreen::Show();
  _extras = Game::Offers::GunOfferExtendedContents::Roll();
  _purchaseWrapper = std::make_unique<PurchaseWrapper>(*this);
  _skinInfo = ShowGunOffer(*this, "GunOfferExtendedScreen", _view);
  if (!_skinInfo) {
    // Show does not close the screen itself; the flag is handed to UpdateOfferScreen from Update.
    // BuildLayout is skipped because its previews need the weapon record.
    _closeSoon = true;
    return;
  }
  BuildLayout();
  LogAnalytics::LogWeaponOfferEvent(Event::iap_offer_show, _skinInfo);
}

// Both extras fill three places: outfit, helicopter, weapon. A single extra takes the first place
// and the weapon the second, with a shield pack standing in for the missing extra. With no extras
// a separate group shows the weapon and two shield texts.
void GunOfferExtendedScreen::BuildLayout() {
  Platform::GameObject* p1 = _defaultPreview1.GetAlive();
  Platform::GameObject* p2 = _defaultPreview2.GetAlive();
  Platform::GameObject* p3 = _defaultPreview3.GetAlive();
  const bool outfit = _extras.HasOutfit();
  const bool helicopter = _extras.HasHelicopter();
  SetActive(_defaultRewardObject, outfit || helicopter);
  SetActive(_twoShieldsRewardObject, !outfit && !helicopter);
  // Unequal flags mean exactly one extra was rolled. Outfit without helicopter shows the shields;
  // both or neither hides this object, and the case of neither uses the two-shields group instead.
  SetActive(_defaultShieldsObject, outfit != helicopter);
  if (outfit != helicopter)
    if (auto* t = _defaultShieldsText.GetAlive()) t->SetText(ShieldsText());
  if (outfit && helicopter) {
    if (p1) BuildOutfit(*p1);
    if (p2) BuildHelicopter(*p2, false);
    if (p3) {
      Move(*p3, {170, -52, 0});
      ImageOff(*p3);
      Offers::PlaceWeapon(p3, _skinInfo, Offers::GunPlacement::Normal, false);
    }
  } else if (outfit || helicopter) {
    // The first place holds whichever extra exists. A helicopter turns only here, where it is the
    // sole extra; beside an outfit it stands still.
    if (p1) outfit ? BuildOutfit(*p1) : BuildHelicopter(*p1, true);
    if (p2) {
      ImageOff(*p2);
      Move(*p2, {160, 66, 0}, 0.75f);
      Offers::PlaceWeapon(p2, _skinInfo, Offers::GunPlacement::Rotating, false);
    }
    SetActive(_defaultPreview3, false);
  } else {
    if (Platform::GameObject* place = _twoShieldsPreview.GetAlive()) {
      Move(*place, {-15, 50, 0}, 0.8f);
      Offers::PlaceWeapon(place, _skinInfo, Offers::GunPlacement::Rotating, false);
    }
    for (auto* t : {_twoShieldsText1.GetAlive(), _twoShieldsText2.GetAlive()})
      if (t) t->SetText(ShieldsText());
  }
}

void GunOfferExtendedScreen::BuildOutfit(Platform::GameObject& place) {
  ImageOff(place);
  if (!_dummyPrefab.Valid()) return;
  Platform::GameObject* dummy = Platform::Engine::Current().Instantiate(_dummyPrefab, &place.GetTransform());
  if (!dummy) return;
  // All the parts go onto the same dummy, so the outfit is seen as one figure.
  if (auto* skin = dummy->GetComponent<Game::Skins::CharacterSkinDummy>())
    for (const auto& part : _extras.outfit) skin->Init(*part, false);
  // Set after the parts are put on, so that objects they may have added under the dummy get the
  // layer too.
  Game::HierarchyUtils::SetLayerRecursively(dummy, Offers::kUiLayer);
  Platform::Transform& t = dummy->GetTransform();
  t.SetLocalPosition(kOutfitPosition);
  t.SetLocalScale(Platform::Vector3(kOutfitScale));
  t.SetLocalRotation(Platform::QuatFromEuler({0, 180, 0}));
}

void GunOfferExtendedScreen::BuildHelicopter(Platform::GameObject& place, bool turning) {
  ImageOff(place);
  // Needs a rolled helicopter: BuildLayout calls this method only when HasHelicopter is true, and
  // the error text below reads its Id.
  Game::Skins::HelicopterSkinInfoCustomizeAdapter adapter(_extras.helicopter);
  const Platform::Template model = adapter.Get3DObject();
  if (!model.Valid()) {
    Platform::Log::Error("GunOfferExtendedScreen: helicopter {} has no model; no preview", _extras.helicopter->Id);
    return;
  }
  auto& engine = Platform::Engine::Current();
  // The holder sits between the place and the model so that the turn can act on the holder alone,
  // while the model keeps its tilt, scale and offset relative to it.
  Platform::GameObject* holder = engine.CreateGameObject("HelicopterHolder", &place.GetTransform());
  Platform::GameObject* preview = engine.Instantiate(model, &holder->GetTransform());
  if (!preview) return;
  adapter.ProcessInstantiatedObject(*preview);
  Game::HierarchyUtils::SetLayerRecursively(holder, Offers::kUiLayer);
  Platform::Transform& t = preview->GetTransform();
  t.SetLocalScale(Platform::Vector3(kHelicopterScale));
  t.SetLocalPosition(kHelicopterPosition);
  t.SetLocalRotation(Platform::QuatFromEuler(kHelicopterAngles));
  if (turning) {
    // Each loop adds 90 degrees to where the last one ended, so at 2 seconds a loop a full circle
    // takes 8 seconds. Linear easing keeps the speed even across the joins. The loop has no end,
    // so the tween is kept in _turn for OnDestroy to kill.
    _turn = Platform::Tweens::RotateAddWorld(holder->GetTransform(), {0, 90, 0}, kHelicopterTurnSeconds);
    _turn.SetEase(Platform::Ease::Linear).SetLoops(-1, Platform::LoopType::Incremental).SetUpdate(true);
  }
}

PurchaseExtras GunOfferExtendedScreen::Extras() const {
  PurchaseExtras extras;
  extras.screen = PurchaseExtras::kGunOfferExtendedScreen;
  if (_extras.HasOutfit())
    for (const auto& part : _extras.outfit) extras.outfits.push_back(part->Id);
  if (_extras.HasHelicopter()) extras.helicopter = _extras.helicopter->Id;
  const int packs = _extras.ShieldPacks();
  if (packs > 0) {
    // The total over all packs: two packs of 5 shields give 10. Without packs both shield fields
    // keep their defaults.
    extras.shields = packs * Remote::GunOfferExtendedShields();
    extras.shieldOfferShown = true;
  }
  return extras;
}

void GunOfferExtendedScreen::Update() {
  Offers::UpdateOfferScreen(*this, _closeSoon, _skinInfo != nullptr, _view, Offers::TimedOffer::GunOffer);
}

void GunOfferExtendedScreen::PurchaseGun() {
  // Refuses a tap when the wrapper is gone, when no weapon was found, or when the screen is
  // already closing.
  if (!_purchaseWrapper || !_skinInfo || IsClosing()) return;
  // The purchase can finish after the screen is destroyed. The callback therefore holds a handle
  // and does nothing once the screen is gone, where a captured this would dangle.
  Platform::Handle<GunOfferExtendedScreen> self(this);
  Offers::PurchaseOfferedGun(
      "GunOfferExtendedScreen", *_purchaseWrapper, _skinInfo,
      [self] {
        if (auto* s = self.GetAlive()) s->OnPurchaseComplete();
      },
      Extras());
}

// The grant owned (and selected) the extras; the screen dresses the player,
// changes the helicopter in the scene and closes.
void GunOfferExtendedScreen::OnPurchaseComplete() {
  // Each step runs only for an extra that was rolled. The shield event only asks for the label to
  // be refreshed; no shields are added here.
  if (_extras.HasOutfit())
    for (const auto& part : _extras.outfit) Offers::DressPlayer(part);
  if (_extras.HasHelicopter()) Game::GlobalEventDispatcher::Instance().Dispatch(Game::HelicopterSkinChangedEvent{});
  if (_extras.ShieldPacks() > 0) Game::GlobalEventDispatcher::Instance().Dispatch(Game::ShouldUpdateShieldsLabelEvent{});
  LogAnalytics::LogWeaponOfferEvent(Event::iap_offer_successful, _skinInfo);
  Offers::HandBoughtWeapon();
  Close();
}

void GunOfferExtendedScreen::OnDestroy() {
  // The endless turn must be stopped explicitly, and this is done before the base class tears the
  // popup down.
  _turn.Kill();
  _purchaseWrapper.reset();
  PopupScreen::OnDestroy();
}

}  // namespace UI
