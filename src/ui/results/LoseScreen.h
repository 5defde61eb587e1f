#pragma once
// The screen of a failed level attempt: a header (normal or hostage) with the
// level's name, the progress dots reached, the coins counter and, on event
// levels, the energy counter; then the restart choices. It reports the
// player's choice through callbacks; the first choice is latched, so taps
// during the scene's fade cannot choose (and charge energy) twice.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/HandlerList.h"
#include "core/types/GameOverReason.h"
#include "meta/boosters/BoosterDescription.h"
#include "platform/engine/Scenes.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseScreen.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"
#include "ui/hud/LevelProgress.h"
#include "ui/results/LoseScreenHeader.h"

namespace UI {

class LoseScreen final : public BaseScreen {
 public:
  enum class GameOverLevelType { Simple = 1, Event = 2 };
  struct GameOverInfo {
    int Level = 0;
    int Progress = 0;
    int ProgressPoints = 0;
    Game::GameOverReason Reason = Game::GameOverReason::PlayerKilled;
    GameOverLevelType LevelType = GameOverLevelType::Simple;
  };
  // Which buttons the player gets.
  enum class Layout { None, WithSkip, WithoutSkip };

  static inline constexpr const char* kSkipPlacement = "ad_rewarded_skiplevel";
  static inline constexpr const char* kInterstitial = "ad_interstitial_level_failed";

  Game::HandlerList<> RestartButtonClicked;
  Game::HandlerList<> SkipButtonVideoSuccess;
  Game::HandlerList<> EventRestartButtonClicked;
  Game::HandlerList<> ToTheCityButtonClicked;
  // The booster the revive grants, if any. Never raised: the revive button stays hidden.
  Game::HandlerList<std::optional<Game::BoosterType>> ReviveButtonVideoSuccess;

  Platform::Handle<Platform::GameObject> _normalState;
  Platform::Handle<Platform::GameObject> _hostageState;
  Platform::Handle<Platform::GameObject> _sharedState;
  Platform::Handle<Platform::GameObject> _stateWithSkip;
  Platform::Handle<Platform::GameObject> _stateWithoutSkip;
  std::array<Platform::Handle<Platform::Button>, 2> _restartButtons;
  Platform::Handle<SimpleRewardedButtonHandler> _skipButton;
  Platform::Handle<SimpleRewardedButtonHandler> _reviveButton;
  Platform::Handle<Platform::Button> _toTheCityButton;
  Platform::Handle<Platform::GameObject> _progressParent;
  Platform::Template _progressPointPrefab;
  Platform::Handle<Platform::GameObject> _ingameCoinsHeader;
  Platform::Handle<Platform::GameObject> _roundArrowIcon;
  Platform::Handle<Platform::GameObject> _energyIcon;
  Platform::Handle<Platform::Text> _energyCountText;
  Platform::Handle<Platform::GameObject> _energyParent;
  float _delayBetweenElements = 0.3f;  // seconds of real time between the header and each button

  void Show() override;
  void SetGameOverInfo(const GameOverInfo& info);
  void Close() override;
  void OnBack() override;
  void OnDestroy() override;
  [[nodiscard]] bool ShouldHideTolvkitBanner() const override { return true; }
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::GameOverScreen; }

  // The layout for a failure streak on a level.
  [[nodiscard]] static Layout ChooseLayout(int gameoversInARow, int gameoversBeforeSkip, int level, bool isEvent);
  [[nodiscard]] Layout CurrentLayout() const noexcept { return _layout; }
  [[nodiscard]] const std::vector<std::string>& AdsSlots() const noexcept { return _adsSlots; }
  [[nodiscard]] LevelProgress* Progress() const { return _progress.get(); }
  [[nodiscard]] bool ChoiceMade() const noexcept { return _choiceMade; }

 private:
  void OnHeaderInFinished();
  void ShowButtons();
  void Restart();
  void RegularRestart();
  void EventRestart();
  void ToTheCity();
  void OnSkipVideo(bool success);
  [[nodiscard]] bool IsEvent() const { return _info && _info->LevelType == GameOverLevelType::Event; }
  void InitCoinsHeader();

  std::optional<GameOverInfo> _info;
  std::unique_ptr<LevelProgress> _progress;
  Platform::Tween _currentTween;
  std::vector<std::string> _adsSlots;
  Layout _layout = Layout::None;
  bool _choiceMade = false;
  bool _waitingForEnergyScreen = false;
  bool _energyHeaderAdded = false;
};

}  // namespace UI
