/*
 * Fills the lose screen's level label, switches the shadow on and starts a wait on the animator,
 * whose end fires HeaderInFinished. The hostage variant reuses that path, changing the state
 * waited for and the shadow. Awake must run before Init, because the wait uses the animator found
 * there.
 */
#include "ui/results/LoseScreenHeader.h"

#include "core/data/Var.h"
#include "meta/events/EventUtils.h"
#include "platform/animation/AnimatorWaits.h"
#include "ui/framework/ScreenServices.h"

namespace UI::Elements::LoseScreen {

void BaseLoseScreenHeader::Init(bool isEvent) {
  if (auto* label = _levelLabel.GetAlive()) {
    if (isEvent)
      label->SetText(ScreenServices::Localised("event_level_name", std::to_string(Game::Meta::EventUtils::GetCurrentWave()),
                                               std::to_string(Game::Meta::EventUtils::GetCurrentLevelInWave())));
    else
      label->SetText(ScreenServices::Localised("levelbar_level", std::to_string(Game::Var::CurrentLevel())));
  }
  if (auto* g = _shadow.GetAlive()) g->SetActive(true);
  StartCoroutine(WaitForIdle());
}

Platform::Routine BaseLoseScreenHeader::WaitForIdle() {
  co_await Platform::WaitForAnimatorState(_animator, GetStateToWait());
  HeaderInFinished.Invoke();
}

void LoseScreenHostageHeader::Init(bool isEvent) {
  BaseLoseScreenHeader::Init(isEvent);
  // Must follow the base call, which has just switched this shadow on.
  if (auto* g = _shadow.GetAlive()) g->SetActive(false);
  if (auto* g = _shadowHostage.GetAlive()) g->SetActive(true);
}

}  // namespace UI::Elements::LoseScreen
