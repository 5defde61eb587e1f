#include "flow/sequence/OfferElements.h"

#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "services/ads/TolvKitWrapper.h"

namespace Game::LevelSequence {

void DefaultLastChanceElement::Start(LevelSequenceContext&) {
  if (Var::StarterPackLastChanceState() == LastChanceState::Showed)
    Var::SetStarterPackLastChanceState(LastChanceState::Refused);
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
  if (GlobalSettings::Switches.EventPopupShown) {
    Finish();
    return;
  }
  LogWaitingFor(Name(), "EventUtils.IsRunningEvent and the event popup (live events)");
}

void DefaultBannerElement::Start(LevelSequenceContext&) {
  if (!GlobalSettings::Switches.ShowBanners) TolvKitWrapper::HideBanner();
  Finish();
}

void ShowBannerElement::Start(LevelSequenceContext&) {
  if (GlobalSettings::Switches.ShowBanners) TolvKitWrapper::ShowBanner();
  Finish();
}

}  // namespace Game::LevelSequence
