/*
 * Drives the level scene from start to reload. Start brings up the level data and services and
 * runs InitGameSequence, whose GameReady gives StartGame the controller; Update and LateUpdate
 * then pass frames to it. Its win and loss signals both go through EndGame, after which the win
 * goes to CommonWinLogic and the loss waits for KillCameraFinished before the lose screen offers a
 * choice. Restart, skip, revive and home all end in ReloadLevel, which reads the level from Var,
 * so changes to Var must come before that call. OnDestroy tears all of this down.
 */
#include "flow/game/LevelController.h"

#include "core/audio/HelicopterSoundController.h"
#include "core/configs/BonusLevelsConfigWrapper.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLoader.h"
#include "core/services/LevelInitializer.h"
#include "core/services/LevelServices.h"
#include "core/services/ResourcesCleaner.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/TimeController.h"
#include "flow/difficulty/DifficultyController.h"
#include "flow/game/GameController.h"
#include "flow/level/LevelConfigWrapper.h"
#include "flow/level/LevelSceneLoader.h"
#include "flow/level/PauseLogic.h"
#include "flow/win/CommonWinLogic.h"
#include "meta/boosters/BoosterManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "shooting/camera/CameraTransformManager.h"
#include "ui/framework/PopupScreen.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/LevelBar.h"
#include "ui/results/LoseScreen.h"

