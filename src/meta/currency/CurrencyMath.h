#pragma once
// Sums of stored 32-bit counts and deltas, done in 64 bits and held inside
// the 32-bit range, so a damaged store or a huge delta cannot wrap.
#include <algorithm>
#include <cstdint>

namespace Game::Meta {

[[nodiscard]] inline int32_t SaturatedSum(int32_t count, int32_t delta) {
  const int64_t sum = static_cast<int64_t>(count) + delta;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

[[nodiscard]] inline int32_t SaturatedDifference(int32_t after, int32_t before) {
  const int64_t difference = static_cast<int64_t>(after) - before;
  return static_cast<int32_t>(std::clamp<int64_t>(difference, INT32_MIN, INT32_MAX));
}

}  // namespace Game::Meta
