/*
 * Runs the screen after a failed level, from the header's entrance to the player's choice. Show
 * has to come before SetGameOverInfo, which fills the progress object Show creates and starts the
 * header; the end of the header leads after a delay to ShowButtons, which picks the layout and
 * wires the buttons. The handlers share one latch, so a restart, a skip or a return to the city
 * excludes the others. Pending delays live in a single tween that Close and OnDestroy kill.
 */
#include "ui/results/LoseScreen.h"

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "meta/currency/EnergyAgent.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/LevelFlowLink.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/ScreenServices.h"
#include "ui/hud/IngameCoinsHeader.h"

namespace UI {

using Game::Var;
using Game::Configs::RemoteConfigWrapper;
namespace Headers = Elements::LoseScreen;

namespace {

constexpr float kSceneFade = 0.4f;  // seconds

// Clears "Normal" first so that a trigger still pending does not compete with the entrance.
void SetTriggers(Platform::Animator* a) {
  if (!a) return;
  a->ResetTrigger("Normal");
  a->SetTrigger("on_in");
}

Platform::Animator* AnimatorOf(const Platform::Handle<Platform::Button>& b) {
  auto* button = b.GetAlive();
  return button ? button->GetGameObject().GetComponent<Platform::Animator>() : nullptr;
}

}  // namespace

// The streak has to exceed the limit, not just reach it: with a limit of 2 the skip appears from
// the third failure in a row. Level 1 and event levels never offer it.
LoseScreen::Layout LoseScreen::ChooseLayout(int gameoversInARow, int gameoversBeforeSkip, int level, bool isEvent) {
  if (gameoversInARow <= gameoversBeforeSkip || level == 1 || isEvent) return Layout::WithoutSkip;
  return Layout::WithSkip;
}

void LoseScreen::Show() {
  BaseScreen::Show();
  for (auto* h : {&_normalState, &_hostageState, &_sharedState, &_stateWithSkip, &_stateWithoutSkip}) SetActive(*h, false);
  if (auto* r = _reviveButton.GetAlive()) r->GetGameObject().SetActive(false);
  // Shown again only once the header is in, and only on an event level.
  if (auto* city = _toTheCityButton.GetAlive()) city->GetGameObject().SetActive(false);
  _progress = std::make_unique<LevelProgress>(_progressParent, _progressPointPrefab);
  InitCoinsHeader();
}

void LoseScreen::InitCoinsHeader() {
  if (Platform::GameObject* go = _ingameCoinsHeader.GetAlive())
    if (auto* coins = go->GetComponent<Elements::IngameCoinsHeader>()) coins->Init();
}

// The info is stored first because IsEvent reads it, and without it the level counts as a regular
// one.
void LoseScreen::SetGameOverInfo(const GameOverInfo& info) {
  _info = info;
  if (IsEvent() && !_energyHeaderAdded) {
    // Set before the attempt, so a second call neither adds another counter nor retries a missing
    // template.
    _energyHeaderAdded = true;
    ScreenManager* manager = ScreenManager::Instance();
    Platform::GameObject* parent = _energyParent.GetAlive();
    Platform::Template tpl = manager ? manager->GetComponent(Game::UIComponents::Energy) : Platform::Template{};
    if (tpl.Valid() && parent)
      Platform::Engine::Current().Instantiate(tpl, &parent->GetTransform());
    else
      Platform::Log::Error("LoseScreen: no energy header template; skipped");
  }
  SetActive(_sharedState, true);
  const bool hostage = info.Reason == Game::GameOverReason::HostageDown;
  SetActive(_hostageState, hostage);
  SetActive(_normalState, !hostage);
  Platform::GameObject* state = hostage ? _hostageState.GetAlive() : _normalState.GetAlive();
  Headers::BaseLoseScreenHeader* header = state ? state->GetComponent<Headers::BaseLoseScreenHeader>() : nullptr;
  if (header) {
    // Subscribed before the header starts waiting: an idle state reached at
    // once still brings the buttons.
    header->HeaderInFinished.Add(Game::Handler<>::Bind(*this, &LoseScreen::OnHeaderInFinished));
    header->Init(IsEvent());
  } else {
    Platform::Log::Error("LoseScreen: no header on the {} state; buttons shown at once", hostage ? "hostage" : "normal");
    // Without a header nothing would raise the finished event, and the player would be left with
    // no buttons.
    OnHeaderInFinished();
  }
  _progress->Setup(info.ProgressPoints);
  _progress->SetProgressNoAnimations(info.Progress);
}

void LoseScreen::OnHeaderInFinished() {
  if (auto* b = _toTheCityButton.GetAlive()) {
    b->GetGameObject().SetActive(IsEvent());
    b->onClick.RemoveAllListeners();
    if (IsEvent()) b->onClick.AddListener([this] { ToTheCity(); });
  }
  if (auto* r = _reviveButton.GetAlive()) r->GetGameObject().SetActive(false);
  // The delayed call may outlive the screen, so it holds a handle and checks it instead of
  // capturing this.
  Platform::Handle<LoseScreen> self(this);
  _currentTween = Platform::Tweens::DelayedCall(
      _delayBetweenElements,
      [self] {
        if (LoseScreen* s = self.GetAlive()) s->ShowButtons();
      },
      true);
}

void LoseScreen::ShowButtons() {
  const bool isEvent = IsEvent();
  _layout = ChooseLayout(Var::GetGameoversInARowCount(), RemoteConfigWrapper::GamoversBeforeSkipButton(),
                         Var::CurrentLevel(), isEvent);
  if (_layout == Layout::WithoutSkip) {
    SetActive(_stateWithoutSkip, true);
    SetActive(_stateWithSkip, false);
    SetActive(_energyIcon, isEvent);
    SetActive(_roundArrowIcon, !isEvent);
    if (auto* t = _energyCountText.GetAlive()) t->SetText(std::to_string(RemoteConfigWrapper::EventLevelEnergyCost()));
    // Index 1 is the restart button of the layout without a skip, index 0 the one beside the skip.
    SetTriggers(AnimatorOf(_restartButtons[1]));
  } else {
    SetActive(_stateWithSkip, true);
    SetActive(_stateWithoutSkip, false);
    if (auto* skip = _skipButton.GetAlive()) {
      skip->Init(kSkipPlacement);
      // Removing the same binding before adding it keeps a single subscription if the buttons are
      // shown again.
      skip->VideoWatched.RemoveLast(Game::Handler<bool>::Bind(*this, &LoseScreen::OnSkipVideo));
      skip->VideoWatched.Add(Game::Handler<bool>::Bind(*this, &LoseScreen::OnSkipVideo));
      // Hidden until one more delay has passed, so restart comes first: at 0.3 seconds each,
      // restart shows 0.3 after the header and skip 0.6.
      skip->GetGameObject().SetActive(false);
    }
    SetTriggers(AnimatorOf(_restartButtons[0]));
    Platform::Handle<LoseScreen> self(this);
    // Can reuse the field, as the delay that led here has already fired.
    _currentTween = Platform::Tweens::DelayedCall(
        _delayBetweenElements,
        [self] {
          LoseScreen* s = self.GetAlive();
          if (!s) return;
          if (auto* skip = s->_skipButton.GetAlive()) {
            skip->GetGameObject().SetActive(true);
            SetTriggers(skip->GetGameObject().GetComponent<Platform::Animator>());
          }
        },
        true);
    _adsSlots.push_back(kSkipPlacement);
  }
  // Both buttons are wired whatever the layout, since only the active state's button can be seen.
  for (auto& handle : _restartButtons) {
    if (auto* b = handle.GetAlive()) {
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener([this] { Restart(); });
    }
  }
  ScreenServices::SlotOnScreen(_adsSlots);
}

void LoseScreen::Restart() {
  if (IsEvent())
    EventRestart();
  else
    RegularRestart();
}

void LoseScreen::RegularRestart() {
  if (_choiceMade || !_info) return;
  // Latched before the ad and the callbacks, so a second tap during either is ignored.
  _choiceMade = true;
  ScreenServices::LogRestart(_info->Reason);
  ScreenServices::ShowInterstitial(kInterstitial);
  RestartButtonClicked.Invoke();
}

// Either opens the no-energy screen and leaves the choice open, or latches it, charges the cost
// and loads the level again. The latch comes only after the energy check, so a player who lacks
// energy can try again later.
void LoseScreen::EventRestart() {
  if (_choiceMade || _waitingForEnergyScreen || !_info) return;
  const int cost = RemoteConfigWrapper::EventLevelEnergyCost();
  ScreenManager* manager = ScreenManager::Instance();
  if (Game::Meta::EnergyAgent::GetRealEnergyCount() < cost) {
    if (!manager) return;
    // Needs a matching PopScreensStack on each way out: at once if the new screen fails to open,
    // otherwise when it closes.
    manager->PushAllScreensToStack();
    BaseScreen* noEnergy = manager->Show(Game::UIScreens::EventNoEnergy);
    if (!noEnergy) {
      // Nothing to close later: bring the lose screen back now.
      manager->PopScreensStack();
      return;
    }
    // Blocks further restarts while that screen is up; a second one would push the stack again.
    _waitingForEnergyScreen = true;
    Platform::Handle<LoseScreen> self(this);
    noEnergy->onClose.Add(Game::Handler<BaseScreen&>::Bind(*this, [self](BaseScreen&) {
      if (ScreenManager* m = ScreenManager::Instance()) m->PopScreensStack();
      if (LoseScreen* s = self.GetAlive()) s->_waitingForEnergyScreen = false;
    }));
    return;
  }
  _choiceMade = true;
  ScreenServices::LogRestart(_info->Reason);
  ScreenServices::ShowInterstitial(kInterstitial);
  Game::Meta::EnergyAgent::ChangeRealEnergyCount(-cost, Game::EnergyChangeSource::RestartLevel, "", false);
  Var::IsEventPlayActive = true;
  const bool cover = Game::Meta::EventUtils::IsCoverLevel();
  auto config = Game::Meta::EventUtils::GetEventTypeConfig();
  const auto* event = Game::Meta::EventUtils::GetCurrentEventData();
  // Without a config or event data the current world is kept and the restart still goes ahead.
  if (config && event)
    Var::SetCurrentWorld(cover ? config->GetWorldCover(event->EventType()) : config->GetWorldVanilla(event->EventType()));
  Var::SetStartFromChunk(1);
  EventRestartButtonClicked.Invoke();
  LevelFlowLink::LoadScene(cover ? "CoverMode" : "GameplayScene", kSceneFade);
}

// Undoes the event's hold on the shared state: the world from before the event returns and event
// play is switched off before the listeners hear of it.
void LoseScreen::ToTheCity() {
  if (_choiceMade) return;
  _choiceMade = true;
  Var::SetCurrentWorld(Var::PrevEventWorld());
  Var::IsEventPlayActive = false;
  Var::SetStartFromChunk(1);
  ToTheCityButtonClicked.Invoke();
}

void LoseScreen::OnSkipVideo(bool success) {
  // An unfinished video leaves the latch open, so the player can still restart or try again.
  if (!success || _choiceMade) return;
  _choiceMade = true;
  SkipButtonVideoSuccess.Invoke();
}

// Takes the same path as the restart button, so on an event level going back costs energy too.
void LoseScreen::OnBack() {
  // Works from the moment the screen shows, before the buttons; never closes it.
  if (_info) Restart();
}

void LoseScreen::Close() {
  if (IsClosing()) return;
  for (auto& handle : _restartButtons)
    if (auto* b = handle.GetAlive()) b->onClick.RemoveAllListeners();
  // Keeps a pending delay from bringing up buttons on a screen that is closing.
  _currentTween.Kill(false);
  if (auto* s = _skipButton.GetAlive()) s->VideoWatched.RemoveLast(Game::Handler<bool>::Bind(*this, &LoseScreen::OnSkipVideo));
  RestartButtonClicked.RemoveAll();
  BaseScreen::Close();
}

// Kills the tween here as well, for a screen destroyed without going through Close.
void LoseScreen::OnDestroy() {
  _currentTween.Kill(false);
  BaseScreen::OnDestroy();
}

}  // namespace UI
