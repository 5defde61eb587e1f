#pragma once
// Keeps a windowed game at its target frame rate: Wait sleeps until the next
// frame is due and answers the real seconds since the previous frame.
#include <chrono>

namespace Platform {

class FramePacer final {
 public:
  // A target of zero or less does not wait (vsync, if on, still paces).
  [[nodiscard]] float Wait(int targetFramesPerSecond);

 private:
  using Clock = std::chrono::steady_clock;
  // A frame longer than this (a debugger stop, a dragged window) counts as this.
  static constexpr float kMaxFrameSeconds = 0.25f;
  Clock::time_point _last{};
  Clock::time_point _due{};
  bool _started = false;
};

}  // namespace Platform
