/*
 * Sets up the home screen's buttons, banners and live events, and takes the handlers down when it
 * is covered. Show prepares buttons and offers, AfterShown settles the events, and Activate does
 * both again on return. Deactivate must run in between, because SetupButtons adds actions without
 * clearing old ones. Unlock conditions are read afresh at each setup, so progress made meanwhile
 * shows up on return.
 */
#include "ui/menus/MainMenu.h"

#include "core/levels/StagePosition.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "meta/offers/GunOfferService.h"
#include "meta/offers/StarterPackService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "ui/events/EventPopup.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/ScreenServices.h"
#include "ui/menus/MenuTargets.h"

namespace UI {

using Game::GlobalSettings;
using Game::Var;
using Game::Configs::RemoteConfigWrapper;
using Game::Meta::EventManager;

void MainMenu::Awake() {
  // The banners start hidden, and the setup methods turn on those that apply.
  SetActive(_starterPackBanner, false);
  SetActive(_gunOfferBanner, false);
  SetActive(_eventBanner, false);
}

void MainMenu::Start() { UpdateTolvPromo(); }

void MainMenu::Show() {
  BaseScreen::Show();
  SetupButtons();
  SetupOfferBanners();
}

void MainMenu::AfterShown() {
  // The order matters: the ended event is finished first, then the waiting one is started, and the
  // banners are set last because they depend on which event is running or next.
  FinishWaitingEvent();
  EventManager::Instance().StartWaitingEvent();
  AddBusListeners();
  SetupEventBanners();
}

void MainMenu::Activate() {
  BaseScreen::Activate();
  UpdateTolvPromo();
  SetupOfferBanners();
  SetupButtons();
  FinishWaitingEvent();
  EventManager::Instance().StartWaitingEvent();
  AddBusListeners();
  SetupEventBanners();
}

void MainMenu::Deactivate() {
  ScreenServices::HideCrossPromotion();
  CleanupButtons();
  RemoveBusListeners();
  BaseScreen::Deactivate();
}

void MainMenu::OnCloseAnimationFinished() {
  // The card belongs to the home screen: it must not stay over the round.
  ScreenServices::HideCrossPromotion();
  CleanupButtons();
  BaseScreen::OnCloseAnimationFinished();
}

void MainMenu::OnDestroy() {
  // The dispatcher is global and outlives this screen, so a listener left on it would be called on
  // a destroyed object.
  RemoveBusListeners();
  BaseScreen::OnDestroy();
}

void MainMenu::SetupButtons() {
  const int level = Var::CurrentLevel();
  const bool garage = GlobalSettings::IsHelicopterCustomiseOpen();
  // The garage depends on its setting alone, while outfits and guns also need their unlock level,
  // which itself counts as reached.
  const bool look = level >= RemoteConfigWrapper::UnlockLevelOutfits() && GlobalSettings::IsCharacterCustomizeOpen();
  const bool guns = level >= RemoteConfigWrapper::UnlockLevelGuns() && GlobalSettings::IsGunCustomizeOpen();
  // Strictly greater, so the map opens with the first level of stage 2: with 5 levels on a stage,
  // level 5 keeps it locked and level 6 unlocks it.
  const bool map = level > Game::Stage::LevelsOnStage();
  SetActive(_customizeUi, garage || look || guns || map);
  // The bank shares the condition for guns, which is why the group's visibility above has no
  // separate term for it.
  SetupBottomButton(bankButton.GetAlive(), "IconBank", &MenuTargets::OpenBank, guns);
  SetupBottomButton(garageButton.GetAlive(), "IconGarage", &MenuTargets::OpenGarage, garage);
  SetupBottomButton(lookButton.GetAlive(), "IconLook", &MenuTargets::OpenLook, look);
  SetupBottomButton(gunsButton.GetAlive(), "IconGuns", &MenuTargets::OpenGuns, guns);
  SetupBottomButton(_mapButton.GetAlive(), "IconMissions", &MenuTargets::OpenMap, map);
  if (auto* b = _startButton.GetAlive()) b->onClick.AddListener([this] { OnStartClick(); });
}

void MainMenu::SetupBottomButton(LockableButton* button, const char* icon, void (*action)(), bool unlocked) {
  if (!button) return;
  Platform::GameObject& go = button->GetGameObject();
  // The icon node holds several icons as children, and the name picks the one that stays visible
  // beside the shadow. A name that matches no child leaves just the shadow.
  if (Platform::GameObject* icons = FindChild(go, "Content/icon")) {
    for (Platform::Transform* child : icons->GetTransform().Children()) {
      const std::string& name = child->GetGameObject().Name();
      child->GetGameObject().SetActive(name == icon || name == "Shadow");
    }
  }
  if (Platform::GameObject* mark = FindChild(go, "Content/Mark")) mark->SetActive(false);
  // The action is attached to locked buttons as well; the locked state is set separately on the
  // next line.
  if (auto* b = button->GetButton()) b->onClick.AddListener(action);
  UpdateBottomButtonUnlock(*button, unlocked);
}

void MainMenu::CleanupButtons() {
  for (auto* b : {bankButton.GetAlive(), garageButton.GetAlive(), lookButton.GetAlive(), gunsButton.GetAlive(),
                  _mapButton.GetAlive()})
    if (b && b->GetButton()) b->GetButton()->onClick.RemoveAllListeners();
  if (auto* b = _startButton.GetAlive()) b->onClick.RemoveAllListeners();
}

void MainMenu::SetupOfferBanners() {
  _starterPackShown = Game::Offers::StarterPackService::IsStarterPackActive();
  SetActive(_starterPackBanner, _starterPackShown);
  // The starter pack takes precedence. When both offers are active, the gun offer is not even
  // queried and its banner stays hidden.
  _gunOfferShown = !_starterPackShown && Game::Offers::GunOfferService::IsGunOfferActive();
  SetActive(_gunOfferBanner, _gunOfferShown);
}

void MainMenu::SetupEventBanners() {
  bool show = Game::Meta::EventUtils::IsRunningEvent();
  // A running event shows the banner at any level. An upcoming one needs both its data and the
  // minimum level. The logo gets the opposite state, so the two never show together.
  if (!show)
    show = EventManager::Instance().GetNextEventData() != nullptr &&
           Var::CurrentLevel() >= RemoteConfigWrapper::EventMinLevel();
  SetActive(_eventBanner, show);
  SetActive(_logo, !show);
}

void MainMenu::FinishWaitingEvent() {
  EventManager& events = EventManager::Instance();
  if (!events.DoesEventWaitToFinish()) return;
  // Without the popup's template the manager logs the id and the event still finishes.
  if (ScreenManager* manager = ScreenManager::Instance())
    if (auto* popup = dynamic_cast<EventPopup*>(manager->Show(Game::UIScreens::EventPopup)))
      popup->Init(EventPopupState::TimeOver);
  // Finished last, so the popup is set up while the event is still waiting in the manager.
  events.FinishWaitingEvent();
}

void MainMenu::UpdateTolvPromo() {
  if (RemoteConfigWrapper::ShowTolvPromo()) {
    SetActive(_tolvPromo, true);
    // Deactivate hides this card, so Activate comes through here again to bring it back.
    ScreenServices::ShowCrossPromotion();
  } else {
    SetActive(_tolvPromo, false);
  }
}

void MainMenu::AddBusListeners() {
  // Removing first lets AfterShown and Activate both call this without doubling the listeners,
  // which would handle one event twice.
  RemoveBusListeners();
  auto& bus = Game::GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &MainMenu::OnNewWaitingEvent);
  bus.AddListener(*this, &MainMenu::OnEventWaitsToFinish);
}

void MainMenu::RemoveBusListeners() {
  auto& bus = Game::GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &MainMenu::OnNewWaitingEvent);
  bus.RemoveListener(*this, &MainMenu::OnEventWaitsToFinish);
}

void MainMenu::OnNewWaitingEvent(const Game::NewWaitingEventAppeared&) {
  // Started before the banners are set, so that they reflect the new event.
  EventManager::Instance().StartWaitingEvent();
  SetupEventBanners();
}

void MainMenu::OnEventWaitsToFinish(const Game::EventWaitsToFinish&) {
  FinishWaitingEvent();
  SetupEventBanners();
}

}  // namespace UI
