#pragma once
// The stage strip: the levels of the current stage as map points in a row,
// shown on request when boss levels are on and the stage has a boss level.
// It closes when the camera shows the shield, the booster offer or the bonus
// offer comes up.
#include <functional>
#include <vector>

#include "core/events/HudEvents.h"
#include "core/types/LevelType.h"
#include "platform/engine/Scenes.h"
#include "shooting/camera/CameraAnimationListener.h"
#include "ui/framework/BaseScreen.h"

namespace UI {

struct StripLevel {
  int level = 0;
  Game::LevelType type = Game::LevelType::Simple;
  bool passed = false;
};

struct StripLayout {
  std::vector<StripLevel> levels;
  int currentIndex = 0;
  [[nodiscard]] bool HasBoss() const;
};

class LevelProgressScreen final : public BaseScreen {
 public:
  // S levels per stage; L the level the strip is about.
  [[nodiscard]] static StripLayout StripLevels(int currentLevel, int levelsOnStage,
                                               const std::function<Game::LevelType(int)>& typeOf);

  static void ShowProgress(bool fromMainScreen);
  static void HideProgress();
  static inline bool IsShowed = false;

  // Points stand this far apart, in canvas units.
  static inline constexpr float kPointSpacing = 92;

  Platform::Handle<Platform::GameObject> _progressParent;
  // A template carrying a MainMenuMapPoint.
  Platform::Template _progressPointPrefab;
  Platform::Handle<Platform::GameObject> _lineObject;
  Platform::Handle<Platform::Animator> _animator;

  void Show() override;
  void Close() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::LevelProgress; }
  [[nodiscard]] const StripLayout& Layout() const noexcept { return _layout; }
  [[nodiscard]] const std::vector<Platform::Handle<Platform::GameObject>>& Points() const noexcept { return _points; }

 private:
  void OnBoosterShown(const Game::BoosterScreenShownEvent&) { Close(); }
  void OnBonusShown(const Game::BonusLevelOfferShownEvent&) { Close(); }
  void OnCameraEvent(const Game::CameraAnimationListener::Event& e);
  void CreatePoints(bool mainScreen);
  void Unsubscribe();
  static inline bool isMainScreen = false;
  StripLayout _layout;
  std::vector<Platform::Handle<Platform::GameObject>> _points;
};

}  // namespace UI
