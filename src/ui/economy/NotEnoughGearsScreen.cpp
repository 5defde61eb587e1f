/*
 * Tells the player that gears are short and leads to the running event or counts down to the next.
 * Show subscribes to new events and Update re-evaluates the state each frame, so the play button
 * replaces the timer as soon as an event runs. SetTutorial switches both off. Leaving by Close,
 * GoToEvent or destruction ends in DeInit, which unhooks buttons and listener.
 */
#include "ui/economy/NotEnoughGearsScreen.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/utils/TextFormatExtensions.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"
#include "services/analytics/LogAnalytics.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/LevelFlowLink.h"

namespace UI {

namespace {
using Analytics::LogAnalytics;
using Action = LogAnalytics::NotEnoughGearsPopupActionType;
using Game::Var;

// Reads the show count when sending, so Show has to raise it first: the first opening is logged as
// 1, not 0.
void Log(Action action) {
  LogAnalytics::LogNotEnoughGearsPopup(Var::NotEnoughGearsPopupShowsCount(), Game::Meta::EventUtils::IsRunningEvent(),
                                       action);
}
}  // namespace

void NotEnoughGearsScreen::Show() {
  PopupScreen::Show();
  Platform::Handle<NotEnoughGearsScreen> self(this);
  // Both buttons share one handler, so leaving the tutorial form is logged as Skip too.
  for (const auto* b : {&_closeButton, &_tutorialButton})
    if (auto* button = b->GetAlive())
      button->onClick.AddListener([self] {
        if (auto* s = self.GetAlive()) s->OnCloseButtonClick();
      });
  if (auto* b = _playEventButton.GetAlive())
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->GoToEvent();
    });
  SetActive(_tutorialButton, false);
  Game::Meta::EventManager::Instance().StartWaitingEvent();
  Game::GlobalEventDispatcher::Instance().AddListener(*this, &NotEnoughGearsScreen::OnNewWaitingEvent);
  _listening = true;
  Var::SetNotEnoughGearsPopupShowsCount(Var::NotEnoughGearsPopupShowsCount() + 1);
  Log(Action::Show);
  UpdateState();
}

// An event that turns up while the popup is open is started here; the next UpdateState then picks
// up the result.
void NotEnoughGearsScreen::OnNewWaitingEvent(const Game::NewWaitingEventAppeared&) {
  Game::Meta::EventManager::Instance().StartWaitingEvent();
}

void NotEnoughGearsScreen::SetTutorial() {
  _isTutorial = true;
  SetActive(_tutorialButton, true);
  // Applied at once, so the play button and timer do not linger until the next frame.
  UpdateState();
}

void NotEnoughGearsScreen::Update() {
  BaseScreen::Update();
  UpdateState();
}

// At most one of the two shows: play while an event runs, the timer while none does, neither in
// the tutorial.
void NotEnoughGearsScreen::UpdateState() {
  const bool running = Game::Meta::EventUtils::IsRunningEvent();
  SetActive(_playEventButton, running && !_isTutorial);
  const bool countdown = !running && !_isTutorial;
  SetActive(_timerGO, countdown);
  if (!countdown) return;
  if (auto* t = _timerText.GetAlive())
    t->SetText(Game::TextFormatExtensions::ToCountdownString(
        std::max<int64_t>(0, Game::Meta::EventManager::Instance().GetSecondsUntilNextEvent())));
}

void NotEnoughGearsScreen::OnCloseButtonClick() {
  Log(Action::Skip);
  Close();
}

void NotEnoughGearsScreen::GoToEvent() {
  if (_left) return;
  // Until the event's scene is part of the game there is nowhere to go.
  if (!Platform::Registry::Instance().FindScene(kEventScene)) {
    Platform::Log::Error("NotEnoughGearsScreen: no scene \"{}\" to play the event in; staying", kEventScene);
    return;
  }
  // Set only after the scene is found, so a failed attempt leaves the button usable; from here a
  // second press is ignored.
  _left = true;
  Var::TrySetEventStartType(kStartType);
  Log(Action::Play);
  LevelFlowLink::LoadScene(kEventScene, kSceneFade);
  // Only the hooks are removed; Close is not called and no Skip is logged.
  DeInit();
}

void NotEnoughGearsScreen::Close() {
  BaseScreen::Close();
  DeInit();
}

// May run more than once, for instance from Close and then OnDestroy; the flag keeps the listener
// from being removed twice.
void NotEnoughGearsScreen::DeInit() {
  for (const auto* b : {&_closeButton, &_playEventButton, &_tutorialButton})
    if (auto* button = b->GetAlive()) button->onClick.RemoveAllListeners();
  if (_listening) {
    Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &NotEnoughGearsScreen::OnNewWaitingEvent);
    _listening = false;
  }
}

void NotEnoughGearsScreen::OnDestroy() {
  DeInit();
  BaseScreen::OnDestroy();
}

}  // namespace UI
