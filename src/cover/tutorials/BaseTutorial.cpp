/*
 * Keeps a tutorial's freeze and its completion apart. The freeze lasts as long as the time request
 * behind the token, from StartTutorial to a restoring completion or destruction. Completion is
 * flagged here at once, but reaches Var either immediately or on the level win. An attached logic
 * is prepared at Start and told of the destruction.
 */
#include "cover/tutorials/BaseTutorial.h"

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/LevelEndEvents.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/TimeController.h"
#include "cover/tutorials/BaseTutorialLogic.h"
#include "platform/engine/Log.h"

namespace CoverMode {

BaseTutorial::BaseTutorial() { SetFrameHooks(0); }
BaseTutorial::~BaseTutorial() = default;

void BaseTutorial::Start() { PrepareTutorialLogic(); }

void BaseTutorial::PrepareTutorialLogic() {
  if (std::unique_ptr<BaseTutorialLogic> made = MakeCoverTutorialLogic(*this)) _logic = std::move(made);
  if (_logic) _logic->Prepare(*this);
}

void BaseTutorial::SetLogic(std::unique_ptr<BaseTutorialLogic> logic) { _logic = std::move(logic); }

bool BaseTutorial::IsTutorialComplete() const {
  // The local flag covers a completion still waiting for the win, which Var does not know yet.
  return !Game::GlobalSettings::Switches.HudEnabled || Game::Var::IsTutorialComplete(tutorialType) ||
         _tutorialComplete;
}

void BaseTutorial::StartTutorial() {
  // A second request would overwrite the token, and the first could then never be removed.
  if (_pauseRequestToken != -1) return;
  _tutorialStarted = true;
  if (!Game::LevelServices::IsActive()) {
    Platform::Log::Error("BaseTutorial.StartTutorial: no level services, the game is not frozen");
    return;
  }
  _pauseRequestToken = Game::LevelServices::TimeController().AddRequest(0, Game::TimeController::Priority::TutorialPause);
}

void BaseTutorial::CompleteTutorial(bool restoreTime, bool waitForWin) {
  if (waitForWin) {
    // Completing twice must not add the win listener twice.
    if (!_waitingForWin) {
      _waitingForWin = true;
      Game::GlobalEventDispatcher::Instance().AddListener(*this, &BaseTutorial::OnLevelWin);
    }
  } else {
    Game::Var::CompleteTutorial(tutorialType);
  }
  _tutorialComplete = true;
  // Without restoreTime the token is kept, so a later completion or OnDestroy can still thaw the
  // game.
  if (restoreTime && _pauseRequestToken != -1) {
    if (Game::LevelServices::IsActive()) Game::LevelServices::TimeController().RemoveRequest(_pauseRequestToken);
    _pauseRequestToken = -1;
  }
}

void BaseTutorial::OnLevelWin(const Game::LevelWinEvent&) {
  // Unsubscribes first, so one win saves once.
  StopWaitingForWin();
  Game::Var::CompleteTutorial(tutorialType);
}

void BaseTutorial::StopWaitingForWin() {
  if (!_waitingForWin) return;
  _waitingForWin = false;
  Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &BaseTutorial::OnLevelWin);
}

void BaseTutorial::OnDestroy() {
  if (_logic) _logic->Destroy();
  // Drops a completion still waiting for the win without saving it.
  StopWaitingForWin();
  // A tutorial destroyed while frozen must not leave the game frozen.
  if (_pauseRequestToken != -1 && Game::LevelServices::IsActive())
    Game::LevelServices::TimeController().RemoveRequest(_pauseRequestToken);
  _pauseRequestToken = -1;
}

}  // namespace CoverMode
