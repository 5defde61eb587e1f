#pragma once
#include <cstdint>

namespace Game {

// Where a timed offer stands in its last-chance cycle (stored as its integer).
enum class LastChanceState : int32_t { TimeNotExceeded = 1, Showed = 2, Refused = 3, TimeExceeded = 4 };

}  // namespace Game
