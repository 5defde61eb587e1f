/*
 * Keeps each tap in two forms: one entry for the written script, and a down and up pair that Feed
 * pushes into the input as the clock reaches them. Both forms take the same rounded time and
 * point, so the live run acts on the very values ToJson prints.
 */
#include "TapRecorder.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>

#include "platform/engine/Input.h"

namespace PlayScript {

namespace {
// A tap's up follows its down by this much, as the script loader makes it.
constexpr double kTapLength = 2.0 / 60.0;
}  // namespace

// With the next frame at 1.0 s and a lead of 1/120 s, 0.991667 is kept as 0.9917.
void TapRecorder::Tap(Platform::Vector2 point, double nextFrameTime, double lead) {
  // Times are written with 4 decimals; keep the one the replay will read.
  const double t = std::round((nextFrameTime - lead) * 1e4) / 1e4;
  // One decimal, as ToJson prints it: 100.26 becomes 100.3.
  point = {std::round(point.x * 10) / 10, std::round(point.y * 10) / 10};
  _taps.push_back({t, true, point});
  _pointer.push_back({t, true, point});
  _pointer.push_back({t + kTapLength, false, point});
}

void TapRecorder::Feed(Platform::Input& input, double now) {
  // Stops at the first event not yet due, so taps must be added in time order.
  while (_next < _pointer.size() && _pointer[_next].time <= now) {
    const Timed& e = _pointer[_next++];
    Platform::PointerEvent pe;
    pe.type = e.down ? Platform::PointerEventType::Down : Platform::PointerEventType::Up;
    pe.position = e.point;
    input.PushPointer(pe);
  }
}

std::string TapRecorder::ToJson(int screenWidth, int screenHeight, int64_t frames) const {
  std::string out = fmt::format("{{\n  \"screen\": [{}, {}],\n  \"frames\": {},\n  \"events\": [", screenWidth,
                                screenHeight, frames);
  for (size_t i = 0; i < _taps.size(); ++i)
    out += fmt::format("{}\n    {{\"t\": {:.4f}, \"type\": \"tap\", \"x\": {:.1f}, \"y\": {:.1f}}}", i ? "," : "",
                       _taps[i].time, _taps[i].point.x, _taps[i].point.y);
  out += _taps.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

bool TapRecorder::Write(const std::filesystem::path& file, int screenWidth, int screenHeight, int64_t frames) const {
  std::ofstream out(file, std::ios::binary);
  out << ToJson(screenWidth, screenHeight, frames);
  return static_cast<bool>(out);
}

}  // namespace PlayScript
