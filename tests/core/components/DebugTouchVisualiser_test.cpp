/*
 * Checks the marker that DebugTouchVisualiser shows under a finger, from before the level exists
 * until the touch ends. The test builds a UI camera and scene links, starts the visualiser, and
 * then brings up the data and the level services. A scripted touch goes down, moves and lifts, and
 * the marker is inspected between those moments.
 */
#include "core/components/DebugTouchVisualiser.h"

#include <gtest/gtest.h>

#include "core/scene/Data.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "platform/render/Render.h"
#include "support/EngineFixture.h"

namespace {

using Game::Components::DebugTouchVisualiser;

// Ticks the level services as a scene driver does.
class Driver final : public Platform::Component {
 public:
  void Update() override { Game::LevelServices::Update(); }
};

class DebugTouchTest : public TestSupport::EngineTest {
 protected:
  // The level services and the data outlive a test's objects, so they are shut down here, in the
  // reverse of their start order and before the engine goes. TearDown also runs after a failed
  // ASSERT.
  void TearDown() override {
    Game::LevelServices::DeInit();
    Game::DataStorage::Data::DeInit();
    EngineTest::TearDown();
  }
};

TEST_F(DebugTouchTest, MarksTheFingerFromTheStartOfTheLevelUntilItLifts) {
  Platform::GameObject* uiCam = Make("UiCamera");
  uiCam->GetTransform().SetPosition({0, 0, -10});
  auto* camera = uiCam->AddComponent<Platform::Camera>();
  auto* links = Make("SceneLinks")->AddComponent<Game::DataStorage::SceneLinksAdapter>();
  links->_uiCamera = camera;
  links->_isGameplayScene = true;
  auto* visualiser = Make("Debug")->AddComponent<DebugTouchVisualiser>();
  visualiser->touchSphereScale = 2;
  Frames(1);  // started before the level: waits for it

  Game::DataStorage::Data::Init();
  Game::LevelServices::Init(true);
  Make("Driver")->AddComponent<Driver>();
  engine->SetInputScript(Platform::InputScript::Parse(R"({"events": [
      {"t": 0.1, "type": "down", "x": 100, "y": 200},
      {"t": 0.2, "type": "move", "x": 300, "y": 500},
      {"t": 0.3, "type": "up", "x": 300, "y": 500}]})",
                                                      "test"));
  while (!visualiser->Marker() && Platform::Time::UnscaledTime() < 0.15) Frames(1);
  // The wait above gives up at 0.15 s, so a marker that never appears fails here instead of
  // looping forever.
  ASSERT_NE(visualiser->Marker(), nullptr);
  EXPECT_EQ(visualiser->Marker()->GetTransform().Parent(), &uiCam->GetTransform());
  EXPECT_EQ(visualiser->Marker()->Layer(), 5);
  EXPECT_EQ(visualiser->Marker()->GetTransform().LocalScale(), Platform::Vector3(2, 2, 2));

  while (Platform::Time::UnscaledTime() < 0.25) Frames(1);
  ASSERT_NE(visualiser->Marker(), nullptr);
  const Platform::Vector3 local = visualiser->Marker()->GetTransform().LocalPosition();
  // Measured relative to the camera, which is the marker's parent, so the camera's own z of -10
  // does not show.
  EXPECT_EQ(local.z, 0);
  EXPECT_GT(local.x, 0);  // right of the centre at x = 300 of 540
  // Drawn as a ring of debug lines only.
  engine->Rendering().PendingFrame().lines.clear();
  // Called by hand right after the pending lines were emptied, so the count covers exactly one
  // drawing of the ring.
  visualiser->LateUpdate();
  EXPECT_EQ(engine->Rendering().PendingFrame().lines.size(), static_cast<size_t>(DebugTouchVisualiser::kRingSegments));

  while (Platform::Time::UnscaledTime() < 0.35) Frames(1);
  EXPECT_EQ(visualiser->Marker(), nullptr);
}

}  // namespace
