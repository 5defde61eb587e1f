/*
 * Passes on only animation events whose function name matches, casting their integer parameter to
 * the type of the event sent to the global dispatcher.
 */
#include "shooting/camera/CameraAnimationListener.h"

#include "core/events/GlobalEventDispatcher.h"

namespace Game {

void CameraAnimationListener::OnAnimation(int eventId) {
  GlobalEventDispatcher::Instance().Dispatch(Event(static_cast<EventType>(eventId)));
}

void CameraAnimationListener::OnAnimationEvent(Platform::Animator& /*animator*/, const Platform::AnimationEvent& event) {
  if (event.functionName == kFunction) OnAnimation(event.intParameter);
}

}  // namespace Game
