#pragma once
// On the camera's animated object: its animations' "OnAnimation" events
// (the int parameter names the event) become a bus event.
#include "core/events/GameEvent.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/engine/Component.h"

namespace Game {

class CameraAnimationListener final : public Platform::Component, public Platform::IAnimationEventReceiver {
 public:
  enum class EventType : int { ShowShield = 0 };
  class Event final : public GameEvent {
   public:
    explicit Event(EventType type) : Type(type) {}
    EventType Type;
  };
  static inline constexpr const char* kFunction = "OnAnimation";

  CameraAnimationListener() { SetFrameHooks(0); }
  void OnAnimation(int eventId);
  void OnAnimationEvent(Platform::Animator& animator, const Platform::AnimationEvent& event) override;
};

}  // namespace Game
