#pragma once
// Drives the city's camera path: one animator state per path, chosen by
// "PathIndex" and entered by the trigger "Start"; each path clip carries
// the events 0 to 11, event k at step k. The camera either stands at a step
// or flies from the step before to it; arriving raises EventAnimationFinished.
//
// The clip's first event after an entry places the camera: a flight jumps to
// the step before the target and plays on, a jump goes to the target and
// stops there (speed 0, so no further event comes).
#include "platform/animation/AnimationEvent.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"

namespace Game::Meta {

class EventAnimatorController final : public Platform::Component, public Platform::IAnimationEventReceiver {
 public:
  static inline constexpr const char* kEventFunction = "OnAnimationEvent";

  EventAnimatorController() { SetFrameHooks(0); }

  Platform::Handle<Platform::Animator> _animator;

  void JumpTo(int pathIndex, int stepIndex);
  void FlightTo(int pathIndex, int stepIndex);
  void FlightToOnSamePath(int stepIndex);
  void ResetStarted() noexcept { _isStarted = false; }
  void OnAnimationEvent(int eventId);
  void OnAnimationEvent(Platform::Animator& animator, const Platform::AnimationEvent& event) override;

  [[nodiscard]] bool IsStarted() const noexcept { return _isStarted; }
  [[nodiscard]] bool IsFlight() const noexcept { return _isFlight; }
  [[nodiscard]] int StepIndex() const noexcept { return _stepIndex; }

 private:
  // Plays the current path clip from its k-th event.
  void GoToTargetStep(int k);

  bool _isStarted = false;
  bool _isFlight = false;
  int _stepIndex = 0;
};

}  // namespace Game::Meta
