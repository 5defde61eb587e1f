#pragma once
// The map's waits poll for named animator states; a controller without the
// trigger or the state would leave them waiting for ever, so each map part
// checks its controllers when it is set up.
#include <string>
#include <string_view>

#include "platform/animation/Animator.h"

namespace UI::MapAnimatorCheck {

// The animator has a controller with the trigger `trigger` and the state
// `state` on its first layer; otherwise logs what `who` lacks and answers false.
[[nodiscard]] bool Leads(const Platform::Animator* animator, std::string_view trigger, std::string_view state,
                         const std::string& who);

}  // namespace UI::MapAnimatorCheck
