/*
 * Joins an object's animator to a public handler list: one overload receives the animator's event,
 * the other takes a bare integer and can be called directly.
 */
#pragma once
// Relays the clips' "OnAnimationEvent" calls, with their integer, to listeners.
#include "core/events/HandlerList.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/engine/Component.h"

namespace Game::Components {

class AnimationEventHandler final : public Platform::Component, public Platform::IAnimationEventReceiver {
 public:
  static inline constexpr const char* kFunctionName = "OnAnimationEvent";

  // Works only when called, so no frame hooks are requested.
  AnimationEventHandler() { SetFrameHooks(0); }

  HandlerList<int> AnimationEvent;

  void OnAnimationEvent(int eventId);
  void OnAnimationEvent(Platform::Animator& animator, const Platform::AnimationEvent& event) override;
};

}  // namespace Game::Components
