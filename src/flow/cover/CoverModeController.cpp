/*
 * Runs one cover attempt from setup to its result and lets only one result count. Start opens the
 * data and services and begins the start sequence, whose GameReady event hands StartGame the
 * round's controller. Update and LateUpdate then tick that controller while the stored GameStarted
 * flag is set. The first win or loss sets _gameFinished, detaches the controller and leads to the
 * win animations or the lose screen.
 */
#include "flow/cover/CoverModeController.h"

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/LevelEndEvents.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLoader.h"
#include "core/services/LevelInitializer.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/types/WinResultData.h"
#include "cover/finish/CoverModeWinAnimations.h"
#include "cover/finish/ShootOnWinAnimation.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/RunnerController.h"
#include "flow/cover/CoverModeGameController.h"
#include "flow/level/LevelSceneLoader.h"
#include "flow/level/PauseLogic.h"
#include "flow/win/CommonWinLogic.h"
#include "meta/boosters/BoosterManager.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "services/analytics/LogAnalytics.h"
#include "shooting/player/Player.h"
#include "shooting/weapons/WeaponHolder.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/LevelBar.h"
#include "ui/results/LoseScreen.h"

namespace Game {

namespace {
using HomeEvent = UI::PauseScreen::HomeButtonPressedEvent;
using Analytics::LogAnalytics;

UI::ScreenManager* Screens() { return UI::ScreenManager::Instance(); }

UI::LevelBar* ExistingLevelBar() {
  UI::ScreenManager* screens = Screens();
  return screens ? dynamic_cast<UI::LevelBar*>(screens->TryGetScreen(UIScreens::LevelBar)) : nullptr;
}

CoverPatternController* Pattern() {
  auto* cover = DataStorage::Data::SceneLinks().Cover();
  return cover ? cover->PatternController() : nullptr;
}

// Reads the current level at the moment of the call, so a caller that moves the progress must do
// it first.
void ReloadLevel() { LevelSceneLoader::LoadLevel(Var::CurrentLevel(), CoverModeController::kLevelFade, {}); }
}  // namespace

void CoverModeController::Start() {
  DataStorage::Data::Init();
  LevelInitializer::Init(DataStorage::Data::LevelState().Mode);
  LevelServices::Init(true);
  // A global switch that outlives the scene; DeInit turns it off again.
  GlobalSettings::Switches.GlassEnabledAlways = true;
  _startSequence = InitGameSequence::Create();
  // Subscribed before the sequence starts, so one that becomes ready inside that call is heard
  // too.
  _startSequence->GameReady.Add(
      Handler<std::shared_ptr<IGameController>>::Bind(*this, &CoverModeController::StartGame));
  _startSequence->Start();
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &CoverModeController::OnEnemyReachedAgent);
  bus.AddListener<HomeEvent>(*this, &CoverModeController::OnHomeButton);
}

void CoverModeController::StartGame(std::shared_ptr<IGameController> controller) {
  // The cast gives null for a null controller as well as for one of another type. The round then
  // stays unticked, because Update and LateUpdate test the pointer.
  _gameController = std::dynamic_pointer_cast<CoverModeGameController>(controller);
  if (!_gameController) {
    Platform::Log::Error("CoverModeController: the level start gave no cover game controller; the round does not start");
    return;
  }
  _gameController->SetPattern(GetGameObject().GetComponentInChildren<CoverPatternController>());
  if (!_gameController->Pattern()) _gameController->SetPattern(Pattern());
  _gameController->GameWin().Add(Handler<>::Bind(*this, &CoverModeController::OnGameWin));
  _gameController->GameLose().Add(Handler<>::Bind(*this, &CoverModeController::OnGameLose));
  _gameController->Start();
}

void CoverModeController::Update() {
  _released.reset();
  LevelServices::Update();
  // A win or loss inside this call empties _gameController; the object survives through _released
  // until its own Update has returned.
  if (DataStorage::Data::LevelState().GameStarted && _gameController) _gameController->Update();
}

void CoverModeController::LateUpdate() {
  if (DataStorage::Data::LevelState().GameStarted && _gameController) _gameController->LateUpdate();
}

// Losing focus and being paused can come together, so this may run twice for one departure. Before
// the round starts there is nothing to pause.
void CoverModeController::PauseOnLeave() {
  if (!DataStorage::Data::LevelState().GameStarted) return;
  if (UI::ScreenManager* screens = Screens()) screens->Show(UIScreens::PauseScreen);
  PauseLogic::PauseGame();
}

