#pragma once
// Everything after a won level: streaks and difficulty, the next level
// number, the bonus rotation and world switches, the weapon offer of the
// level just won, the win screen and, when the player leaves it, the
// interstitial (or first the rate popup) and the next level. Made by the
// game controllers with the round's counts; lives while the win screen's
// close callback holds it.
#include <memory>

#include "core/configs/BonusLevelsConfig.h"
#include "core/types/WinResultData.h"

namespace UI {
class BaseScreen;
}

namespace Game {

class CommonWinLogic final : public std::enable_shared_from_this<CommonWinLogic> {
 public:
  using WinResultData = Game::WinResultData;
  static constexpr float kLevelFade = 0.4f;
  static constexpr const char* kCityScene = "City";

  explicit CommonWinLogic(WinResultData winResultData) : _winResultData(winResultData) {}
  // Make with std::make_shared: the win screen's close callback keeps it.
  void OnGameWin();

  [[nodiscard]] const WinResultData& Result() const noexcept { return _winResultData; }

 private:
  void SetupGameDifficulty();
  void EndEvent();
  void ShowWinScreen();
  static void DisableLevelbar();
  void CommonWinScenario();
  void RegularWinScenario();
  void EventWinScenario();
  void OnLevelCompletedNextButton();
  void OnEventLevelCompleteNextButton();
  // Adds the handler to the screen's close callback, or, without a screen
  // (its template is not mapped), logs and runs it at once.
  void OnClose(UI::BaseScreen* screen, void (CommonWinLogic::*handler)());

  WinResultData _winResultData;
  // The bonus level of the level just won, taken before the rotation moves on.
  std::shared_ptr<Configs::BonusLevel> _wonBonusLevel;
};

}  // namespace Game
