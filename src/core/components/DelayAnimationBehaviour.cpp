/*
 * Holds an animator state back for a delay read on entry, then sets a trigger that the controller
 * can react to.
 */
#include "core/components/DelayAnimationBehaviour.h"

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"

namespace Game::Components {

void DelayAnimationBehaviour::Register() {
  // The factory ignores the JSON settings, since the delay comes from the animator.
  Platform::StateBehaviours::Register(
      kTypeName, [](const nlohmann::json&) { return std::make_unique<DelayAnimationBehaviour>(); });
}

void DelayAnimationBehaviour::OnStateEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& /*state*/,
                                           int /*layer*/) {
  _time = animator.GetFloat(kDelayParameter);
}

void DelayAnimationBehaviour::OnStateUpdate(Platform::Animator& animator, const Platform::AnimatorStateInfo& /*state*/,
                                            int /*layer*/) {
  _time -= Platform::Time::DeltaTime();
  // A delay of zero or less triggers at the first update; 0.05 with frames of 0.02 triggers at the
  // third.
  if (_time <= 0) animator.SetTrigger(kStartTrigger);
}

}  // namespace Game::Components
