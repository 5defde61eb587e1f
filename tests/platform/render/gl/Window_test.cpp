/*
 * Made-up SDL events go into SDL's queue, the shared window pumps them into an Engine, and the
 * tests read the touches, keys and notices that result. Each test has its own engine, but the
 * window and the queue outlive it, so leftover events are flushed first. One frame is a pump
 * followed by a step, and the events pushed before it belong to that frame. Mouse positions count
 * from the top left and touches from the bottom left, so y is flipped on the way.
 */
#include <fmt/format.h>

#include "GlFixture.h"
#include "platform/engine/Engine.h"
#include "platform/window/Clipboard.h"

namespace GlTest {
namespace {

// Writes each notice down in the order it arrives, so a test can check order and repeats together.
class FocusRecorder final : public Component {
 public:
  std::vector<std::string> notices;
  void OnApplicationFocus(bool focused) override { notices.push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
};

class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    window = SharedWindow();
    if (!window) GTEST_SKIP() << "no window could be opened";
    // Events left by earlier tests, or by opening the window, would otherwise reach this test's
    // engine.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine = std::make_unique<Engine>();
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so motion and button events must each fill their own member. SDL
    // copies the event when it is pushed, and the local one may go.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  void Frame() {
    // Pump first, then step, so that the step sees the new events. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    ASSERT_TRUE(window->PumpEvents(*engine));
    engine->Step(1.0f / 60.0f);
  }
  Platform::Window* window = nullptr;
  std::unique_ptr<Engine> engine;
};

TEST_F(WindowEvents, MouseIsFingerZeroWithTheOriginAtTheBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 10);
  Frame();
  // A reference to the engine's live input, so the checks after later frames read the new state.
  const Input& in = engine->GetInput();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, Vector2(100, in.ScreenHeight() - 10));
  Mouse(SDL_MOUSEMOTION, 120, 30);
  Frame();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The mouse moved 20 right and 20 down; with y counted upwards that is (20, -20).
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(20, -20));
  Mouse(SDL_MOUSEBUTTONUP, 120, 30);
  Frame();
  // The ended touch is still listed for this one frame.
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  // Moving with no button held is no touch at all.
  Mouse(SDL_MOUSEMOTION, 200, 200);
  Frame();
  EXPECT_EQ(in.TouchCount(), 0);
}

// What a frame's touches were, to compare two sources.
std::string Touches(const Input& in) {
  std::string out;
  for (const Touch& t : in.Touches())
    out += fmt::format("{}:{} ({:.1f}, {:.1f}) ", t.fingerId, static_cast<int>(t.phase), t.position.x, t.position.y);
  return out;
}

