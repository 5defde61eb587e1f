#pragma once
// The ribbon shown before boss and hard levels. It closes half a second of
// real time after play begins and announces itself on the bus; it ignores
// the back key.
#include "core/types/LevelType.h"
#include "ui/framework/BaseScreen.h"

namespace UI {

class BossMessage final : public BaseScreen {
 public:
  static inline constexpr float kCloseDelay = 0.5f;  // seconds of real time after play begins

  Platform::Handle<Platform::Animator> _ribbonAnimator;
  Platform::Handle<Platform::GameObject> _bossRibbon;
  Platform::Handle<Platform::GameObject> _hardRibbon;

  void Init(Game::LevelType type);
  void Show() override;
  void OnCloseAnimationFinished() override;
  void Update() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::BossMessage; }

 private:
  Platform::Routine CloseLater();
  bool _waitForClose = true;
};

}  // namespace UI
