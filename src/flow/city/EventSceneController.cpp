/*
 * Plays the path animation of the city scene and opens the event screens when it ends. Start turns
 * the level in the wave into a step and picks a plain flight, a level win or a wave win.
 * InitAnimator then starts the flight and registers the listener whose handler carries on from the
 * finish event. A wave win goes on through ShowWaveReward and AfterWaveReward, ending in another
 * flight or in the level scene. Delayed code reaches the objects it needs through handles, which
 * may be dead by then.
 */
#include "flow/city/EventSceneController.h"

#include "core/audio/AudioManager.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/services/LevelInitializer.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "flow/level/LevelSceneLoader.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventPaths.h"
#include "meta/events/EventUtils.h"
#include "meta/events/EventWaveRewards.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sdk/TolvKit.h"
#include "platform/tween/Tweens.h"
#include "services/ads/TolvKitWrapper.h"
#include "services/analytics/LogAnalytics.h"
#include "ui/events/EventRewardScreen.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/LevelBar.h"

namespace Game {

namespace {

using Meta::EventUtils;

UI::BaseScreen* Show(UIScreens id) {
  UI::ScreenManager* manager = UI::ScreenManager::Instance();
  return manager ? manager->Show(id) : nullptr;
}

void ShowLevelBar() {
  auto* bar = dynamic_cast<UI::LevelBar*>(Show(UIScreens::LevelBar));
  if (bar && !Configs::RemoteConfigWrapper::EventShieldsActive()) bar->HideShields();
}

// The handle is resolved when the delay runs out, not when it is set, so a controller destroyed in
// between gets no call. The callback is const inside the outer lambda, so it can't be a mutable
// one.
template <typename F>
void After(float seconds, Platform::Handle<EventSceneController> self, F&& f) {
  Platform::Tweens::DelayedCall(
      seconds,
      [self, f = std::forward<F>(f)] {
        if (EventSceneController* s = self.GetAlive()) f(*s);
      },
      true);
}

}  // namespace

Meta::TerroristDummyPath* EventSceneController::Path(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _dummyPaths.size()) return nullptr;
  return _dummyPaths[static_cast<size_t>(index)].GetAlive();
}

void EventSceneController::Start() {
  DataStorage::Data::Init();
  LevelInitializer::Init(DataStorage::Data::LevelState().Mode);
  LevelServices::Init(false);
  // From here on OnDestroy must close the data and services opened above, even when the early
  // return below skips the animation.
  _initialised = true;
  TolvKitWrapper::HideBanner();

  if (!EventUtils::IsRunningEvent()) {
    // A stale way in (the event ended meanwhile): back to the regular game.
    Platform::Log::Warning("EventSceneController: no started event; loading the level scene");
    LevelSceneLoader::LoadLevel(Var::CurrentLevel(), kLevelFade, {});
    return;
  }
  if (!Var::EventScreenShown()) {
    Var::SetEventScreenShown(true);
    Analytics::LogAnalytics::LogEventStatus("event_start");
  }
  const Meta::EventData* event = EventUtils::GetCurrentEventData();
  auto config = EventUtils::GetEventTypeConfig();
  _skinName = event && config ? config->GetEventType(event->EventType()).SkinVanilla : std::string();
  _pathIndex = Meta::EventPaths::ChoosePathIndex(static_cast<int>(_dummyPaths.size()));

  const int levelsInWave = EventUtils::GetCountLevelsInWave();
  const int level = EventUtils::GetCurrentLevelInWave();
  const bool played = Var::NightCityEventWinAnimationPlayed();
  // With 5 levels in the wave, level 1 gives 1 - 5 + 10 = 6 and level 3 gives 8, so a shorter wave
  // starts further along the path.
  const int step = StepOf(level, levelsInWave);

  // Counted by the rewards taken, not by the flag: a kill between the
  // flight and the grant still shows (and pays) the wave's end.
  if (Meta::EventWaveRewards::IsWaveRewardPending()) {
    // The beaten group of the last level is put back at step 10 so that it can blow up. The target
    // 11 makes InitAnimator jump to 10 and fly on from there.
    InitTerroristDummies(_pathIndex, kCountAnimationSteps, false);
    InitAnimator(_pathIndex, kCountAnimationSteps + 1, true, true);
    InitTerroristDummies(_pathIndex, step, false);
    return;
  }
  // Level 1 has no earlier step in its wave to blow up, so it takes the plain flight. Level 3 of
  // 5, not yet animated, puts the beaten group at step 7, explodes it there and flies to 8.
  const bool win = level != 1 && !played;
  if (win) InitTerroristDummies(_pathIndex, step - 1, false);
  InitAnimator(_pathIndex, step, win, false);
  InitTerroristDummies(_pathIndex, step, false);
}

