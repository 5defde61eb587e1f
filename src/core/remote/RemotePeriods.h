#pragma once
// The remote periods of the booster offers. A period below 1 would leave the
// offers without a rhythm (or divide by zero), so it counts as 1; the first
// such read of each key is logged.
#include <cstdint>

namespace Game::Configs::Periods {

[[nodiscard]] int32_t ShieldPeriod();
[[nodiscard]] int32_t ShieldLosePeriod();
[[nodiscard]] int32_t TryGunPeriod();

// Whether `value` is a multiple of `period` (a period below 1 counts as 1);
// negative values are multiples too.
[[nodiscard]] bool IsMultiple(int32_t value, int32_t period);

// Tests see the first log line again.
void ResetLogsForTests();

}  // namespace Game::Configs::Periods
