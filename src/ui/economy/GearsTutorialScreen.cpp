/*
 * Shows a page of text and closes it through its exit animation. Show decides once whether the
 * animator can signal the end of the exit; Continue then either closes at once or sets the trigger
 * and waits for the event, which calls Close. _waitingForEvent makes sure only an event after
 * Continue counts.
 */
#include "ui/economy/GearsTutorialScreen.h"

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Log.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

// Searches the first layer alone, through its any-state transitions and those of each state, for
// one conditioned on the trigger whose target state carries the event. It proves that such a path
// exists, not that it will be taken.
bool GearsTutorialScreen::ExitClipEndsInEvent(const Platform::Animator& animator) {
  const auto& controller = animator.Controller();
  if (!controller || controller->layers.empty()) return false;
  const int out = controller->FindParameter(_out());
  if (out < 0) return false;
  const Platform::AnimatorLayerDef& layer = controller->layers.front();
  auto leadsToEvent = [&](const Platform::AnimatorTransitionDef& t) {
    bool onOut = false;
    for (const auto& c : t.conditions) onOut = onOut || c.parameter == out;
    // A destination outside the state list has no events to look at, so it counts as no match.
    if (!onOut || t.destination < 0 || t.destination >= static_cast<int>(layer.states.size())) return false;
    for (const auto& e : layer.states[t.destination].events)
      if (e.functionName == Game::Components::AnimationEventHandler::kFunctionName) return true;
    return false;
  };
  for (const auto& t : layer.anyStateTransitions)
    if (leadsToEvent(t)) return true;
  for (const auto& state : layer.states)
    for (const auto& t : state.transitions)
      if (leadsToEvent(t)) return true;
  return false;
}

void GearsTutorialScreen::Show() {
  BaseScreen::Show();
  Platform::Animator* animator = _animator.GetAlive();
  _exitClipUsable = animator && _animationEventHandler.GetAlive() && ExitClipEndsInEvent(*animator);
  if (!_exitClipUsable)
    Platform::Log::Error("GearsTutorialScreen: its exit clip has no \"{}\" after \"{}\"; continue closes at once",
                         Game::Components::AnimationEventHandler::kFunctionName, kOutTrigger);
  // Unscaled time lets the exit clip reach its event even while the game's time scale is zero.
  if (animator) animator->SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
  Platform::Handle<GearsTutorialScreen> self(this);
  if (auto* b = _continueButton.GetAlive())
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->OnContinueButtonClicked();
    });
  if (auto* t = _descriptionText.GetAlive()) t->SetText(ScreenServices::Localised(kText, kGearsIconTag));
}

void GearsTutorialScreen::OnContinueButtonClicked() {
  // One press only.
  if (auto* b = _continueButton.GetAlive()) b->onClick.RemoveAllListeners();
  if (!_exitClipUsable) {
    Close();
    return;
  }
  if (auto* animator = _animator.GetAlive()) animator->SetTrigger(_out(), kOutTrigger);
  if (auto* events = _animationEventHandler.GetAlive()) {
    _waitingForEvent = true;
    events->AnimationEvent.Add(Game::Handler<int>::Bind(*this, &GearsTutorialScreen::OnAnimationEvent));
  }
}

void GearsTutorialScreen::OnAnimationEvent(int) {
  // Clearing the flag first means a further event from the same clip cannot close the screen
  // twice.
  if (!_waitingForEvent) return;
  _waitingForEvent = false;
  if (auto* events = _animationEventHandler.GetAlive())
    events->AnimationEvent.RemoveLast(Game::Handler<int>::Bind(*this, &GearsTutorialScreen::OnAnimationEvent));
  Close();
}

// The screen can be destroyed while still waiting; the handler is bound to this object, so it must
// not stay on the event.
void GearsTutorialScreen::OnDestroy() {
  if (auto* events = _animationEventHandler.GetAlive())
    events->AnimationEvent.RemoveLast(Game::Handler<int>::Bind(*this, &GearsTutorialScreen::OnAnimationEvent));
  if (auto* b = _continueButton.GetAlive()) b->onClick.RemoveAllListeners();
  BaseScreen::OnDestroy();
}

}  // namespace UI
