/*
 * Passes an animator's event on to the listeners when its function name matches, and does nothing
 * when there are none.
 */
#include "core/components/AnimationEventHandler.h"

namespace Game::Components {

void AnimationEventHandler::OnAnimationEvent(int eventId) {
  if (AnimationEvent.Count() > 0) AnimationEvent.Invoke(eventId);
}

void AnimationEventHandler::OnAnimationEvent(Platform::Animator& /*animator*/, const Platform::AnimationEvent& event) {
  if (event.functionName == kFunctionName) OnAnimationEvent(event.intParameter);
}

}  // namespace Game::Components
