/*
 * Reads three remote periods and lifts values below 1 to 1, so callers can divide by the result.
 */
#include "core/remote/RemotePeriods.h"

#include <atomic>

#include "core/remote/RemoteConfigWrapper.h"
#include "platform/engine/Log.h"

namespace Game::Configs::Periods {

namespace {
enum Key { kShield, kShieldLose, kTryGun, kKeys };
std::atomic<bool> g_logged[kKeys];

int32_t AtLeastOne(Key key, const char* name, int32_t value) {
  if (value >= 1) return value;
  // exchange returns the earlier flag, so one caller per key logs even when several threads read
  // at once.
  if (!g_logged[key].exchange(true)) Platform::Log::Error("{} is {}; a period of 1 is used", name, value);
  return 1;
}
}  // namespace

int32_t ShieldPeriod() { return AtLeastOne(kShield, "shield_period", RemoteConfigWrapper::ShieldPeriod()); }
int32_t ShieldLosePeriod() {
  return AtLeastOne(kShieldLose, "shield_lose_period", RemoteConfigWrapper::ShieldLosePeriod());
}
int32_t TryGunPeriod() { return AtLeastOne(kTryGun, "try_gun_period", RemoteConfigWrapper::TryGunPeriod()); }

// The remainder decides, so 0 is a multiple of every period and -6 is one of 3.
bool IsMultiple(int32_t value, int32_t period) { return value % (period < 1 ? 1 : period) == 0; }

void ResetLogsForTests() {
  for (auto& l : g_logged) l = false;
}

}  // namespace Game::Configs::Periods
