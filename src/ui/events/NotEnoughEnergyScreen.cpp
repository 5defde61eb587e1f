/*
 * Fills the energy offer with its texts and wires its ways out: a watched video grants energy and
 * closes, a purchase runs through the wrapper this screen owns and then closes, and the regular
 * levels button loads a level scene. Show first lets the popup base cover the other screens, then
 * sets up each widget on its own, so an absent one costs only its own part. Both offers leave
 * through Close, which hands over to the base's closing steps.
 */
#include "ui/events/NotEnoughEnergyScreen.h"

#include <fmt/format.h>

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "meta/currency/EnergyAgent.h"
#include "ui/events/EventScreenLinks.h"
#include "ui/framework/PriceTextWrapper.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

namespace {
using Game::Var;
using Remote = Game::Configs::RemoteConfigWrapper;
// Inline icons of the text renderer: the video and the energy.
constexpr const char* kVideoSprite = "<sprite index=0>";
constexpr const char* kEnergySprite = "<sprite index=1>";
}  // namespace

void NotEnoughEnergyScreen::Show() {
  PopupScreen::Show();
  // The callbacks hold a handle and not a bare pointer: a tap or purchase result that arrives
  // after the screen is gone gets null and does nothing.
  Platform::Handle<NotEnoughEnergyScreen> self(this);
  if (auto* b = _closeButton.GetAlive())
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->Close();
    });
  if (auto* b = _playRegularLevelsButton.GetAlive())
    b->onClick.AddListener([] {
      // Set before the load is asked for, so the switch is already on when the level scene starts.
      Game::GlobalSettings::Switches.StartImmediately = true;
      EventScreens::LoadCurrentLevelScene();
    });
  if (auto* r = _freeEnergyButton.GetAlive()) {
    r->Init(kRewardedPlacement);
    r->VideoWatched.Add(Game::Handler<bool>::Bind(*this, &NotEnoughEnergyScreen::OnVideo));
  }
  if (auto* t = _freeEnergyText.GetAlive()) t->SetText(fmt::format("+{}", Remote::EventFreeEnergyCount()));
  if (auto* t = _descriptionText.GetAlive())
    t->SetText(ScreenServices::Localised("event_how_to_earn_energy", kVideoSprite, kEnergySprite));
  if (auto* t = _headerText.GetAlive()) t->SetText(ScreenServices::Localised("not_enough_energy", kEnergySprite));
  if (auto* t = _payedEnergyText.GetAlive()) t->SetText(fmt::format("+{}", Remote::EventPayedEnergyCount()));
  if (auto* t = _payedEnergyButtonText.GetAlive())
    PriceTextHelper::CreatePriceTextWrapper(*t, Remote::EventEnergyPackId());
  // Built before the buy button gets its listener, since BuyEnergy does nothing without a wrapper.
  _purchaseWrapper = std::make_unique<PurchaseWrapper>(*this);
  if (auto* b = _payedEnergyButton.GetAlive())
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->BuyEnergy();
    });
}

void NotEnoughEnergyScreen::OnVideo(bool success) {
  // A video that did not succeed is not counted and grants nothing; the screen stays open for
  // another choice.
  if (!success) return;
  Var::SetEventRewardedWatched(Var::EventRewardedWatched() + 1);
  Game::Meta::EnergyAgent::ChangeRealEnergyCount(Remote::EventFreeEnergyCount(), Game::EnergyChangeSource::NoEnergyAds,
                                                 "", false);
  Close();
}

void NotEnoughEnergyScreen::BuyEnergy() {
  if (!_purchaseWrapper) return;
  Platform::Handle<NotEnoughEnergyScreen> self(this);
  // The callback must not add energy itself, or the player would get it twice: once here and once
  // with the store's grant.
  _purchaseWrapper->StartPurchase(
      Remote::EventEnergyPackId(),
      [self] {
        if (auto* s = self.GetAlive()) s->Close();
      },
      {});
}

void NotEnoughEnergyScreen::OnDestroy() {
  // The wrapper was built on a reference to this screen, so it is dropped before the base
  // teardown.
  _purchaseWrapper.reset();
  BaseScreen::OnDestroy();
}

}  // namespace UI
