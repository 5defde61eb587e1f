#pragma once
// The settings popup opened in play, with a home button and never the
// consent button. However it closes (close button, back key, home), the
// game resumes once its closing animation has finished.
#include "core/events/GameEvent.h"
#include "ui/menus/SettingsScreen.h"

namespace UI {

class PauseScreen final : public SettingsScreen {
 public:
  class HomeButtonPressedEvent final : public Game::GameEvent {};

  Platform::Handle<Platform::Button> _homeButton;
  // Animators that must move while the game is paused.
  std::vector<Platform::Handle<Platform::Animator>> _unscaledAnimators;

  void OnCloseAnimationFinished() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::PauseScreen; }
  void OnHome();

 protected:
  void OnCreate() override;
  [[nodiscard]] bool GdprActiveOnScreen() const override { return false; }
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace UI
