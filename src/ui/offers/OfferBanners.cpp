/*
 * Runs the common life of an offer banner and supplies the parts that differ between the starter
 * pack and the gun offer. Init, called on each enabling, finds the weapon, places it and wires the
 * button; UpdateTimer then refreshes the offer's state each frame, shows it, and may open the
 * offer screen once by itself. The base class works only through virtual calls, which the two
 * banners answer from their own Var entries and services.
 */
#include "ui/offers/OfferBanners.h"

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "meta/offers/GunOfferService.h"
#include "meta/offers/StarterPackService.h"
#include "platform/engine/Log.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/ScreenManager.h"
#include "ui/offers/StarterPackScreen.h"

namespace UI {

namespace {
using Game::LastChanceState;
using Game::OfferPopupState;
using Game::Var;
using Remote = Game::Configs::RemoteConfigWrapper;
}  // namespace

void OfferBanner::Init() {
  _skinInfo = Offers::FindWeapon(OfferedWeapon());
  if (!_skinInfo) {
    Platform::Log::Error("Offer banner: weapon {} has no record; hidden", OfferedWeapon());
    GetGameObject().SetActive(false);
    return;
  }
  Offers::PlaceWeapon(_gunParent.GetAlive(), _skinInfo, Placement(), true);
  // Init runs again on each enabling, so the view is rebuilt from empty and the listeners below
  // are cleared before one is added; otherwise a tap could open the screen twice.
  _view = {};
  _view.timerText = _timerText;
  _view.clockIcon = _clockIcon;
  _view.lastChanceObject = _lastChanceObject;
  if (auto* b = _buttonShow.GetAlive()) {
    b->onClick.RemoveAllListeners();
    Platform::Handle<OfferBanner> self(this);
    b->onClick.AddListener([self] {
      if (auto* banner = self.GetAlive()) banner->Show();
    });
  }
}

void OfferBanner::OnDisable() {
  if (auto* b = _buttonShow.GetAlive()) b->onClick.RemoveAllListeners();
}

void OfferBanner::UpdateTimer() {
  if (!_skinInfo) return;
  // Must come before State is read, so that a countdown that has just run out is noticed in this
  // same frame.
  UpdateState();
  const LastChanceState state = State();
  _view.Show(state == LastChanceState::TimeNotExceeded, SecondsLeft());
  auto& s = Game::GlobalSettings::Switches;
  // Nothing is marked while the popup state is undecided or on the first home screen, so the
  // automatic opening stays pending for a later frame or visit.
  if (state != LastChanceState::TimeExceeded || s.OfferPopupShownOnHomeScreen == OfferPopupState::NotClarified ||
      s.IsFirstHomeScreen)
    return;
  // Marked before the popup check, so the chance is used up even when another popup was already
  // shown. With NotShown, the state becomes Showed, the shared flag becomes Shown and the screen
  // opens; on the next frame a state still at Showed returns above.
  SetShowed();
  if (s.OfferPopupShownOnHomeScreen == OfferPopupState::NotShown) {
    s.OfferPopupShownOnHomeScreen = OfferPopupState::Shown;
    Show();
  }
}

void StarterPackBanner::Init() {
  OfferBanner::Init();
  const bool extended = Remote::StarterPackExtended();
  SetActive(_extendedObject, extended);
  SetActive(_adsObject, !extended);
}

void StarterPackBanner::ShowStarterPackScreen() {
  ScreenManager* manager = ScreenManager::Instance();
  if (!manager) return;
  const auto id = Remote::StarterPackExtended() ? Game::UIScreens::StarterPackExtendedScreen
                                                : Game::UIScreens::StarterPackScreen;
  // The cast gives null when no screen was opened or it is of another type, and the mark is then
  // skipped.
  if (auto* screen = dynamic_cast<StarterPackScreen*>(manager->Show(id))) screen->SetOpenFromButton(false);
}

int StarterPackBanner::OfferedWeapon() const { return Var::StarterPackGunId(); }
void StarterPackBanner::UpdateState() { Game::Offers::StarterPackService::UpdateStarterPackState(); }
LastChanceState StarterPackBanner::State() const { return Var::StarterPackLastChanceState(); }
void StarterPackBanner::SetShowed() { Var::SetStarterPackLastChanceState(LastChanceState::Showed); }
int64_t StarterPackBanner::SecondsLeft() const { return Game::Offers::StarterPackService::SecondsLeft(); }

// The variant follows the same remote switch as the starter pack, so changing that switch changes
// both offers.
void GunOfferBanner::ShowGunOfferScreen() {
  if (ScreenManager* manager = ScreenManager::Instance())
    manager->Show(Remote::StarterPackExtended() ? Game::UIScreens::GunOfferExtendedScreen
                                                : Game::UIScreens::GunOfferScreen);
}

int GunOfferBanner::OfferedWeapon() const { return Var::GunOfferGunId(); }
void GunOfferBanner::UpdateState() { Game::Offers::GunOfferService::UpdateGunOfferState(); }
LastChanceState GunOfferBanner::State() const { return Var::GunOfferLastChanceState(); }
void GunOfferBanner::SetShowed() { Var::SetGunOfferLastChanceState(LastChanceState::Showed); }
int64_t GunOfferBanner::SecondsLeft() const { return Game::Offers::GunOfferService::SecondsLeft(); }

}  // namespace UI
