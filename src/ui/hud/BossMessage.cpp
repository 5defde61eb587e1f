/*
 * Shows the ribbon that matches the level type and takes it away once play has begun. Update polls
 * the level state, CloseLater waits and calls Close, and the end of the closing animation
 * dispatches the hidden event that pairs with the shown one.
 */
#include "ui/hud/BossMessage.h"

#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/scene/Data.h"

namespace UI {

void BossMessage::Init(Game::LevelType type) {
  // Each ribbon is set both ways, so other level types show neither.
  if (auto* g = _bossRibbon.GetAlive()) g->SetActive(type == Game::LevelType::Boss);
  if (auto* g = _hardRibbon.GetAlive()) g->SetActive(type == Game::LevelType::Hard);
}

void BossMessage::Show() {
  BaseScreen::Show();
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::BossMessageShownEvent{});
  RegisterScreenAnimator(_ribbonAnimator.GetAlive());
}

void BossMessage::Update() {
  if (_waitForClose && Game::DataStorage::Data::LevelState().GameStarted) {
    // Cleared first, so later frames do not start a second coroutine.
    _waitForClose = false;
    StartCoroutine(CloseLater());
  }
}

Platform::Routine BossMessage::CloseLater() {
  co_await Platform::WaitForSecondsRealtime{kCloseDelay};
  Close();
}

void BossMessage::OnCloseAnimationFinished() {
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::BossMessageHiddenEvent{});
  BaseScreen::OnCloseAnimationFinished();
}

}  // namespace UI