TEST_F(WindowEvents, TheMouseGivesTheTouchesAScriptGivesAtAnyWindowSize) {
  // Script points are in the phone's 540 x 960; the mouse counts in the
  // window's own units from its top-left corner.
  struct Step {
    int frame;
    const char* type;
    Vector2 at;
  };
  // Points that land on whole window units at every size below.
  const Step steps[] = {{2, "down", {108, 192}}, {4, "move", {144, 240}}, {5, "move", {306, 864}},
                        {7, "up", {306, 864}},   {9, "down", {522, 48}},  {9, "up", {522, 48}}};
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{540, 960}, {270, 480}, {720, 1280}, {960, 540}};
  constexpr float dt = 1.0f / 60.0f;
  constexpr int kFrames = 12;
  for (const Size size : sizes) {
    SCOPED_TRACE(fmt::format("window {}x{}", size.width, size.height));
    SDL_SetWindowSize(window->Native(), size.width, size.height);
    // Drops the size events already queued, so that they do not mix with the steps.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // The script, fed by the engine at the frame whose time has reached each event.
    std::string json = R"({"screen": [540, 960], "events": [)";
    // Half a frame early makes the event due in exactly the wanted frame: for frame 2 it is 1.5 /
    // 60 s, after frame 1's time and before frame 2's. The first entry, found by its address, gets
    // no comma before it.
    for (const Step& s : steps)
      json += fmt::format(R"({}{{"t": {}, "type": "{}", "x": {}, "y": {}}})", &s == steps ? "" : ", ",
                          (s.frame - 0.5) * dt, s.type, s.at.x, s.at.y);
    json += "]}";
    auto script = InputScript::Parse(json, "steps");
    ASSERT_TRUE(script);
    engine.reset();  // one engine at a time
    std::vector<std::string> fromScript;
    {
      Engine scripted;
      scripted.GetInput().SetScreenSize(size.width, size.height);
      scripted.SetInputScript(std::move(script));
      for (int f = 1; f <= kFrames; ++f) {
        scripted.Step(dt);
        fromScript.push_back(Touches(scripted.GetInput()));
      }
    }

    // The same steps as mouse events through SDL's queue and the window's pump.
    engine = std::make_unique<Engine>();
    std::vector<std::string> fromMouse;
    // The 12 frames run past the last release, so the touch's end and its removal are compared
    // too.
    for (int f = 1; f <= kFrames; ++f) {
      for (const Step& s : steps) {
        if (s.frame != f) continue;
        const int x = static_cast<int>(s.at.x * size.width / 540.0f);
        // Script y counts from the bottom and mouse y from the top: 192 in a 480-high window
        // scales to 96, which is 384 from the top.
        const int y = size.height - static_cast<int>(s.at.y * size.height / 960.0f);
        const std::string type = s.type;
        Mouse(type == "down" ? SDL_MOUSEBUTTONDOWN : type == "up" ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION, x, y);
      }
      Frame();
      fromMouse.push_back(Touches(engine->GetInput()));
    }
    EXPECT_EQ(engine->GetInput().ScreenWidth(), size.width);
    EXPECT_EQ(engine->GetInput().ScreenHeight(), size.height);
    EXPECT_EQ(fromMouse, fromScript);
  }
  // The window is shared by the whole program, so later tests get it back at this size.
  SDL_SetWindowSize(window->Native(), 540, 960);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(WindowEvents, AClickInsideOneFrameBeginsThenEnds) {
  // At 40 fps a quick click's press and release arrive in one event pump.
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  // Both events are queued before the single Frame call, so the release has to wait for the next
  // frame or the press would never be seen.
  Mouse(SDL_MOUSEBUTTONUP, 50, 50);
  Frame();
  const Input& in = engine->GetInput();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  Frame();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(in.TouchCount(), 0);
}

TEST_F(WindowEvents, TouchFingersFollowTheMouse) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 77;
  // SDL gives finger positions as shares of the window from the top left, so y = 0.25 lands at
  // three quarters of the height from the bottom.
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  SDL_PushEvent(&e);
  Frame();
  const Input& in = engine->GetInput();
  ASSERT_EQ(in.TouchCount(), 1);
  // SDL's id 77 becomes 1, as 0 belongs to the mouse.
  EXPECT_EQ(in.GetTouch(0).fingerId, 1);
  EXPECT_NEAR(in.GetTouch(0).position.x, in.ScreenWidth() * 0.5f, 0.01f);
  EXPECT_NEAR(in.GetTouch(0).position.y, in.ScreenHeight() * 0.75f, 0.01f);
  // The same event is sent again with only its type changed, so the release carries the id of the
  // press.
  e.type = SDL_FINGERUP;
  SDL_PushEvent(&e);
  Frame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(WindowEvents, EscapeIsTheBackKey) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  Frame();
  EXPECT_TRUE(engine->GetInput().BackKeyDown());
  Frame();
  // The key counts as down for one frame only, even though no release was sent.
  EXPECT_FALSE(engine->GetInput().BackKeyDown());
}

TEST_F(WindowEvents, FocusAndMinimiseBecomeApplicationNotices) {
  auto* rec = engine->CreateGameObject("Recorder")->AddComponent<FocusRecorder>();
  Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
  Frame();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // Minimised is sent twice but must give one "pause". All five events arrive in the same pump and
  // keep their order.
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  EXPECT_EQ(rec->notices, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  // The finger held when focus went away is cancelled, not left down forever.
  ASSERT_EQ(engine->GetInput().TouchCount(), 1);
  // Focus is back by the end of this pump, and the touch is cancelled all the same.
  EXPECT_EQ(engine->GetInput().GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(WindowEvents, ClosingTheWindowEndsTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  // Calls the pump directly because Frame asserts that it returns true.
  EXPECT_FALSE(window->PumpEvents(*engine));
}

TEST(ClipboardText, CopiedTextReadsBack) {
  Clipboard::SetText("CODE-1234");
  EXPECT_EQ(Clipboard::GetText(), "CODE-1234");
}

}  // namespace
}  // namespace GlTest
