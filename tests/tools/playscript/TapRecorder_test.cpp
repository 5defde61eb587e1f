// A recording is only worth keeping if its replay repeats it: the recorder
// must feed each tap at the very frame, and to the very point, at which the
// touch-script loader will feed the written file back.
#include "TapRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"

namespace {

using Platform::Input;
using Platform::Vector2;

// What the game sees, frame by frame: each began or ended touch with its point.
std::vector<std::string> Frames(const std::function<void(Input&, double)>& feed, int frames, float dt) {
  Input input;
  std::vector<std::string> seen;
  double now = 0;
  for (int f = 0; f < frames; ++f) {
    now += dt;
    feed(input, now);
    input.BeginFrame();
    for (const Platform::Touch& t : input.AllTouches())
      if (t.phase == Platform::TouchPhase::Began || t.phase == Platform::TouchPhase::Ended)
        seen.push_back(std::to_string(f) + (t.phase == Platform::TouchPhase::Began ? " down " : " up ") +
                       std::to_string(t.position.x) + "," + std::to_string(t.position.y));
  }
  return seen;
}

TEST(TapRecorder, TheWrittenScriptReplaysEveryTapAtItsFrameAndPoint) {
  struct Case {
    const char* name;
    float dt;
    std::vector<std::pair<int, Vector2>> taps;  // frame before which the recorder taps, point
  } cases[] = {
      {"60 fps, taps far apart", 1.0f / 60, {{10, {270, 480}}, {50, {100.04f, 899.96f}}, {51 + 3, {1, 1}}}},
      {"an uneven frame time", 0.0173f, {{7, {333.33f, 123.45f}}, {300, {539.9f, 0.05f}}}},
      {"a late recording", 1.0f / 60, {{9000, {200, 300}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayScript::TapRecorder recorder;
    const int frames = c.taps.back().first + 10;
    int frame = 0;
    const auto recorded = Frames(
        [&](Input& input, double now) {
          for (const auto& [at, point] : c.taps)
            if (at == frame) recorder.Tap(point, now, c.dt / 2);
          recorder.Feed(input, now);
          ++frame;
        },
        frames, c.dt);
    ASSERT_EQ(recorded.size(), 2 * c.taps.size());
    auto script = Platform::InputScript::Parse(recorder.ToJson(540, 960, frames), "recording");
    ASSERT_TRUE(script);
    EXPECT_EQ(Frames([&](Input& input, double now) { script->Feed(input, now); }, frames, c.dt), recorded);
  }
}

}  // namespace