void CoverModeController::OnApplicationPause(bool paused) {
  if (paused) PauseOnLeave();
}

void CoverModeController::OnApplicationFocus(bool focused) {
  if (!focused) PauseOnLeave();
}

void CoverModeController::OnEnemyReachedAgent(const EnemyReachedAgentEvent&) {
  CoverPatternController* pattern = Pattern();
  if (Platform::VirtualCamera* camera = pattern ? pattern->LevelCamera() : nullptr) camera->priority = 1;
}

void CoverModeController::OnGameWin() {
  // Win and loss share the flag, so whichever comes first decides the attempt and a later notice
  // of either kind is dropped.
  if (_gameFinished) return;
  _gameFinished = true;
  GlobalEventDispatcher::Instance().Dispatch(LevelWinEvent{});
  DeInitGameController();
  if (UI::LevelBar* bar = ExistingLevelBar()) {
    bar->SetProgress(Var::CurrentCoverCheckpoint() + 1);
    bar->ShowPause(false);
  }
  StartWinAnimations();
  LogAnalytics::CoverModeChunkFinished(true, true, DamageCause::Other);
  LogAnalytics::LevelComplete();
}

void CoverModeController::StartWinAnimations() {
  if (WeaponHolder* holder = DataStorage::Data::SceneLinks().WeaponHolderRef) holder->SetDefaultPosition();
  auto* animations = GetGameObject().GetComponent<CoverModeWinAnimations>();
  if (!animations) {
    Platform::Log::Error("CoverModeController: the scene has no win animations; the win goes on at once");
    OnWinJumpFinished();
    return;
  }
  animations->Finished.Add(Handler<>::Bind(*this, &CoverModeController::OnWinJumpFinished));
  animations->StartWinAnimation();
}

void CoverModeController::OnWinJumpFinished() { StartWinActivity(); }

void CoverModeController::StartWinActivity() {
  // The animation's finish and the path without animations both lead here. Without the guard a
  // second call would raise the stored cover level twice, say from 4 to 6, and run the win logic
  // again.
  if (_winActivityStarted) return;
  _winActivityStarted = true;
  Var::SetCurrentCoverLevel(Var::CurrentCoverLevel() + 1);
  WinResultData result;
  if (CoverPatternController* pattern = Pattern()) {
    result.SimpleEnemiesCount = pattern->KilledEnemies();
    result.HostagesCount = pattern->RunningHostages();
    result.CoverModeBigEnemiesCount = pattern->KilledBigEnemies();
  }
  result.IsCoverMode = true;
  // The temporary pointer is the only owner here, so the logic object lives past this line only if
  // OnGameWin stores a shared reference to itself.
  std::make_shared<CommonWinLogic>(result)->OnGameWin();
  if (Player* player = DataStorage::Data::SceneLinks().PlayerRef.GetAlive())
    if (auto* shooting = player->GetGameObject().GetComponent<ShootOnWinAnimation>())
      Platform::Engine::Current().Destroy(shooting);
}

void CoverModeController::OnGameLose() {
  if (_gameFinished) return;
  _gameFinished = true;
  DeInitGameController();
  Var::SetGameoversInARowCount(Var::GetGameoversInARowCount() + 1);
  UI::ScreenManager* screens = Screens();
  auto* lose = screens ? dynamic_cast<UI::LoseScreen*>(screens->Show(UIScreens::GameOverScreen)) : nullptr;
  UI::LevelBar* bar = ExistingLevelBar();
  if (!lose) {
    // Without the lose screen there is no choice to wait for.
    Platform::Log::Error("CoverModeController: the lose screen did not open; the level restarts");
    OnLoseRestartButtonClicked();
    return;
  }
  UI::LoseScreen::GameOverInfo info;
  info.Level = Var::CurrentLevel();
  // Read while the bar is still open: it is closed at the end of this method. Without a bar the
  // progress fields keep their defaults.
  if (bar && bar->ProgressComponent()) {
    info.Progress = bar->ProgressComponent()->Progress();
    info.ProgressPoints = bar->ProgressComponent()->ProgressPoints();
  }
  info.Reason = GameOverReason::HostageDown;
  info.LevelType = Var::IsEventPlayActive ? UI::LoseScreen::GameOverLevelType::Event
                                          : UI::LoseScreen::GameOverLevelType::Simple;
  lose->SetGameOverInfo(info);
  if (Var::IsEventPlayActive) {
    lose->EventRestartButtonClicked.Add(Handler<>::Bind(*this, &CoverModeController::OnEventRestart));
    lose->ToTheCityButtonClicked.Add(Handler<>::Bind(*this, &CoverModeController::OnToTheCity));
  } else {
    lose->RestartButtonClicked.Add(Handler<>::Bind(*this, &CoverModeController::OnLoseRestartButtonClicked));
    lose->SkipButtonVideoSuccess.Add(Handler<>::Bind(*this, &CoverModeController::OnSkipButtonVideoSuccess));
    lose->ReviveButtonVideoSuccess.Add(
        Handler<std::optional<BoosterType>>::Bind(*this, &CoverModeController::OnReviveButtonVideoSuccess));
  }
  if (bar) bar->Close();
  screens->Hide(UIScreens::CoverModeKillCounter);
}

