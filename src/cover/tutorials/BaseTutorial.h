#pragma once
// Base of every in-level tutorial component. A tutorial freezes the game when
// it starts (a scale-0 time request), and only a completion with restoreTime
// thaws it. Completion is saved in the tutorial mask at once, or at the level
// win for tutorials that wait for it; a level left without a win drops the
// waiting completion, so the tutorial shows again next attempt.
#include <cstdint>
#include <memory>

#include "core/types/TutorialType.h"
#include "platform/engine/Component.h"

namespace Game {
class LevelWinEvent;
}

namespace CoverMode {

class BaseTutorialLogic;

class BaseTutorial : public Platform::Component {
 public:
  BaseTutorial();
  ~BaseTutorial() override;

  TutorialType tutorialType = TutorialType::KillEnemy;
  [[nodiscard]] TutorialType Type() const noexcept { return tutorialType; }

  void Start() override;
  void OnDestroy() override;

  // Builds the logic of the cover types; other types keep the logic they hold.
  void PrepareTutorialLogic();
  // Replaces the logic (before Start, or for a type that builds none).
  void SetLogic(std::unique_ptr<BaseTutorialLogic> logic);
  [[nodiscard]] BaseTutorialLogic* Logic() const noexcept { return _logic.get(); }

  // Also true with the HUD switched off, or once this type's bit is saved.
  [[nodiscard]] bool IsTutorialComplete() const;
  // Freezes the game; nothing while this tutorial's freeze is still live.
  void StartTutorial();
  virtual void CompleteTutorial(bool restoreTime, bool waitForWin);

  [[nodiscard]] bool TutorialStarted() const noexcept { return _tutorialStarted; }
  [[nodiscard]] bool Frozen() const noexcept { return _pauseRequestToken != -1; }

 protected:
  void OnLevelWin(const Game::LevelWinEvent& event);

 private:
  void StopWaitingForWin();

  int32_t _pauseRequestToken = -1;
  bool _tutorialStarted = false;
  bool _tutorialComplete = false;
  bool _waitingForWin = false;
  std::unique_ptr<BaseTutorialLogic> _logic;
};

}  // namespace CoverMode
