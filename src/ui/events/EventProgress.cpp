/*
 * Colours a row of dots from the level's position in its wave. Show draws the current position,
 * StartWinAnimation redraws the position before the win and completes its dot after a delay, and
 * GoCurrentDotIn then lights the level to play. Levels count from 1 and dots from 0, so each
 * caller subtracts one.
 */
#include "ui/events/EventProgress.h"

#include <string>

#include "meta/events/EventUtils.h"
#include "platform/tween/Tweens.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

namespace {
using Game::Meta::EventUtils;
}  // namespace

// Compares addresses, so the argument must be one of the three members themselves; a copy would
// match none and hide every state.
void EventMenuPoint::SetState(const Platform::Handle<Platform::GameObject>& on) {
  for (const auto* h : {&_grayState, &_yellowState, &_greenState})
    if (auto* go = h->GetAlive()) go->SetActive(h == &on);
}

void EventMenuPoint::GoIn() {
  if (auto* a = _animator.GetAlive()) a->SetTrigger(kCompleteTrigger);
}

void EventProgress::Show() {
  BaseScreen::Show();
  if (auto* t = _waveText.GetAlive())
    t->SetText(ScreenServices::Localised("wave_number", std::to_string(EventUtils::GetCurrentWave()),
                                         std::to_string(EventUtils::GetCountWaves())));
  SetupPoints(EventUtils::GetCurrentLevelInWave() - 1, EventUtils::GetCountLevelsInWave());
}

EventMenuPoint* EventProgress::Point(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _points.size()) return nullptr;
  return _points[static_cast<size_t>(index)].GetAlive();
}

// With levelIndex 2, count 5 and 7 dots: 0 and 1 are green, 2 is yellow, 3 and 4 are grey, 5 and 6
// are hidden.
void EventProgress::SetupPoints(int levelIndex, int count) {
  for (int i = 0; i < static_cast<int>(_points.size()); ++i) {
    EventMenuPoint* p = Point(i);
    if (!p) continue;
    p->GetGameObject().SetActive(i < count);
    if (i >= count) continue;
    if (i == levelIndex)
      p->SetYellowState();
    else if (i < levelIndex)
      p->SetGreenState();
    else
      p->SetGrayState();
  }
}

// Uses the previous level and wave size, so a win that ended a wave still animates on that wave's
// dots.
void EventProgress::StartWinAnimation(float delayBeforeStart) {
  const int won = EventUtils::GetPrevLevelInWave() - 1;
  SetupPoints(won, EventUtils::GetPrevCountLevelsInWave());
  _winCall.Kill(false);
  Platform::Handle<EventProgress> self(this);
  _winCall = Platform::Tweens::DelayedCall(
      delayBeforeStart,
      [self, won] {
        // The dot is looked up when the delay ends, as the screen or the dot may be gone by then.
        EventProgress* s = self.GetAlive();
        EventMenuPoint* p = s ? s->Point(won) : nullptr;
        if (!p) return;
        p->SetGreenState();
        p->GoIn();
      },
      true);
}

void EventProgress::GoCurrentDotIn() {
  const int level = EventUtils::GetCurrentLevelInWave();
  // Level 1 means a new wave, whose dot count and colours may differ from those on display.
  if (level == 1) SetupPoints(0, EventUtils::GetCountLevelsInWave());
  if (EventMenuPoint* p = Point(level - 1)) {
    p->SetYellowState();
    p->GoIn();
  }
}

void EventProgress::OnDestroy() {
  _winCall.Kill(false);
  BaseScreen::OnDestroy();
}

}  // namespace UI