namespace Game {

namespace {
using HomeEvent = UI::PauseScreen::HomeButtonPressedEvent;

UI::ScreenManager* Screens() { return UI::ScreenManager::Instance(); }

void ReloadLevel() { LevelSceneLoader::LoadLevel(Var::CurrentLevel(), LevelController::kLevelFade, {}); }
}  // namespace

// Data comes first because LevelInitializer is given the mode from it. GameReady is bound before
// the sequence starts, so a sequence that is ready at once is still heard.
void LevelController::Start() {
  DataStorage::Data::Init();
  LevelInitializer::Init(DataStorage::Data::LevelState().Mode);
  LevelServices::Init(true);
  _startSequence = InitGameSequence::Create();
  _startSequence->GameReady.Add(
      Handler<std::shared_ptr<IGameController>>::Bind(*this, &LevelController::StartGame));
  _startSequence->Start();
  GlobalEventDispatcher::Instance().AddListener<HomeEvent>(*this, &LevelController::OnHomeButtonPressed);
  GlobalEventDispatcher::Instance().AddListener(*this, &LevelController::OnShieldDifficulty);
}

// The round goes on here: only the difficulty moves, with the shield flag choosing the shield
// streak when the step system is on.
void LevelController::OnShieldDifficulty(const ShieldDifficultyChangeEvent&) {
  DifficultyController::ChangeGameDifficulty(Var::CurrentLevel(), false, true);
}

void LevelController::Update() {
  LevelServices::Update();
  // Services tick even before the round starts; the controller gets frames only once GameStarted
  // is set.
  if (DataStorage::Data::LevelState().GameStarted && _gameController) _gameController->Update();
}

void LevelController::LateUpdate() {
  if (DataStorage::Data::LevelState().GameStarted && _gameController) _gameController->LateUpdate();
}

void LevelController::StartGame(std::shared_ptr<IGameController> controller) {
  _gameController = std::dynamic_pointer_cast<GameController>(controller);
  if (!_gameController) {
    Platform::Log::Error("LevelController: the level start gave no classic game controller; the round does not start");
    return;
  }
  // Bound before Start, so a result signalled while starting is not lost.
  _gameController->GameLose().Add(Handler<>::Bind(*this, &LevelController::OnGameLose));
  _gameController->GameWin().Add(Handler<>::Bind(*this, &LevelController::OnGameWin));
  _gameController->Start();
}

// Shared by win, loss and home. It drops the home listener so a later press cannot end the round
// again, and it keeps _gameController alive after DeInit because OnGameWin still reads the enemy
// counts from it.
void LevelController::EndGame() {
  GlobalEventDispatcher::Instance().RemoveListener<HomeEvent>(*this, &LevelController::OnHomeButtonPressed);
  if (UI::ScreenManager* screens = Screens()) screens->Hide(UIScreens::GameScreen);
  Platform::Engine::Current().GetResources().UnloadUnusedAssets();
  if (_gameController) {
    _gameController->GameLose().RemoveLast(Handler<>::Bind(*this, &LevelController::OnGameLose));
    _gameController->GameWin().RemoveLast(Handler<>::Bind(*this, &LevelController::OnGameWin));
    _gameController->DeInit();
  }
  if (auto* mover = LevelServices::CameraTransformManager())
    mover->MoveSpeed *= kCameraSlowDown;
  else
    Platform::Log::Warning("LevelController: no camera mover to slow down at the round's end");
}

void LevelController::OnGameWin() {
  // Sent before EndGame, so listeners run while the round's services are still up.
  GlobalEventDispatcher::Instance().Dispatch(LevelWinEvent{});
  EndGame();
  LevelServices::TimeController().Clear();
  CommonWinLogic::WinResultData result;
  if (_gameController) {
    result.SimpleEnemiesCount = _gameController->SimpleEnemiesCount();
    result.ArmoredEnemiesCount = _gameController->ArmoredEnemiesCount();
    result.BossCount = _gameController->BossEnemiesCount();
    result.HostagesCount = _gameController->HostagesCount();
  }
  std::make_shared<CommonWinLogic>(result)->OnGameWin();
}

// The counters are raised before ChangeGameDifficulty, which reads them: a third loss in a row
// turns LoseStreak from 2 to 3 and the step is looked up for 3. Event play uses its own counters
// and leaves the difficulty alone.
void LevelController::OnGameLose() {
  Var::SetGameoversInARowCount(Var::GetGameoversInARowCount() + 1);
  EndGame();
  HelicopterSoundController::SetHelicopterSound(HelicopterSoundController::HelicopterSoundVolume::WinLose);
  UI::TweenMainThemeVolume(true);
  // Added here because GameController::OnHostageDown sends KillCameraFinished as soon as GameOver
  // returns, by which time this handler has run.
  GlobalEventDispatcher::Instance().AddListener<KillCameraFinished>(*this, &LevelController::OnKillCameraEnded);
  if (Var::IsEventPlayActive) {
    Var::SetEventLoseStreak(Var::EventLoseStreak() + 1);
    Var::SetEventWinStreak(0);
  } else {
    Var::SetLoseStreak(Var::LoseStreak() + 1);
    Var::SetWinStreak(0);
    Var::SetLevelAttempt(Var::LevelAttempt() + 1);
  }
  DifficultyController::ChangeGameDifficulty(Var::CurrentLevel(), false, false);
}

void LevelController::OnKillCameraEnded(const KillCameraFinished& event) {
  // Removed at once, so only the first KillCameraFinished of a loss opens a screen or loads.
  GlobalEventDispatcher::Instance().RemoveListener<KillCameraFinished>(*this, &LevelController::OnKillCameraEnded);
  LevelServices::TimeController().Clear();
  _gameOverReason = event.Reason;
  if (Var::IsEventPlayActive) {
    EndEvent(false);
    return;
  }
  if (!GlobalSettings::Switches.HudEnabled) {
    ReloadLevel();
    return;
  }
  UI::LoseScreen* lose = ShowLoseScreen(UI::LoseScreen::GameOverLevelType::Simple);
  if (!lose) {
    // Without the lose screen there is no choice to wait for.
    Platform::Log::Error("LevelController: the lose screen did not open; the level restarts");
    DidSelectGameOverRestartButton();
    return;
  }
  // The first choice wins: a second one would start a second scene load.
  lose->RestartButtonClicked.Add(Handler<>::Bind(*this, &LevelController::DidSelectGameOverRestartButton));
  lose->SkipButtonVideoSuccess.Add(Handler<>::Bind(*this, &LevelController::OnSkipLevel));
  lose->ReviveButtonVideoSuccess.Add(
      Handler<std::optional<BoosterType>>::Bind(*this, &LevelController::OnReviveVideoSuccess));
  // Done after ShowLoseScreen, which reads the progress from the bar.
  CloseLevelBar();
}

// Gives null when there is no screen manager or the screen is of another type, and callers then go
// on without a choice. Progress keeps its defaults when the level bar is absent.
UI::LoseScreen* LevelController::ShowLoseScreen(UI::LoseScreen::GameOverLevelType type) {
  UI::ScreenManager* screens = Screens();
  auto* lose = screens ? dynamic_cast<UI::LoseScreen*>(screens->Show(UIScreens::GameOverScreen)) : nullptr;
  if (!lose) return nullptr;
  _gameOverLayer = lose;
  UI::LoseScreen::GameOverInfo info;
  info.Level = Var::CurrentLevel();
  info.Reason = _gameOverReason;
  info.LevelType = type;
  auto* bar = dynamic_cast<UI::LevelBar*>(screens->TryGetScreen(UIScreens::LevelBar));
  if (bar && bar->ProgressComponent()) {
    info.Progress = bar->ProgressComponent()->Progress();
    info.ProgressPoints = bar->ProgressComponent()->ProgressPoints();
  }
  lose->SetGameOverInfo(info);
  return lose;
}

void LevelController::CloseLevelBar() {
  UI::ScreenManager* screens = Screens();
  if (auto* bar = screens ? dynamic_cast<UI::LevelBar*>(screens->TryGetScreen(UIScreens::LevelBar)) : nullptr)
    bar->Close();
}

// A scene load already running means a choice was made, so this one is dropped; the skip and
// revive handlers do the same.
void LevelController::DidSelectGameOverRestartButton() {
  if (SceneLoader::IsActive()) return;
  GlobalSettings::Switches.StartImmediately = true;
  ReloadLevel();
}

// Clears what ties the player to the lost level (restart mark, start chunk, losses in a row) and
// moves on, for example from 7 to 8, before ReloadLevel reads the number.
void LevelController::OnSkipLevel() {
  if (SceneLoader::IsActive()) return;
  Var::SetIsRestarted(false);
  Var::ResetStartFromChunk();
  Var::SetGameoversInARowCount(0);
  Var::SetCurrentLevel(Var::CurrentLevel() + 1);
  if (BoosterManager* boosters = LevelServices::BoosterManager()) boosters->RemoveBooster(BoosterType::Weapon, true);
  Configs::BonusLevelsConfigWrapper::UpdateBonusLevelRotationIndex(Var::CurrentBonusLevel());
  Configs::BonusLevelsConfigWrapper::ClearBonusSettings();
  LevelConfigWrapper::ClearOverrideWorld();
  ReloadLevel();
}

// The booster and the revived mark are both set before the reload; without a booster type only the
// mark is set.
void LevelController::OnReviveVideoSuccess(std::optional<BoosterType> boosterType) {
  if (SceneLoader::IsActive()) return;
  if (boosterType) {
    if (BoosterManager* boosters = LevelServices::BoosterManager())
      boosters->AddBooster(*boosterType, false);
    else
      Platform::Log::Error("LevelController: no booster manager; the revive's booster is not granted");
  }
  Var::SetIsRevived(true);
  ReloadLevel();
}

void LevelController::EndEvent(bool isWin) {
  if (!isWin) {
    // The progress stays: the lose screen offers the same level again (for
    // energy) or the way back to the city.
    if (UI::LoseScreen* lose = ShowLoseScreen(UI::LoseScreen::GameOverLevelType::Event)) {
      lose->EventRestartButtonClicked.Add(Handler<>::Bind(*this, [this] { _isEventRestarted = true; }));
      lose->ToTheCityButtonClicked.Add(Handler<>::Bind(*this, [] {
        if (!SceneLoader::IsActive()) ReloadLevel();
      }));
      CloseLevelBar();
    } else {
      Platform::Log::Error("LevelController: the lose screen did not open; back to the regular level");
      Meta::EventUtils::ResetEvent();
      ReloadLevel();
      return;
    }
  }
  Meta::EventUtils::ResetEvent();
}

void LevelController::OnHomeButtonPressed(const HomeEvent&) {
  GlobalEventDispatcher::Instance().RemoveListener<HomeEvent>(*this, &LevelController::OnHomeButtonPressed);
  ExitLevel();
}

// An event is reset before ReloadLevel, which reads the current level only then.
void LevelController::ExitLevel() {
  EndGame();
  if (Var::IsEventPlayActive) Meta::EventUtils::ResetEvent();
  ReloadLevel();
}

// Reached from both the pause and the focus callback, so one leave may call it twice. Coming back
// does not resume: neither callback acts on the return.
void LevelController::PauseOnLeave() {
  if (!DataStorage::Data::LevelState().GameStarted) return;
  if (UI::ScreenManager* screens = Screens()) screens->Show(UIScreens::PauseScreen);
  PauseLogic::PauseGame();
}

void LevelController::OnApplicationPause(bool paused) {
  if (paused) PauseOnLeave();
}

void LevelController::OnApplicationFocus(bool focused) {
  if (!focused) PauseOnLeave();
}

// The controller ends before LevelServices and Data, because its DeInit still uses the touches,
// the time controller and the level state from them.
void LevelController::OnDestroy() {
  GlobalEventDispatcher::Instance().RemoveListener(*this, &LevelController::OnShieldDifficulty);
  GlobalEventDispatcher::Instance().RemoveListener<HomeEvent>(*this, &LevelController::OnHomeButtonPressed);
  GlobalEventDispatcher::Instance().RemoveListener<KillCameraFinished>(*this, &LevelController::OnKillCameraEnded);
  if (DataStorage::Data::LevelState().GameStarted && _gameController) _gameController->DeInit();
  _gameController.reset();
  if (_startSequence) _startSequence->Break();
  LevelServices::DeInit();
  DataStorage::Data::DeInit();
  if (Var::IsEventPlayActive && !_isEventRestarted) Meta::EventUtils::ResetEvent();
  ResourcesCleaner::Clear();
}

}  // namespace Game
