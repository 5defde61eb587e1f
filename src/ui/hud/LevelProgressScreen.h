#pragma once
// The stage strip: the levels of the current stage as map points, shown on
// request when boss levels are on. Its points are the map's own, built with
// the map; until then the strip works out its levels (StripLevels) and keeps
// its shown flag.
#include <functional>
#include <vector>

#include "core/events/HudEvents.h"
#include "core/types/LevelType.h"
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

  Platform::Handle<Platform::GameObject> _progressParent;
  Platform::Handle<Platform::GameObject> _lineObject;
  Platform::Handle<Platform::Animator> _animator;

  void Show() override;
  void Close() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::LevelProgress; }
  [[nodiscard]] const StripLayout& Layout() const noexcept { return _layout; }

 private:
  void OnBoosterShown(const Game::BoosterScreenShownEvent&) { Close(); }
  void OnBonusShown(const Game::BonusLevelOfferShownEvent&) { Close(); }
  void Unsubscribe();
  static inline bool isMainScreen = false;
  StripLayout _layout;
};

}  // namespace UI
