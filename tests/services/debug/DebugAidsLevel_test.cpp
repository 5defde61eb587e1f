// The development aids in a level the game itself loaded, headless: each is
// in place while its switch is on and gone once it is off, agents spawned
// later draw their paths too, and a HUD the press hid comes back.
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <functional>
#include <string>

#include "GameSetup.h"
#include "core/components/DebugTouchVisualiser.h"
#include "core/components/EnableDisable.h"
#include "core/components/NavMeshPathDebug.h"
#include "core/components/TestPattern.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "flow/level/LevelSceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Render.h"
#include "services/debug/DebugAids.h"
#include "services/debug/DebugLoads.h"
#include "support/InstalledGame.h"
#include "ui/templates/ScreenContent.h"

using namespace Game;
using Aid = Debug::DebugAids::Aid;

namespace {

// One step of simulated time: sixty calls of Frame make one second of game time, however long they
// take to run.
constexpr float kFrame = 1.0f / 60.0f;

class DebugAidsLevel : public ::testing::Test {
 protected:
  // Brings the game from its loading scene into a level before each test. The level is reached by
  // stepping the engine, so a test starts with levelLoads at 1 and the scene links filled.
  void SetUp() override {
    // The log level is global to the process and a level run may change it, so it is kept here and
    // put back in TearDown.
    _logLevel = spdlog::get_level();
    // Empty hooks replace those an earlier test may have installed, such as the counting ones of
    // DebugMenuFixture.
    Debug::SetLoads({});
    // Registered before LoadScene, so the first arrival in the level is counted too.
    game.engine->sceneLoaded.push_back([this](const std::string& scene) {
      if (scene == LevelSceneLoader::kGameplayScene) ++levelLoads;
    });
    ASSERT_TRUE(game.engine->LoadScene("Loading"));
    // Waits at most 1200 frames, which is 20 simulated seconds, and stops at the first load. A
    // stuck loading scene then fails the assertion below instead of hanging the run.
    for (int i = 0; i < 1200 && levelLoads == 0; ++i) Frame();
    ASSERT_EQ(levelLoads, 1) << "the loading scene did not reach the level";
    Frames(30);
  }
  // The aids' switches outlive the fixture, so they are reset here; otherwise the next test would
  // start with an aid on.
  void TearDown() override {
    Debug::DebugAids::Reset();
    spdlog::set_level(_logLevel);
  }
  void Frame() { game.engine->Step(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Down and Up each get a frame of their own, so the game meets a held pointer before it meets
  // the release.
  void Press() {
    game.engine->GetInput().PushPointer({0, Platform::PointerEventType::Down, {300, 700}});
    Frame();
    game.engine->GetInput().PushPointer({0, Platform::PointerEventType::Up, {300, 700}});
    Frame();
  }
  // Looks the layer up anew on each call and gives null when the canvas or the layer is absent, so
  // no pointer is kept across a level change.
  Platform::GameObject* Hud() const {
    Platform::Canvas* canvas = DataStorage::Data::SceneLinks().Canvas();
    Platform::Transform* hud = canvas ? canvas->GetTransform().Find(UI::kHudLayer) : nullptr;
    return hud ? &hud->GetGameObject() : nullptr;
  }
  // A bare object with only a NavMeshAgent: the path aid needs no more than that component to
  // attach its line.
  Platform::GameObject* Agent() {
    Platform::GameObject* go = game.engine->CreateGameObject("Walker");
    go->AddComponent<Platform::NavMeshAgent>();
    return go;
  }

  TestSupport::InstalledGame game{"vantage-debug-aids"};
  int levelLoads = 0;

 private:
  spdlog::level::level_enum _logLevel = spdlog::level::info;
};

TEST_F(DebugAidsLevel, EachAidIsInPlaceWhileItsSwitchIsOnAndGoneOnceOff) {
  Platform::GameObject* walker = Agent();
  Platform::Transform* root = DataStorage::Data::SceneLinks().GameRoot;
  ASSERT_NE(root, nullptr);
  ASSERT_NE(Hud(), nullptr);
  // Each case pairs a switch with a probe that looks for the component the aid puts into the
  // scene.
  const struct {
    Aid aid;
    const char* what;
    std::function<bool()> inPlace;
  } kCases[] = {
      {Aid::TouchMarker, "the finger marker",
       [&] { return game.engine->FindObjectOfType<Components::DebugTouchVisualiser>() != nullptr; }},
      {Aid::AgentPaths, "the agent's path line",
       [&] { return walker->GetComponent<Components::NavMeshPathDebug>() != nullptr; }},
      {Aid::SettleTimer, "the settle timer on the level's root",
       [&] { return root->GetGameObject().GetComponent<Components::TestPattern>() != nullptr; }},
      {Aid::TapHidesHud, "the press that hides the HUD",
       [&] { return game.engine->FindObjectOfType<Components::EnableDisable>() != nullptr; }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Checked before switching on, so a component that was there already cannot pass for the aid's
    // work.
    EXPECT_FALSE(c.inPlace());
    Debug::DebugAids::Set(c.aid, true);
    Frame();
    EXPECT_TRUE(c.inPlace());
    EXPECT_TRUE(Debug::DebugAids::IsOn(c.aid));
    Debug::DebugAids::Set(c.aid, false);
    Frame();
    EXPECT_FALSE(c.inPlace()) << "switched off, the aid stays";
  }
}

TEST_F(DebugAidsLevel, AnAgentSpawnedAfterTheSwitchDrawsItsPathAndTheSwitchLastsIntoTheNextLevel) {
  Debug::DebugAids::Set(Aid::AgentPaths, true);
  Debug::DebugAids::Set(Aid::SettleTimer, true);
  Frame();
  Platform::GameObject* walker = Agent();
  Frame();
  EXPECT_NE(walker->GetComponent<Components::NavMeshPathDebug>(), nullptr) << "a runner spawned later";

  LevelSceneLoader::LoadLevel(1, 0, {});
  // SetUp left the count at 1, so the second load ends the wait, within 600 frames or 10 seconds.
  for (int i = 0; i < 600 && levelLoads < 2; ++i) Frame();
  ASSERT_EQ(levelLoads, 2);
  Frame();
  // Read again after the load, since the root belongs to the level now standing.
  Platform::Transform* root = DataStorage::Data::SceneLinks().GameRoot;
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->GetGameObject().GetComponent<Components::TestPattern>(), nullptr)
      << "the new level's bodies are timed too";
}

TEST_F(DebugAidsLevel, APressHidesTheHudAndSwitchingTheAidOffBringsItBack) {
  Debug::DebugAids::Set(Aid::TapHidesHud, true);
  Frame();
  Press();
  ASSERT_FALSE(Hud()->ActiveSelf()) << "the first press hides the HUD";
  Debug::DebugAids::Set(Aid::TapHidesHud, false);
  // No frame runs between the switch and this check, so switching off must itself bring the HUD
  // back.
  EXPECT_TRUE(Hud()->ActiveSelf()) << "a hidden HUD stays hidden for good";
  Press();
  EXPECT_TRUE(Hud()->ActiveSelf()) << "no press hides it once off";
}

// The level's HUD is a screen canvas and the scene has no UI camera: the
// marker must still reach the frame, under the finger, and leave with it.
TEST_F(DebugAidsLevel, ATouchWithTheMarkerOnDrawsARingUnderTheFingerUntilItLifts) {
  Debug::DebugAids::Set(Aid::TouchMarker, true);
  Frames(2);
  auto rings = [&] {
    std::vector<Platform::UiDrawCommand> out;
    // The cast is to a reference, so a backend other than the null one throws here instead of
    // giving an empty list.
    for (const auto& c : dynamic_cast<Platform::NullRenderBackend&>(game.engine->RenderBackend()).LastFrame().ui)
      if (c.texture == "shape:ring" && c.color == Components::DebugTouchVisualiser::kRingColor) out.push_back(c);
    return out;
  };
  // With the aid on but no finger down nothing may match, which also shows that the HUD has no
  // ring of this colour to confuse the later counts.
  ASSERT_TRUE(rings().empty());
  const Platform::Vector2 at{300, 700};
  game.engine->GetInput().PushPointer({0, Platform::PointerEventType::Down, at});
  Frames(2);
  auto shown = rings();
  ASSERT_EQ(shown.size(), 1u) << "a touch in the level puts one marker in the frame";
  // The four comparisons only ask that the ring's box encloses the touch point, so its size may
  // change freely.
  EXPECT_LT(shown[0].min.x, at.x);
  EXPECT_GT(shown[0].max.x, at.x);
  EXPECT_LT(shown[0].min.y, at.y);
  EXPECT_GT(shown[0].max.y, at.y);

  const Platform::Vector2 moved{120, 400};
  game.engine->GetInput().PushPointer({0, Platform::PointerEventType::Move, moved});
  Frames(2);
  shown = rings();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_LT(shown[0].min.x, moved.x);
  EXPECT_GT(shown[0].max.x, moved.x);
  // The box's largest y must be below 700, the old touch height, so the whole ring has left the
  // first spot.
  EXPECT_LT(shown[0].max.y, at.y) << "the marker follows the finger";

  game.engine->GetInput().PushPointer({0, Platform::PointerEventType::Up, moved});
  Frames(2);
  EXPECT_TRUE(rings().empty()) << "lifting the finger takes the marker";
}

}  // namespace
