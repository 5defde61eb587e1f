#include "platform/window/FramePacer.h"

#include <algorithm>
#include <thread>

namespace Platform {

float FramePacer::Wait(int targetFramesPerSecond) {
  Clock::time_point now = Clock::now();
  if (!_started) {
    _started = true;
    _last = _due = now;
    return 0.0f;
  }
  if (targetFramesPerSecond > 0) {
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFramesPerSecond));
    _due += period;
    // Far behind: start a fresh schedule instead of rushing frames to catch up.
    if (_due + period < now) _due = now;
    if (_due > now) std::this_thread::sleep_until(_due);
    now = Clock::now();
  }
  float dt = std::chrono::duration<float>(now - _last).count();
  _last = now;
  return std::clamp(dt, 0.0f, kMaxFrameSeconds);
}

}  // namespace Platform
