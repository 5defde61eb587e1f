/*
 * Hands out the process's current clock, the system clock until Set replaces it, and reads the
 * system's UTC and local time.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <ctime>

namespace Platform {

namespace {
SystemClock g_system;
Clock* g_current = &g_system;
}  // namespace

Clock& Clock::Current() { return *g_current; }
void Clock::Set(Clock* clock) { g_current = clock ? clock : &g_system; }

int64_t SystemClock::UtcNowSeconds() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::LocalNowSeconds() const {
  std::time_t now = static_cast<std::time_t>(UtcNowSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is seconds east of UTC, so an hour ahead adds 3600.
  return static_cast<int64_t>(now) + local.tm_gmtoff;
}

}  // namespace Platform
