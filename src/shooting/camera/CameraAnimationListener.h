#pragma once
// On the camera's animated object: its animations' events become a bus event.
#include "core/events/GameEvent.h"
#include "platform/engine/Component.h"

namespace Game {

class CameraAnimationListener final : public Platform::Component {
 public:
  enum class EventType : int { ShowShield = 0 };
  class Event final : public GameEvent {
   public:
    explicit Event(EventType type) : Type(type) {}
    EventType Type;
  };

  CameraAnimationListener() { SetFrameHooks(0); }
  // Bound to the camera animations' events.
  void OnAnimation(int eventId);
};

}  // namespace Game