void EventSceneController::Update() {
  LevelServices::Update();
  _eventsCurrentUpdateTime += Platform::Time::UnscaledDeltaTime();
  if (_eventsCurrentUpdateTime < kEventsUpdateRate) return;
  // The overshoot is dropped, not carried over: with frames of 0.4 s the next poll comes on the
  // third frame, at 1.2 s, and counting starts again from zero.
  _eventsCurrentUpdateTime = 0;
  Meta::EventManager::Instance().UpdateEventsState();
}

void EventSceneController::OnDestroy() {
  GlobalEventDispatcher& bus = GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &EventSceneController::OnAnimationFinished);
  bus.RemoveListener(*this, &EventSceneController::OnLevelWinAnimationFinished);
  bus.RemoveListener(*this, &EventSceneController::OnWaveWinAnimationFinished);
  // Made and gone before its first frame: nothing of the scene's to end.
  if (!_initialised) return;
  LevelServices::DeInit();
  DataStorage::Data::DeInit();
  if (Platform::TolvKit::Current().WasRatePopupShown() && GlobalSettings::Switches.ShowBanners)
    TolvKitWrapper::ShowBanner();
}

void EventSceneController::InitTerroristDummies(int pathIndex, int step, bool dead) {
  if (Meta::TerroristDummyPath* path = Path(pathIndex))
    path->SpawnDummies(step, _skinName, _terroristDummyPrefab, dead);
}

// The step is where the flight ends; a win starts one step back, at the beaten group. waveWin
// matters only together with win.
void EventSceneController::InitAnimator(int pathIndex, int step, bool win, bool waveWin) {
  Meta::EventAnimatorController* animator = _animator.GetAlive();
  if (!animator) {
    Platform::Log::Error("EventSceneController: the city has no path animator");
    return;
  }
  GlobalEventDispatcher& bus = GlobalEventDispatcher::Instance();
  if (!win) {
    animator->FlightTo(pathIndex, step);
    bus.AddListener(*this, &EventSceneController::OnAnimationFinished);
    return;
  }
  animator->JumpTo(pathIndex, step - 1);
  Platform::Handle<EventSceneController> self(this);
  // Both delays count from this moment, so the flight begins 3.5 - 1.5 = 2 seconds after the
  // explosion. The path index is copied into the callbacks, which keeps them on this path if
  // _pathIndex changes.
  After(kExplosionDelay, self, [pathIndex, step](EventSceneController& s) {
    if (Meta::TerroristDummyPath* path = s.Path(pathIndex)) path->Explode(step - 1);
    AudioManager::Play("EventExplosion");
  });
  // The dots' own win animation belongs to the progress screen.
  if (!waveWin) Show(UIScreens::EventProgress);
  After(kFlightDelay, self, [pathIndex, step, waveWin](EventSceneController& s) {
    if (Meta::EventAnimatorController* a = s._animator.GetAlive()) a->FlightToOnSamePath(step);
    GlobalEventDispatcher& b = GlobalEventDispatcher::Instance();
    // The listener chosen here decides what follows the same finish event: the menu after a level,
    // the reward after a wave.
    if (!waveWin) {
      b.AddListener(s, &EventSceneController::OnLevelWinAnimationFinished);
      return;
    }
    if (Meta::TerroristDummyPath* path = s.Path(pathIndex)) {
      if (EventUtils::GetPrevLevelWave() == EventUtils::GetCountWaves())
        path->PlayLargeFirework();
      else
        path->PlaySmallFirework();
    }
    b.AddListener(s, &EventSceneController::OnWaveWinAnimationFinished);
  });
  // A restart during the animation does not replay it.
  Var::SetNightCityEventWinAnimationPlayed(true);
}

