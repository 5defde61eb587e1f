/*
 * Runs the city menu from its first display to the loading of an event level. Show fills and binds
 * the widgets, while AfterShown and Activate deal with an event whose time ran out and start
 * listening for that news; Deactivate stops listening. Play either opens the no-energy screen or
 * sends energy flying and then charges for the level and loads it. Two flags tie these paths
 * together: _listening keeps bus registration single, and _startingLevel blocks a second play and
 * keeps the listener off once a level is on its way.
 */
#include "ui/events/EventMainMenu.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/utils/TextFormatExtensions.h"
#include "meta/currency/EnergyAgent.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "meta/offers/GunOfferService.h"
#include "meta/offers/StarterPackService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"
#include "ui/events/EventPopup.h"
#include "ui/events/EventScreenLinks.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/LevelFlowLink.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/ScreenServices.h"
#include "ui/hud/FlyingMoney.h"
#include "ui/hud/LevelBar.h"

namespace UI {

namespace {
using Game::Var;
using Game::Meta::EnergyAgent;
using Game::Meta::EventManager;
using Game::Meta::EventUtils;
using Remote = Game::Configs::RemoteConfigWrapper;

// Gives null when there is no manager, no such screen or a screen of another type, so callers test
// the result before use.
LevelBar* SceneLevelBar() {
  ScreenManager* manager = ScreenManager::Instance();
  return manager ? dynamic_cast<LevelBar*>(manager->TryGetScreen(Game::UIScreens::LevelBar)) : nullptr;
}

// The scene the current event level plays in.
const char* EventLevelScene() { return EventUtils::IsCoverLevel() ? "CoverMode" : "GameplayScene"; }
}  // namespace

void EventMainMenu::Awake() {
  SetActive(_starterPackBanner, false);
  SetActive(_gunOfferBanner, false);
}

void EventMainMenu::Start() { UpdateTolvPromo(); }

// May run more than once: BindButtons clears old listeners first, and the texts are simply written
// again.
void EventMainMenu::Show() {
  BaseScreen::Show();
  if (auto* t = _energyText.GetAlive()) t->SetText(std::to_string(Remote::EventLevelEnergyCost()));
  BindButtons();
  UpdatePump();
  if (auto* t = _timerDescriptionText.GetAlive())
    t->SetText(ScreenServices::Localised(EventScreens::RunningEventType().Title));
  UpdateOfferBanners();
  UpdateTimer();
}

void EventMainMenu::AfterShown() {
  BaseScreen::AfterShown();
  FinishTimeUpEvent();
  Listen(true);
}

// Refreshes what may have changed while another screen was in front. FinishTimeUpEvent checks
// directly for a waiting event, since one announced while the listener was off would not have
// reached this menu.
void EventMainMenu::Activate() {
  BaseScreen::Activate();
  UpdateTolvPromo();
  UpdateOfferBanners();
  FinishTimeUpEvent();
  // OnPlay has stopped listening by the time energy is flying. Listening again here would let a
  // time-up event open its popup over a level that is about to load.
  if (!_startingLevel) Listen(true);
  UpdatePump();
}

void EventMainMenu::Deactivate() {
  SetActive(_tolvPromo, false);
  ScreenServices::HideCrossPromotion();
  BaseScreen::Deactivate();
  Listen(false);
}

void EventMainMenu::OnDestroy() {
  Listen(false);
  BaseScreen::OnDestroy();
}

void EventMainMenu::Update() {
  BaseScreen::Update();
  UpdateTimer();
}

void EventMainMenu::UpdateTimer() {
  if (auto* t = _timerText.GetAlive())
    t->SetText(Game::TextFormatExtensions::ToCountdownString(EventScreens::RunningSecondsLeft()));
}

// The lambdas hold a handle instead of a bare pointer, so a click that outlives the menu does
// nothing. The back button needs no menu state and captures nothing.
void EventMainMenu::BindButtons() {
  UnbindButtons();
  Platform::Handle<EventMainMenu> self(this);
  auto bind = [self](const Platform::Handle<Platform::Button>& button, void (EventMainMenu::*action)()) {
    if (auto* b = button.GetAlive())
      b->onClick.AddListener([self, action] {
        if (auto* s = self.GetAlive()) (s->*action)();
      });
  };
  if (auto* b = _backButton.GetAlive()) b->onClick.AddListener([] { EventScreens::LoadCurrentLevelScene(); });
  bind(_infoButton, &EventMainMenu::ShowInfo);
  bind(_timerButton, &EventMainMenu::ShowInfo);
  bind(_playButton, &EventMainMenu::OnPlay);
}

void EventMainMenu::UnbindButtons() {
  for (const auto* b : {&_backButton, &_playButton, &_infoButton, &_timerButton})
    if (auto* button = b->GetAlive()) button->onClick.RemoveAllListeners();
}

// Repeated calls with the same value do nothing, so Show, Activate and the no-energy paths can
// overlap without registering twice or removing a listener that was not added.
void EventMainMenu::Listen(bool on) {
  if (on == _listening) return;
  auto& bus = Game::GlobalEventDispatcher::Instance();
  if (on)
    bus.AddListener(*this, &EventMainMenu::OnEventWaitsToFinish);
  else
    bus.RemoveListener(*this, &EventMainMenu::OnEventWaitsToFinish);
  _listening = on;
}

// Returns at once unless an event is waiting, so it can be called from several places. The popup
// is filled while the event still waits, and closing it leaves for the level scene. The event is
// finished even when no popup could be shown.
void EventMainMenu::FinishTimeUpEvent() {
  EventManager& events = EventManager::Instance();
  if (!events.DoesEventWaitToFinish()) return;
  if (ScreenManager* manager = ScreenManager::Instance())
    if (auto* popup = dynamic_cast<EventPopup*>(manager->Show(Game::UIScreens::EventPopup))) {
      popup->Init(EventPopupState::TimeOver);
      popup->onClose.Add(Game::Handler<BaseScreen&>::Bind(*this, [](BaseScreen&) {
        EventScreens::LoadCurrentLevelScene();
      }));
    }
  events.FinishWaitingEvent();
}

void EventMainMenu::UpdateTolvPromo() {
  const bool show = Remote::ShowTolvPromo();
  SetActive(_tolvPromo, show);
  if (show) ScreenServices::ShowCrossPromotion();
}

// The starter pack takes precedence: with both offers active, only its banner shows.
void EventMainMenu::UpdateOfferBanners() {
  const bool starterPack = Game::Offers::StarterPackService::IsStarterPackActive();
  SetActive(_starterPackBanner, starterPack);
  SetActive(_gunOfferBanner, !starterPack && Game::Offers::GunOfferService::IsGunOfferActive());
}

// Makes the play button pulse only for a player at wave 1, level 1 who has not started the wave. A
// button without an animator is left as it is.
void EventMainMenu::UpdatePump() {
  auto* b = _playButton.GetAlive();
  auto* animator = b ? b->GetGameObject().GetComponent<Platform::Animator>() : nullptr;
  if (animator && !Var::EventWaveStarted() && EventUtils::GetCurrentWave() == 1 &&
      EventUtils::GetCurrentLevelInWave() == 1)
    animator->SetBool(kPumpBool, true);
}

void EventMainMenu::ShowInfo() {
  if (ScreenManager* manager = ScreenManager::Instance())
    if (auto* popup = dynamic_cast<EventPopup*>(manager->Show(Game::UIScreens::EventPopup)))
      popup->Init(EventPopupState::InfoShow);
}

void EventMainMenu::OnPlay() {
  if (_startingLevel) return;
  // The real count decides, not the displayed one. With a cost of 5, having 5 is enough and having
  // 4 opens the no-energy screen.
  if (EnergyAgent::GetRealEnergyCount() < Remote::EventLevelEnergyCost()) {
    OpenNoEnergyScreen();
    return;
  }
  // Nothing is charged for a level that has nowhere to load.
  if (!Platform::Registry::Instance().FindScene(EventLevelScene())) {
    Platform::Log::Error("EventMainMenu: no scene \"{}\" for the event level; nothing charged", EventLevelScene());
    return;
  }
  // Set before the flight begins, so neither another press nor an Activate during it can
  // interfere.
  _startingLevel = true;
  UnbindButtons();
  Listen(false);
  auto* b = _playButton.GetAlive();
  auto* flight = b ? b->GetGameObject().GetComponent<Elements::FlyingMoney>() : nullptr;
  // Without a flight component there is no landing to wait for, so the level starts immediately.
  if (!flight) {
    StartEventLevel();
    return;
  }
  if (LevelBar* bar = SceneLevelBar())
    if (Platform::Transform* energy = bar->EnergyTransform()) flight->FlySource = &energy->GetGameObject();
  // Lowers only the displayed count, one for each element that appears. The real count stays
  // untouched until StartEventLevel.
  flight->ElementAppearedAction = [] { EnergyAgent::SetVisualEnergyCount(EnergyAgent::VisualEnergyCount() - 1); };
  Game::AudioManager::Play(kFlightSound);
  Platform::Handle<EventMainMenu> self(this);
  // The amount is scaled by what one spawn carries: a cost of 5 at 10 per spawn asks for 50, five
  // spawns' worth.
  flight->StartMoneyFly(Remote::EventLevelEnergyCost() * flight->MoneyPerSpawn(), [self] {
    if (auto* s = self.GetAlive()) s->StartEventLevel();
  });
}

// Reached directly or when the flight lands. This is the one place in the menu that takes real
// energy; the displayed count is reset after the charge, replacing the steps counted down during
// the flight.
void EventMainMenu::StartEventLevel() {
  const int cost = Remote::EventLevelEnergyCost();
  const auto* event = EventUtils::GetCurrentEventData();
  EnergyAgent::ChangeRealEnergyCount(-cost, Game::EnergyChangeSource::LevelStart, event ? event->EventType() : "",
                                     false);
  EnergyAgent::ResetVisualEnergyCount();
  Var::IsEventPlayActive = true;
  // Must come before SetCurrentWorld, which overwrites the world being remembered.
  Var::SetPrevEventWorld(Var::CurrentWorld());
  const bool cover = EventUtils::IsCoverLevel();
  const auto type = EventScreens::RunningEventType();
  Var::SetCurrentWorld(cover ? type.WorldCover : type.WorldVanilla);
  Var::SetStartFromChunk(1);
  LevelFlowLink::LoadScene(cover ? "CoverMode" : "GameplayScene", EventScreens::kSceneFade);
}

void EventMainMenu::OpenNoEnergyScreen() {
  ScreenManager* manager = ScreenManager::Instance();
  if (!manager) return;
  // Only objects that are active now are remembered. One that was already hidden stays hidden when
  // the no-energy screen closes.
  _hiddenUnderNoEnergy.clear();
  for (const auto& h : _objectsToToggleOnNoEnergyScreen)
    if (auto* go = h.GetAlive(); go && go->ActiveSelf()) {
      go->SetActive(false);
      _hiddenUnderNoEnergy.push_back(h);
    }
  manager->Hide(Game::UIScreens::EventProgress);
  if (LevelBar* bar = SceneLevelBar()) bar->SetSettingsButtonActive(false);
  Listen(false);
  BaseScreen* screen = manager->Show(Game::UIScreens::EventNoEnergy);
  // If the screen can't be shown, no close will ever arrive to restore the widgets, so the restore
  // runs here.
  if (!screen) {
    OnNoEnergyScreenClosed();
    return;
  }
  Platform::Handle<EventMainMenu> self(this);
  screen->onClose.Add(Game::Handler<BaseScreen&>::Bind(*this, [self](BaseScreen&) {
    if (auto* s = self.GetAlive()) s->OnNoEnergyScreenClosed();
  }));
}

// Undoes OpenNoEnergyScreen step by step: widgets, progress dots, settings button, listener.
// Clearing the list keeps a later opening from reviving old entries.
void EventMainMenu::OnNoEnergyScreenClosed() {
  for (const auto& h : _hiddenUnderNoEnergy)
    if (auto* go = h.GetAlive()) go->SetActive(true);
  _hiddenUnderNoEnergy.clear();
  if (ScreenManager* manager = ScreenManager::Instance()) manager->Show(Game::UIScreens::EventProgress);
  if (LevelBar* bar = SceneLevelBar()) bar->SetSettingsButtonActive(true);
  Listen(true);
}

}  // namespace UI
