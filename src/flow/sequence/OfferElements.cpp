/*
 * Runs the level-start steps that deal with offers, the event popup and the banner advert. Each
 * Start does its work in one pass and ends in Finish, so a screen that fails to open is logged and
 * the sequence still goes on. The steps share state through GlobalSettings::Switches and the
 * stored last-chance values: DefaultChangeOfferStateElement sets OfferPopupShownOnHomeScreen to a
 * fixed state, and DefaultPurchasingElement sets it to Shown when an offer opens. The purchasing
 * step looks up the open home screen, so the step that opens it has to run first.
 */
#include "flow/sequence/OfferElements.h"

#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "meta/events/EventStateUpdater.h"
#include "meta/events/EventUtils.h"
#include "meta/offers/GearsOfferService.h"
#include "meta/offers/GunOfferService.h"
#include "meta/offers/StarterPackService.h"
#include "platform/engine/Log.h"
#include "services/ads/TolvKitWrapper.h"
#include "ui/events/EventPopup.h"
#include "ui/framework/ScreenManager.h"
#include "ui/menus/MainMenu.h"
#include "ui/offers/StarterPackScreen.h"

namespace Game::LevelSequence {

namespace {
UI::BaseScreen* Show(UIScreens id) {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  return screens ? screens->Show(id) : nullptr;
}
}  // namespace

void DefaultLastChanceElement::Start(LevelSequenceContext&) {
  if (Var::StarterPackLastChanceState() == LastChanceState::Showed)
    Var::SetStarterPackLastChanceState(LastChanceState::Refused);
  // The gun offer also marks its extended slot for an update, as the close handler of the one-time
  // extended offer does further down.
  if (Var::GunOfferLastChanceState() == LastChanceState::Showed) {
    Var::SetGunOfferLastChanceState(LastChanceState::Refused);
    DataStorage::Data::Preferences().SetGunOfferExtendedSlotNeedUpdate(true);
  }
  Finish();
}

void DefaultChangeOfferStateElement::Start(LevelSequenceContext&) {
  GlobalSettings::Switches.OfferPopupShownOnHomeScreen = _state;
  Finish();
}

void DefaultEventPopupElement::Start(LevelSequenceContext&) {
  if (!GlobalSettings::Switches.EventPopupShown && Meta::EventUtils::IsRunningEvent()) {
    // A cast of a null pointer gives null, so a missing screen manager, a failed open and a screen
    // of another type all end in the log line.
    if (auto* popup = dynamic_cast<UI::EventPopup*>(Show(UIScreens::EventPopup)))
      popup->Init(UI::EventPopupState::StartGameShow);
    else
      Platform::Log::Error("Level start: {}: the event popup did not open", Name());
  }
  Finish();
}

// Defined here because destroying the unique_ptr needs the complete EventStateUpdater, which the
// header only declares.
CreateEventUpdaterElement::CreateEventUpdaterElement() = default;
CreateEventUpdaterElement::~CreateEventUpdaterElement() = default;

void CreateEventUpdaterElement::Start(LevelSequenceContext&) {
  _updater = std::make_unique<Meta::EventStateUpdater>();
  Finish();
}

void DefaultPurchasingElement::Start(LevelSequenceContext&) {
  auto& s = GlobalSettings::Switches;
  const bool extended = Configs::RemoteConfigWrapper::StarterPackExtended();
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  // Without an open home screen this is null, which rules out the second and third branches below;
  // the first one does not ask for it.
  auto* menu = screens ? dynamic_cast<UI::MainMenu*>(screens->TryGetScreen(UIScreens::MainMenu)) : nullptr;
  const bool firstHome = s.IsFirstHomeScreen;
  // The two OnLevelStart switches bypass this condition, so a requested offer can open even on the
  // first home screen.
  const bool noOfferYet = !s.GunOfferShownOnce && !firstHome;
  // The offer stays open over the home screen; an unmapped one is only logged.
  const auto offer = [this, &s](UIScreens id) {
    UI::BaseScreen* screen = Show(id);
    if (screen)
      s.OfferPopupShownOnHomeScreen = OfferPopupState::Shown;
    else
      Platform::Log::Error("Level start: {}: the offer screen {} did not open (its screen is not built)", Name(),
                           ToString(id));
    return screen;
  };
  if (Offers::StarterPackService::IsStarterPackActive() && Offers::GunOfferService::IsGunOfferActive() && !firstHome) {
    Offers::GunOfferService::SetToOneTime();
    if (UI::BaseScreen* screen = offer(extended ? UIScreens::GunOfferExtendedScreen : UIScreens::GunOfferScreen))
      screen->onClose.Add(Handler<UI::BaseScreen&>::Bind(*screen, [extended](UI::BaseScreen&) {
        Var::SetGunOfferLastChanceState(LastChanceState::Refused);
        if (extended) DataStorage::Data::Preferences().SetGunOfferExtendedSlotNeedUpdate(true);
      }));
  } else if (menu && menu->StarterPackShown() && (s.ShowStarterPackOnLevelStart || noOfferYet)) {
    // Cleared before the screen opens, so one request gives one attempt. GunOfferShownOnce is set
    // for the starter pack too, which makes noOfferYet false for both offers next time.
    s.ShowStarterPackOnLevelStart = false;
    s.GunOfferShownOnce = true;
    // Opened by the game, not by the player's tap.
    if (auto* pack = dynamic_cast<UI::StarterPackScreen*>(
            offer(extended ? UIScreens::StarterPackExtendedScreen : UIScreens::StarterPackScreen)))
      pack->SetOpenFromButton(false);
  } else if (menu && menu->GunOfferShown() && (s.ShowGunOfferOnLevelStart || noOfferYet)) {
    Offers::GunOfferService::UpdateGunOfferTimestamp();
    s.GunOfferShownOnce = true;
    s.ShowGunOfferOnLevelStart = false;
    offer(extended ? UIScreens::GunOfferExtendedScreen : UIScreens::GunOfferScreen);
  }
  Finish();
}

void DefaultBannerElement::Start(LevelSequenceContext&) {
  if (!GlobalSettings::Switches.ShowBanners) TolvKitWrapper::HideBanner();
  Finish();
}

void ShowBannerElement::Start(LevelSequenceContext&) {
  if (GlobalSettings::Switches.ShowBanners) TolvKitWrapper::ShowBanner();
  Finish();
}

void DefaultStartOfferElement::Start(LevelSequenceContext&) {
  Offers::GearsOfferService::TryStartOffer();
  Finish();
}

}  // namespace Game::LevelSequence