void CoverModeController::OnEventRestart() { _isEventRestarted = true; }

void CoverModeController::OnToTheCity() { ReloadLevel(); }

void CoverModeController::OnLoseRestartButtonClicked() {
  if (SceneLoader::IsActive()) return;
  Var::SetIsRevived(true);
  ReloadLevel();
}

void CoverModeController::OnReviveButtonVideoSuccess(std::optional<BoosterType>) { OnLoseRestartButtonClicked(); }

void CoverModeController::OnSkipButtonVideoSuccess() {
  // The guard protects the stored level: a second call during the load would otherwise move it
  // from 7 to 9 in all, passing over level 8.
  if (SceneLoader::IsActive()) return;
  Var::SetGameoversInARowCount(0);
  Var::SetCurrentLevel(Var::CurrentLevel() + 1);
  Var::ResetCoverCheckpoint();
  if (BoosterManager* boosters = LevelServices::BoosterManager()) boosters->RemoveBooster(BoosterType::Weapon, true);
  ReloadLevel();
}

void CoverModeController::OnHomeButton(const HomeEvent&) {
  // Dropped at the first press, so a repeated one cannot run the exit again. DeInit removes the
  // listener too, for the ways out that do not come here.
  GlobalEventDispatcher::Instance().RemoveListener<HomeEvent>(*this, &CoverModeController::OnHomeButton);
  ExitLevel();
}

void CoverModeController::ExitLevel() {
  if (UI::ScreenManager* screens = Screens()) screens->Hide(UIScreens::GameScreen);
  Platform::Engine::Current().GetResources().UnloadUnusedAssets();
  DeInitGameController();
  if (Var::IsEventPlayActive)
    Platform::Log::Error("CoverModeController: the event is not reset on leaving (the live events are not built)");
  ReloadLevel();
}

// Can be called repeatedly: once the pointer has moved to _released, the first test returns. The
// win, the loss, the home button and DeInit rely on that.
void CoverModeController::DeInitGameController() {
  if (!_gameController) return;
  // The handlers are built anew, so removal depends on two of them comparing equal for the same
  // object and method. They go before the controller's DeInit, so a win or loss raised there
  // cannot end the attempt.
  _gameController->GameWin().RemoveLast(Handler<>::Bind(*this, &CoverModeController::OnGameWin));
  _gameController->GameLose().RemoveLast(Handler<>::Bind(*this, &CoverModeController::OnGameLose));
  _gameController->DeInit();
  _released = std::move(_gameController);
}

void CoverModeController::DeInit() {
  GlobalSettings::Switches.GlassEnabledAlways = false;
  auto& bus = GlobalEventDispatcher::Instance();
  bus.RemoveListener<HomeEvent>(*this, &CoverModeController::OnHomeButton);
  bus.RemoveListener(*this, &CoverModeController::OnEnemyReachedAgent);
  // The sequence is stopped before the controller it delivered is let go; services and data close
  // last, in the reverse of their order in Start.
  if (_startSequence) _startSequence->Break();
  DeInitGameController();
  // No later Update will drop the controller, so it is let go now, while the services and scene
  // data are still open.
  _released.reset();
  LevelServices::DeInit();
  DataStorage::Data::DeInit();
}

void CoverModeController::OnDestroy() {
  DeInit();
  if (Var::IsEventPlayActive && !_isEventRestarted)
    Platform::Log::Error("CoverModeController: the event is not reset at the scene's end (the live events are not built)");
}

}  // namespace Game
