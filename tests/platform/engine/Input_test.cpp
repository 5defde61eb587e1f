#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

using namespace Platform;
using TestSupport::EngineTest;

namespace {

class InputTest : public EngineTest {};

TEST_F(InputTest, PointerEventsBecomeTouchPhases) {
  Input& in = engine->GetInput();
  in.PushPointer({0, PointerEventType::Down, {10, 20}});
  Frames(1);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  Frames(1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  in.PushPointer({0, PointerEventType::Move, {15, 22}});
  Frames(1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(5, 2));
  in.PushPointer({0, PointerEventType::Up, {15, 22}});
  Frames(1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  Frames(1);
  EXPECT_EQ(in.TouchCount(), 0);
}

TEST_F(InputTest, ScriptFeedsTimedTouchesAndTheBackKey) {
  auto script = InputScript::Parse(R"({"screen": [540, 960], "events": [
      {"t": 0.05, "type": "tap", "x": 100, "y": 200},
      {"t": 0.5, "type": "back"}]})",
                                   "inline");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->Events().size(), 3u) << "a tap is a down and an up";
  engine->SetInputScript(std::move(script));
  std::vector<TouchPhase> phases;
  bool back = false;
  for (int f = 0; f < 40; ++f) {
    engine->Step(1.0f / 60);
    for (const Touch& t : engine->GetInput().Touches()) phases.push_back(t.phase);
    back = back || engine->GetInput().BackKeyDown();
  }
  ASSERT_FALSE(phases.empty());
  EXPECT_EQ(phases.front(), TouchPhase::Began);
  EXPECT_EQ(phases.back(), TouchPhase::Ended);
  EXPECT_TRUE(back);
}

TEST_F(InputTest, MalformedScriptsAreRefused) {
  EXPECT_FALSE(InputScript::Parse("{", "broken"));
  EXPECT_FALSE(InputScript::Parse(R"({"events": [{"t": 1, "type": "pinch"}]})", "unknown type"));
  EXPECT_FALSE(InputScript::Parse(R"({"events": [{"type": "tap"}]})", "no time"));
}

}  // namespace
