/*
 * Extends the settings popup with a home button and with resuming the game. Home dispatches its
 * event first and then closes like any other exit, so resuming stays in one place, at the end of
 * the closing animation.
 */
#include "ui/menus/PauseScreen.h"

#include "core/events/GlobalEventDispatcher.h"
#include "ui/framework/LevelFlowLink.h"

namespace UI {

void PauseScreen::OnCreate() {
  SettingsScreen::OnCreate();
  for (const auto& a : _unscaledAnimators)
    if (Platform::Animator* animator = a.GetAlive()) animator->SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
}

void PauseScreen::OnEnabled() {
  SettingsScreen::OnEnabled();
  if (auto* b = _homeButton.GetAlive()) b->onClick.AddListener([this] { OnHome(); });
}

void PauseScreen::OnDisabled() {
  if (auto* b = _homeButton.GetAlive()) b->onClick.RemoveAllListeners();
  SettingsScreen::OnDisabled();
}

void PauseScreen::OnHome() {
  Game::GlobalEventDispatcher::Instance().Dispatch(HomeButtonPressedEvent{});
  Close();
}

void PauseScreen::OnCloseAnimationFinished() {
  // Tested before resuming, so a repeated call after closing has finished does not resume the game
  // again.
  if (HasFinishedClosing()) return;
  LevelFlowLink::ResumeGame();
  SettingsScreen::OnCloseAnimationFinished();
}

}  // namespace UI
