#pragma once
// Enemy poses, stored as int32 in chunk files, and the checks of stored values.
#include <cstdint>

#include "core/types/EnemyPoses.h"

namespace Game {

[[nodiscard]] constexpr bool IsEnemyIdleState(int32_t v) noexcept {
  return v >= 1 && v <= kEnemyIdleStateCount;
}
[[nodiscard]] constexpr bool IsEnemyAimShootState(int32_t v) noexcept {
  return v >= 0 && v < kEnemyAimShootStateCount;
}

}  // namespace Game
