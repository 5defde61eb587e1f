#pragma once
// Drives the classic level scene from its creation to its end: scene data
// and services, the level-start sequence, the round (ticked each frame),
// its win and loss, the lose screen and its choices, the pause screen's home
// button and the application losing focus. Every way out loads a level scene.
#include <memory>
#include <optional>

#include "core/events/Handler.h"
#include "core/events/LevelEndEvents.h"
#include "core/types/GameOverReason.h"
#include "flow/sequence/InitGameSequence.h"
#include "meta/boosters/BoosterDescription.h"
#include "platform/engine/Component.h"
#include "shooting/player/ShieldBooster.h"
#include "ui/menus/PauseScreen.h"
#include "ui/results/LoseScreen.h"

namespace Game {

class GameController;
class IGameController;

class LevelController final : public Platform::Component {
 public:
  static constexpr float kLevelFade = 0.4f;
  static constexpr float kCameraSlowDown = 0.1f;  // the camera mover goes on at this share of its speed

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  [[nodiscard]] GameController* Controller() const noexcept { return _gameController.get(); }
  [[nodiscard]] InitGameSequence* Sequence() const noexcept { return _startSequence.get(); }
  [[nodiscard]] GameOverReason LastGameOverReason() const noexcept { return _gameOverReason; }

 private:
  void StartGame(std::shared_ptr<IGameController> controller);
  void EndGame();
  void OnGameWin();
  void OnGameLose();
  void OnKillCameraEnded(const KillCameraFinished& event);
  void DidSelectGameOverRestartButton();
  void OnSkipLevel();
  // A revive by video: the booster it brings is granted before the reload.
  void OnReviveVideoSuccess(std::optional<BoosterType> boosterType);
  void EndEvent(bool isWin);
  // Shown with this level's record and the level bar's progress; null when it did not open.
  UI::LoseScreen* ShowLoseScreen(UI::LoseScreen::GameOverLevelType type);
  void CloseLevelBar();
  void OnHomeButtonPressed(const UI::PauseScreen::HomeButtonPressedEvent& event);
  void OnShieldDifficulty(const ShieldDifficultyChangeEvent& event);
  void ExitLevel();
  void PauseOnLeave();

  Platform::Handle<UI::LoseScreen> _gameOverLayer;
  std::shared_ptr<GameController> _gameController;
  GameOverReason _gameOverReason = GameOverReason::PlayerKilled;
  bool _isEventRestarted = false;
  std::unique_ptr<InitGameSequence> _startSequence;
};

}  // namespace Game
