#pragma once
// An animator state that waits before it lets the animation go on: on entry it
// takes the delay from the float parameter "StartDelay", counts it down in
// scaled frame time, and once it has run out sets the trigger "Start" at every
// update of the state. Controller assets name it "DelayAnimationBehaviour".
#include <nlohmann/json_fwd.hpp>

#include "platform/animation/StateMachineBehaviour.h"

namespace Game::Components {

class DelayAnimationBehaviour final : public Platform::StateMachineBehaviour {
 public:
  static inline constexpr const char* kTypeName = "DelayAnimationBehaviour";
  static inline constexpr const char* kDelayParameter = "StartDelay";
  static inline constexpr const char* kStartTrigger = "Start";

  // Makes the type usable in controller assets.
  static void Register();

  void OnStateEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
  void OnStateUpdate(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;

  [[nodiscard]] float Remaining() const noexcept { return _time; }

 private:
  float _time = 0;  // seconds
};

}  // namespace Game::Components
