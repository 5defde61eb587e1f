/*
 * Gathers kills into windows and animates the running total. OnEnemyDown only counts and starts
 * the timer; Update runs it down, and CloseWindow adds the window to _counter, rewrites the texts
 * and builds one sequence for the pop, the hint and the badge. Show must run first, since it finds
 * the text and image objects, loads the starting count and subscribes to the kills.
 */
#include "ui/hud/CoverModeKillCounter.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "ui/hud/HintRequests.h"

namespace UI::Elements {

// Linear between the two scales, with kills clamped to the range. By default 50 kills give 0.6 +
// 0.6 * 0.5 = 0.9, and 250 give 1.2. The early return avoids a division by zero.
float CoverModeKillCounter::ScaleFor(int kills) const {
  if (_maxScaleKillsCount <= 0) return _maxScale;
  const float share = static_cast<float>(std::min(std::max(kills, 0), _maxScaleKillsCount)) / _maxScaleKillsCount;
  return _minScale + (_maxScale - _minScale) * share;
}

size_t CoverModeKillCounter::TierFor(int kills) const {
  // Runs from the last index down to 1, so minimums must rise with the index for the highest match
  // to win. The comparison is strict: a minimum of 3 needs 4 kills.
  for (size_t i = _counters.size(); i-- > 1;)
    if (_counters[i].minKillsCount < kills) return i;
  return 0;
}

void CoverModeKillCounter::Show() {
  BaseScreen::Show();
  for (size_t i = 0; i < _counters.size(); ++i) {
    SingleCounter& c = _counters[i];
    Platform::GameObject* go = c.counterObj.GetAlive();
    if (!go) continue;
    c._counterText = GetTextByPath(*go, "Text");
    Platform::GameObject* icon = FindChild(*go, "Icon");
    c._counterImage = icon ? icon->GetComponent<Platform::Image>() : nullptr;
    go->SetActive(i == 0);
  }
  _counter = Game::Var::KillsOnCheckpoint();
  WriteCount();
  if (auto* t = _scaleTransform.GetAlive()) t->GetTransform().SetLocalScale(Platform::Vector3{1, 1, 1} * ScaleFor(_counter));
  Game::GlobalEventDispatcher::Instance().AddListener(*this, &CoverModeKillCounter::OnEnemyDown);
}

void CoverModeKillCounter::OnDestroy() {
  Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &CoverModeKillCounter::OnEnemyDown);
  _sequence.Kill(false);
  BaseScreen::OnDestroy();
}

void CoverModeKillCounter::WriteCount() {
  const std::string text = std::to_string(_counter);
  for (auto& c : _counters)
    if (auto* t = c._counterText.GetAlive()) t->SetText(text);
}

void CoverModeKillCounter::OnEnemyDown(const Game::EnemyDownEvent&) {
  // Only the first kill sets the timer; later ones join without extending it. With 0.3 s, kills at
  // 0, 0.1 and 0.25 s are added together as 3.
  if (_killCountTimer <= 0) _killCountTimer = _killCountTimeout;
  ++_killsForDeltaTime;
}

void CoverModeKillCounter::Update() {
  // Replaces the base step: the counter does not hear the back key.
  if (_killCountTimer <= 0) return;
  _killCountTimer -= Platform::Time::DeltaTime();
  if (_killCountTimer <= 0) CloseWindow();
}

void CoverModeKillCounter::CloseWindow() {
  const int window = _killsForDeltaTime;
  _counter += window;
  const size_t tier = TierFor(window);
  // Reset before the early return below, so these kills are not added again when there is no
  // object to scale.
  _killsForDeltaTime = 0;
  WriteCount();
  const float target = ScaleFor(_counter);
  // By default a total of 10 gives a target of 0.66 and a pop of 0.66 + 0.5 = 1.16. The empty
  // check is needed because TierFor returns 0 even without counters.
  const float pop = target + (_counters.empty() ? 0.0f : _counters[tier].counterAdditionalScale);
  Platform::GameObject* scaled = _scaleTransform.GetAlive();
  if (!scaled) return;
  // Finishes the previous pop, so two sequences do not drive the same scale.
  _sequence.Complete();
  _sequence = Platform::Tweens::CreateSequence();
  _sequence.Append(Platform::Tweens::Scale(scaled->GetTransform(), pop, _counterPopTimeIn));
  if (tier != 0) {
    const Game::GameHintType hint = _counters[tier].hint;
    _sequence.AppendCallback([hint] { HintRequests::Show(hint, {0, 0, 0}); });
  }
  _sequence.AppendInterval(_counterPopTimeIn);
  _sequence.Append(Platform::Tweens::Scale(scaled->GetTransform(), target, _counterPopTimeOut));
  if (tier == 0) return;
  // The tier's badge shows at once with the count, then fades.
  Platform::Handle<CoverModeKillCounter> self(this);
  const int shown = _counter;
  // Comes after the pop, the pause and the return, 0.6 s by default. The copied total keeps the
  // badge on this window's count.
  _sequence.AppendCallback([self, tier, shown] {
    CoverModeKillCounter* s = self.GetAlive();
    if (!s) return;
    SingleCounter& c = s->_counters[tier];
    if (auto* go = c.counterObj.GetAlive()) go->SetActive(true);
    if (auto* t = c._counterText.GetAlive()) t->SetText(std::to_string(shown));
  });
  // The value runs evenly from 0 to 1 as the curve's input, so _alphaCurve shapes the fade.
  _sequence.Append(Platform::Tweens::Value<float>(0.0f, 1.0f, _counterPopTimeOut, [self, tier](const float& t) {
    CoverModeKillCounter* s = self.GetAlive();
    if (!s) return;
    SingleCounter& c = s->_counters[tier];
    const float alpha = s->_alphaCurve.Evaluate(t);
    if (auto* text = c._counterText.GetAlive()) text->color.a = alpha;
    if (auto* image = c._counterImage.GetAlive()) image->color.a = alpha;
  }));
  _sequence.AppendCallback([self, tier] {
    if (CoverModeKillCounter* s = self.GetAlive())
      if (auto* go = s->_counters[tier].counterObj.GetAlive()) go->SetActive(false);
  });
}

}  // namespace UI::Elements
