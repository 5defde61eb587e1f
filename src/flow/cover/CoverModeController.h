#pragma once
// Drives the scene "CoverMode", one attempt at a cover level: scene data and
// services, the level-start sequence, the round (ticked each frame), its win
// and loss, the lose screen's choices and the pause screen's home button.
// Every way out reloads a level scene.
#include <memory>
#include <optional>

#include "core/events/Handler.h"
#include "core/events/KillableEvents.h"
#include "flow/sequence/InitGameSequence.h"
#include "meta/boosters/BoosterDescription.h"
#include "platform/engine/Component.h"
#include "ui/menus/PauseScreen.h"

namespace Game {

class CoverModeGameController;
class IGameController;

class CoverModeController final : public Platform::Component {
 public:
  static constexpr float kLevelFade = 0.4f;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  [[nodiscard]] CoverModeGameController* Controller() const noexcept { return _gameController.get(); }
  [[nodiscard]] InitGameSequence* Sequence() const noexcept { return _startSequence.get(); }
  [[nodiscard]] bool GameFinished() const noexcept { return _gameFinished; }

 private:
  void StartGame(std::shared_ptr<IGameController> controller);
  void OnGameWin();
  void OnGameLose();
  void OnWinJumpFinished();
  void OnEnemyReachedAgent(const EnemyReachedAgentEvent& e);
  void OnHomeButton(const UI::PauseScreen::HomeButtonPressedEvent& e);
  void OnLoseRestartButtonClicked();
  void OnReviveButtonVideoSuccess(std::optional<BoosterType> boosterType);
  void OnSkipButtonVideoSuccess();
  void OnEventRestart();
  void OnToTheCity();
  void DeInitGameController();
  void StartWinAnimations();
  void StartWinActivity();
  void ExitLevel();
  void DeInit();
  void PauseOnLeave();

  std::shared_ptr<CoverModeGameController> _gameController;
  // The controller let go inside its own win or loss notice lives until the
  // next frame: its caller is still running.
  std::shared_ptr<CoverModeGameController> _released;
  bool _gameFinished = false;
  bool _winActivityStarted = false;
  bool _isEventRestarted = false;
  std::unique_ptr<InitGameSequence> _startSequence;
};

}  // namespace Game
