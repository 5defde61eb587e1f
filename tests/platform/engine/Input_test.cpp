/*
 * Checks how pointer events turn into touches, mouse button flags and the back key. Events are
 * pushed by hand or read from a JSON script, and they show up only once the engine has stepped a
 * frame, so the tests push first, step, and then read the state. Finger 0 also drives mouse button
 * 0. The rule behind many of the cases is that a touch shows its beginning and its end in separate
 * frames, even when both events arrive together. The script tests also cover error messages and
 * the scaling of positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/support/ServiceTestSupport.h"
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
  // Without a new event the touch stays but turns Stationary. GetMouseButtonDown is true for the
  // first frame only, while GetMouseButton stays true as long as the finger is held.
  Frames(1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  in.PushPointer({0, PointerEventType::Move, {15, 22}});
  Frames(1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The delta runs from the last reported position: (15 - 10, 22 - 20) = (5, 2).
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(5, 2));
  in.PushPointer({0, PointerEventType::Up, {15, 22}});
  Frames(1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  // The ended touch is still listed in the frame that reports it and is gone one frame later.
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
  // Forty frames of 1/60 s reach about 0.67 s, past the back key at 0.5 s. The flag is gathered
  // over all frames because the key need not still be reported in the last one.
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

TEST_F(InputTest, ScriptErrorsNameTheEventAndField) {
  // Events are counted from 0, so the second one is "event 1". A finger must be a whole number,
  // not negative and within 32 bits, which rules out 1.5, -1 and 3000000000. The time 1e400
  // overflows a double, so the JSON parser itself refuses the text before any event is known; that
  // message is only expected to carry the script's name, "inline".
  struct Case {
    const char* json;
    const char* says;
  } cases[] = {
      {R"({"events": [{"t": 0, "type": "tap"}, {"t": "soon", "type": "tap"}]})", "event 1 field 't'"},
      {R"({"events": [{"t": 0, "type": 3}]})", "event 0 field 'type'"},
      {R"({"events": [{"t": 0, "type": "tap", "x": "left"}]})", "event 0 field 'x'"},
      {R"({"events": [{"t": 0, "type": "down", "finger": 1e20}]})", "event 0 field 'finger'"},
      {R"({"events": [{"t": 0, "type": "down", "finger": 3000000000}]})", "event 0 field 'finger'"},
      {R"({"events": [{"t": 0, "type": "down", "finger": 1.5}]})", "event 0 field 'finger'"},
      {R"({"events": [{"t": 0, "type": "down", "finger": -1}]})", "event 0 field 'finger'"},
      {R"({"events": [{"t": 0, "type": "down"}, 7]})", "event 1 must be an object"},
      {R"({"events": [{"t": 0, "type": "pinch"}]})", "event 0 field 'type' is unknown"},
      {R"({"events": {"t": 0}})", "field 'events' must be a list"},
      {R"({"screen": [540], "events": []})", "field 'screen'"},
      {R"({"screen": [0, 960], "events": []})", "field 'screen'"},
      {R"([1, 2])", "must be an object"},
      {R"({"events": [{"t": 1e400, "type": "tap"}]})", "inline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    TestSupport::LogCapture log;
    EXPECT_FALSE(InputScript::Parse(c.json, "inline"));
    // Exactly one match: the reason must be logged, and not repeated.
    EXPECT_EQ(log.Count(c.says), 1) << log.Text();
  }
}

TEST_F(InputTest, ScriptPositionsScaleFromTheirScreenToTheRunsScreen) {
  // Twice the script's screen in both directions, so (100, 200) must arrive as (200, 400).
  engine->GetInput().SetScreenSize(1080, 1920);
  auto script = InputScript::Parse(R"({"screen": [540, 960], "events": [{"t": 0, "type": "down", "x": 100, "y": 200}]})",
                                   "inline");
  ASSERT_TRUE(script);
  engine->SetInputScript(std::move(script));
  Frames(1);
  ASSERT_EQ(engine->GetInput().TouchCount(), 1);
  EXPECT_EQ(engine->GetInput().GetTouch(0).position, Vector2(200, 400));

  // Without a screen the positions are the run's own pixels.
  auto plain = InputScript::Parse(R"({"events": [{"t": 0, "type": "down", "x": 100, "y": 200, "finger": 2.0}]})",
                                  "inline");
  ASSERT_TRUE(plain);
  engine->SetInputScript(std::move(plain));
  Frames(1);
  // The first script never lifted finger 0, so its touch may still be listed. Searching by finger
  // id avoids relying on the order of the touches.
  const Touch* two = nullptr;
  for (const Touch& t : engine->GetInput().Touches())
    if (t.fingerId == 2) two = &t;
  ASSERT_NE(two, nullptr) << "a whole float is a finger number";
  EXPECT_EQ(two->position, Vector2(100, 200));
}

// Each step is the events pushed before one frame; the phases of finger 0 and
// the mouse flags (D down, U up, H held) are what that frame reports.
struct TapCase {
  const char* name;
  // One inner list per frame, and phases and mouse hold one entry for each of them. Empty lists
  // are frames without new events, which give delayed events time to come out.
  std::vector<std::vector<PointerEventType>> steps;
  std::vector<std::string> phases;  // "-" when finger 0 shows no touch
  std::vector<std::string> mouse;
};

std::string PhaseName(TouchPhase p) {
  // There is no default branch, so a compiler can warn when a phase is added without a name here.
  switch (p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

TEST_F(InputTest, EveryTouchThatBeginsEnds) {
  using P = PointerEventType;
  // Two taps pushed in one frame show the pattern: the first Down is reported at once, its Up
  // waits for frame 2, the second Down for frame 3 and its Up for frame 4, and frame 5 is empty.
  // In the frame of an Up the button still counts as held, hence "UH". A cancelled touch reports
  // neither flag.
  const TapCase cases[] = {
      {"down and up in one frame", {{P::Down, P::Up}, {}, {}}, {"Began", "Ended", "-"}, {"DH", "UH", ""}},
      {"down, move, up in one frame", {{P::Down, P::Move, P::Up}, {}, {}}, {"Began", "Ended", "-"}, {"DH", "UH", ""}},
      {"down and cancel in one frame", {{P::Down, P::Cancel}, {}, {}}, {"Began", "Canceled", "-"}, {"DH", "", ""}},
      {"two taps in one frame",
       {{P::Down, P::Up, P::Down, P::Up}, {}, {}, {}, {}},
       {"Began", "Ended", "Began", "Ended", "-"},
       {"DH", "UH", "DH", "UH", ""}},
      {"a late up and a new down in one frame",
       {{P::Down}, {P::Up, P::Down}, {}, {}, {P::Up}},
       {"Began", "Ended", "Began", "Stationary", "Ended"},
       {"DH", "UH", "DH", "H", "UH"}},
      {"down then up on the next frame", {{P::Down}, {P::Up}, {}}, {"Began", "Ended", "-"}, {"DH", "UH", ""}},
      {"held up arrives with a newer up", {{P::Down, P::Up}, {P::Down}, {P::Up}, {}, {}},
       {"Began", "Ended", "Began", "Ended", "-"}, {"DH", "UH", "DH", "UH", ""}},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Input& in = engine->GetInput();
    Frames(3);  // whatever the last case left has ended
    std::vector<std::string> phases, mouse;
    for (const auto& step : c.steps) {
      // The whole step is pushed before the frame runs, so the engine has to spread events that
      // can't share one.
      for (P type : step) in.PushPointer({0, type, {10, 10}});
      Frames(1);
      // Stays "-" when finger 0 has no touch in this frame.
      std::string phase = "-";
      for (const Touch& t : in.Touches())
        if (t.fingerId == 0) phase = PhaseName(t.phase);
      phases.push_back(phase);
      std::string m;
      // The letters are always added in the order D, U, H, to match the strings in the table.
      if (in.GetMouseButtonDown(0)) m += "D";
      if (in.GetMouseButtonUp(0)) m += "U";
      if (in.GetMouseButton(0)) m += "H";
      mouse.push_back(m);
    }
    EXPECT_EQ(phases, c.phases);
    EXPECT_EQ(mouse, c.mouse);
  }
}

TEST_F(InputTest, AScriptedTapInsideOneFrameStillEnds) {
  // A tap of 1/240 s at 40 frames a second: both edges land in one frame.
  auto script = InputScript::Parse(R"({"events": [{"t": 0.01, "type": "down", "x": 5, "y": 5},
                                                   {"t": 0.0142, "type": "up", "x": 5, "y": 5}]})",
                                   "inline");
  ASSERT_TRUE(script);
  engine->SetInputScript(std::move(script));
  std::vector<TouchPhase> phases;
  // Two frames are enough to report both edges. The other two show that nothing follows, and the
  // exact list also rules out a Stationary frame in between.
  for (int f = 0; f < 4; ++f) {
    engine->Step(1.0f / 40);
    for (const Touch& t : engine->GetInput().Touches()) phases.push_back(t.phase);
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

}  // namespace