// Choosing again after the regeneration brings _pathIndex in line with the new path. Code that
// still needs the old index must copy it first.
void EventSceneController::RegeneratePathIndex() {
  Meta::EventPaths::RegeneratePathIndex(static_cast<int>(_dummyPaths.size()));
  _pathIndex = Meta::EventPaths::ChoosePathIndex(static_cast<int>(_dummyPaths.size()));
}

// Leaves EventProgress out because InitAnimator already opened it at the start of the level win.
void EventSceneController::ShowMenuAndLevelBar() {
  Show(UIScreens::EventMain);
  ShowLevelBar();
}

void EventSceneController::OnAnimationFinished(const EventAnimationFinished&) {
  Show(UIScreens::EventMain);
  Show(UIScreens::EventProgress);
  ShowLevelBar();
}

void EventSceneController::OnLevelWinAnimationFinished(const EventAnimationFinished&) {
  GlobalEventDispatcher::Instance().RemoveListener(*this, &EventSceneController::OnLevelWinAnimationFinished);
  ShowMenuAndLevelBar();
  // Bringing the current dot in is the progress screen's, once it is shown.
}

// The listener goes before the delay starts, since the flight on the next path raises the same
// event and must not open the reward again.
void EventSceneController::OnWaveWinAnimationFinished(const EventAnimationFinished&) {
  GlobalEventDispatcher::Instance().RemoveListener(*this, &EventSceneController::OnWaveWinAnimationFinished);
  After(kRewardDelay, Platform::Handle<EventSceneController>(this),
        [](EventSceneController& s) { s.ShowWaveReward(); });
}

void EventSceneController::ShowWaveReward() {
  const int wave = EventUtils::GetPrevLevelWave();
  // Equals StepOf for level 1: a wave of 5 levels gives 11 - 5 = 6.
  const int newStep = kCountAnimationSteps + 1 - EventUtils::GetCountLevelsInWave();
  const bool last = wave == EventUtils::GetCountWaves();
  UI::BaseScreen* reward = Show(UIScreens::EventReward);
  if (auto* screen = dynamic_cast<UI::EventRewardScreen*>(reward)) screen->Init(wave, last);
  AudioManager::Play("EventWaveEnd");
  // Granted and counted in this frame; the grant refuses a wave already paid,
  // so the reward screen may grant too.
  if (Meta::EventWaveRewards::IsWaveRewardPending()) Meta::EventWaveRewards::GrantWaveReward(wave);
  if (last) Meta::EventManager::Instance().WinRunningEvent();
  // Kept for AfterWaveReward, which has to stop the fireworks on the old path after _pathIndex has
  // moved.
  const int oldPath = _pathIndex;
  RegeneratePathIndex();
  if (reward) {
    Platform::Handle<EventSceneController> self(this);
    reward->onClose.Add(Handler<UI::BaseScreen&>::Bind(*this, [self, last, oldPath, newStep](UI::BaseScreen&) {
      if (EventSceneController* s = self.GetAlive()) s->AfterWaveReward(last, oldPath, newStep);
    }));
  } else {
    AfterWaveReward(last, oldPath, newStep);
  }
  InitTerroristDummies(_pathIndex, newStep, false);
  GlobalEventDispatcher::Instance().AddListener(*this, &EventSceneController::OnAnimationFinished);
}

void EventSceneController::AfterWaveReward(bool last, int oldPath, int newStep) {
  if (last) {
    LevelSceneLoader::LoadLevel(Var::CurrentLevel(), kLevelFade, {});
    return;
  }
  if (Meta::TerroristDummyPath* path = Path(oldPath)) path->StopFireworks();
  if (Meta::EventAnimatorController* animator = _animator.GetAlive()) {
    animator->ResetStarted();
    // The finish of this flight is taken by OnAnimationFinished, registered in ShowWaveReward,
    // which opens the menu and progress screens.
    animator->FlightTo(_pathIndex, newStep);
  }
  Var::SetNightCityEventWinAnimationPlayed(true);
}

}  // namespace Game
