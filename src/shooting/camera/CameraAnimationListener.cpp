#include "shooting/camera/CameraAnimationListener.h"

#include "core/events/GlobalEventDispatcher.h"

namespace Game {

void CameraAnimationListener::OnAnimation(int eventId) {
  GlobalEventDispatcher::Instance().Dispatch(Event(static_cast<EventType>(eventId)));
}

}  // namespace Game
