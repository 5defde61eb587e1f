#pragma once
// Routines that wait on an animator, polled once per frame:
//
//   co_await WaitForAnimatorState(animator, "Closed");
//
// Each ends when the condition holds or the animator is destroyed (a screen
// whose animator went away must not wait forever).
#include <string>

#include "platform/animation/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Platform {

// Until `layer` plays `state` (its short name or "<layer>.<state>").
[[nodiscard]] Routine WaitForAnimatorState(Handle<Animator> animator, std::string state, int layer = 0);
// Until `layer` plays `state` and has reached `normalizedTime` in it.
[[nodiscard]] Routine WaitForAnimatorTime(Handle<Animator> animator, std::string state, float normalizedTime,
                                          int layer = 0);

}  // namespace Platform
