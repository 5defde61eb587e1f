#include "platform/animation/AnimatorWaits.h"

namespace Platform {

// The awaitables are named locals and their predicates capture the routine's
// parameters by reference (they live in the routine's frame, which outlasts
// every call): GCC 12 miscompiles temporaries with non-trivial members inside
// a co_await expression (double destruction, copies by bytes).

Routine WaitForAnimatorState(Handle<Animator> animator, std::string state, int layer) {
  WaitUntil wait{[&] {
    const Animator* a = animator.GetAlive();
    return !a || a->GetCurrentStateInfo(layer).IsName(state);
  }};
  co_await wait;
}

Routine WaitForAnimatorTime(Handle<Animator> animator, std::string state, float normalizedTime, int layer) {
  WaitUntil wait{[&] {
    const Animator* a = animator.GetAlive();
    if (!a) return true;
    const AnimatorStateInfo info = a->GetCurrentStateInfo(layer);
    return info.IsName(state) && info.normalizedTime >= normalizedTime;
  }};
  co_await wait;
}

}  // namespace Platform
