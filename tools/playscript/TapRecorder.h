#pragma once
// The taps a recording made, fed into the running game exactly as a touch
// script would feed them back (an event is pushed at the first frame whose
// clock reaches its time), so that replaying the written script repeats the
// recorded run frame for frame.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Platform {
class Input;
}

namespace PlayScript {

class TapRecorder final {
 public:
  // A tap `lead` seconds before the next frame's clock, so the replay's
  // float times cannot round it into another frame.
  void Tap(Platform::Vector2 point, double nextFrameTime, double lead);
  // Pushes what is due by `now` (the clock of the frame about to run).
  void Feed(Platform::Input& input, double now);
  [[nodiscard]] bool Busy() const noexcept { return _next < _pointer.size(); }
  [[nodiscard]] size_t TapCount() const noexcept { return _taps.size(); }

  // {"screen": [w, h], "frames": n, "events": [{"t": .., "type": "tap", "x": .., "y": ..}, ...]}
  // `frames`: how many frames a replay runs to play the whole recording.
  [[nodiscard]] std::string ToJson(int screenWidth, int screenHeight, int64_t frames) const;
  [[nodiscard]] bool Write(const std::filesystem::path& file, int screenWidth, int screenHeight, int64_t frames) const;

 private:
  struct Timed {
    double time;
    bool down;
    Platform::Vector2 point;
  };
  std::vector<Timed> _taps;     // what the script says
  std::vector<Timed> _pointer;  // downs and ups, as the script's loader makes them
  size_t _next = 0;
};

}  // namespace PlayScript
