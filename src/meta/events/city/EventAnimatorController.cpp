/*
 * Moves the camera animator to a step and reports a finished flight. JumpTo and FlightTo store the
 * target and the mode, and the clip's own events do the rest through OnAnimationEvent.
 * ResetStarted has to precede a new path entry, because only an event that finds _isStarted false
 * places the camera.
 */
#include "meta/events/city/EventAnimatorController.h"

#include "core/events/GlobalEventDispatcher.h"
#include "meta/events/EventBusEvents.h"
#include "platform/engine/Log.h"

namespace Game::Meta {

void EventAnimatorController::JumpTo(int pathIndex, int stepIndex) {
  _stepIndex = stepIndex;
  Platform::Animator* animator = _animator.GetAlive();
  if (animator) {
    animator->SetTrigger("Start");
    animator->SetInteger("PathIndex", pathIndex);
  }
  _isFlight = false;
}

void EventAnimatorController::FlightTo(int pathIndex, int stepIndex) {
  // JumpTo clears _isFlight, so the flag is set after it.
  JumpTo(pathIndex, stepIndex);
  if (Platform::Animator* animator = _animator.GetAlive()) animator->SetSpeed(1);
  _isFlight = true;
}

void EventAnimatorController::FlightToOnSamePath(int stepIndex) {
  _isFlight = true;
  _stepIndex = stepIndex;
  if (Platform::Animator* animator = _animator.GetAlive()) animator->SetSpeed(1);
  // No trigger is set here, so the seek happens at once: a flight to step 5 plays from event 4.
  GoToTargetStep(stepIndex - 1);
}

void EventAnimatorController::OnAnimationEvent(Platform::Animator&, const Platform::AnimationEvent& event) {
  if (event.functionName == kEventFunction) OnAnimationEvent(event.intParameter);
}

void EventAnimatorController::OnAnimationEvent(int eventId) {
  Platform::Animator* animator = _animator.GetAlive();
  if (!_isStarted) {
    _isStarted = true;
    if (_isFlight) {
      GoToTargetStep(_stepIndex - 1);
    } else {
      GoToTargetStep(_stepIndex);
      if (animator) animator->SetSpeed(0);
    }
    return;
  }
  // Events passed on the way, such as the starting step's own, are ignored.
  if (eventId != _stepIndex) return;
  if (animator) animator->SetSpeed(0);
  GlobalEventDispatcher::Instance().Dispatch(EventAnimationFinished{});
}

// Events are matched by their number, not their position in the list. If none matches, as for -1,
// playback stays where it is.
void EventAnimatorController::GoToTargetStep(int k) {
  Platform::Animator* animator = _animator.GetAlive();
  const Platform::AnimatorStateDef* state = animator ? animator->CurrentStateDef(0) : nullptr;
  if (!state) return;
  for (const Platform::AnimationEvent& e : state->events) {
    if (e.functionName != kEventFunction || e.intParameter != k) continue;
    animator->Play(state->nameHash, 0, e.normalizedTime);
    return;
  }
  Platform::Log::Error("EventAnimatorController: the clip {} has no event for step {}", state->name, k);
}

}  // namespace Game::Meta
