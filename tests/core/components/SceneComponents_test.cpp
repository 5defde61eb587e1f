/*
 * Exercises small scene components one at a time and checks what they do to transforms, images,
 * bodies and object lifetimes. A test builds its objects, adds the component, steps frames so that
 * it starts and runs, and compares the result with worked-out values. Time advances by the stepped
 * frames alone: 1/60 s each unless a test passes its own step. Some handlers are called directly,
 * while touches for others come from an input script.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/components/ButtonScale.h"
#include "core/components/EnableDisable.h"
#include "core/components/Lifetime.h"
#include "core/components/NavMeshPathDebug.h"
#include "core/components/PlatformIconSelector.h"
#include "core/components/Rotator.h"
#include "core/components/TapToStartScript.h"
#include "core/components/TestPattern.h"
#include "core/components/SpawnPoint.h"
#include "core/components/TestComponent.h"
#include "core/scene/CoroutineComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/physics/BoxCollider.h"
#include "platform/support/ServiceTestSupport.h"
#include "support/EngineFixture.h"

namespace {

using namespace Game::Components;
using Platform::Vector3;

using SceneComponentsTest = TestSupport::EngineTest;

TEST_F(SceneComponentsTest, ButtonScaleShrinksTheContentWhilePressed) {
  Platform::GameObject* go = Make("Play");
  go->GetTransform().SetLocalScale({2, 2, 2});
  go->AddComponent<Platform::Button>();
  auto* scale = go->AddComponent<ButtonScale>();
  // The first frame starts the component, which takes the current scale of 2 as its rest scale. A
  // press then gives 2 * 0.9 = 1.8.
  Frames(1);
  scale->OnPointerDown({});
  EXPECT_EQ(go->GetTransform().LocalScale(), Vector3(1.8f, 1.8f, 1.8f));
  scale->OnPointerUp({});
  EXPECT_EQ(go->GetTransform().LocalScale(), Vector3(2, 2, 2));

  // A disabled button does not shrink, but release still restores.
  go->GetComponent<Platform::Button>()->SetEnabled(false);
  // A scale that differs from the rest scale tells the two handlers apart: the press leaves 3
  // alone, while the release writes back the 2 taken at the start.
  go->GetTransform().SetLocalScale({3, 3, 3});
  scale->OnPointerDown({});
  EXPECT_EQ(go->GetTransform().LocalScale(), Vector3(3, 3, 3));
  scale->OnPointerUp({});
  EXPECT_EQ(go->GetTransform().LocalScale(), Vector3(2, 2, 2));
}

TEST_F(SceneComponentsTest, ButtonScaleWithoutARestScaleTakesTheScaleOfTheFirstPress) {
  Platform::GameObject* go = Make("Shop");
  Platform::GameObject* icon = Make("Icon", go);
  go->AddComponent<Platform::Button>();
  auto* scale = go->AddComponent<ButtonScale>();
  scale->content_sprite = icon;
  // Pressed before it ever started (it appeared in the frame of the touch).
  EXPECT_EQ(scale->start_scale, Platform::Vec3::Zero);
  go->GetTransform().SetLocalScale({4, 4, 4});
  scale->OnPointerDown({});
  EXPECT_EQ(scale->start_scale, Vector3(4, 4, 4));
  // The rest scale comes from the button's object, but it is applied to the content: 4 * 0.9 = 3.6
  // on the icon, while the button itself keeps its 4.
  EXPECT_EQ(icon->GetTransform().LocalScale(), Vector3(3.6f, 3.6f, 3.6f));
  EXPECT_EQ(go->GetTransform().LocalScale(), Vector3(4, 4, 4));
  scale->OnPointerUp({});
  EXPECT_EQ(icon->GetTransform().LocalScale(), Vector3(4, 4, 4));
}

TEST_F(SceneComponentsTest, LifetimeDestroysItsObject) {
  // Handles turn false once their object is destroyed, so they can still be asked afterwards; a
  // raw pointer would dangle.
  Platform::Handle<Platform::GameObject> zero = Make("Flash");
  zero->AddComponent<Lifetime>(0.0f);
  Platform::Handle<Platform::GameObject> timed = Make("Label");
  timed->AddComponent<Lifetime>(0.5f);
  Platform::Handle<Platform::GameObject> disabled = Make("Spark");
  auto* life = disabled->AddComponent<Lifetime>(100.0f);
  engine->Step(0);  // no time passes: nothing dies
  EXPECT_TRUE(zero);
  Frames(1);
  EXPECT_FALSE(zero);
  EXPECT_TRUE(timed);
  // With the frame before, 31 frames are about 0.517 s, just past the lifetime of 0.5 s.
  Frames(30);
  EXPECT_FALSE(timed);
  // Disabling the component ends its object as well, long before the 100 s are up.
  life->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(disabled);
}

TEST_F(SceneComponentsTest, RotatorTurnsAboutItsOwnZInPhysicsTime) {
  Platform::GameObject* go = Make("Fan");
  // 90 degrees a second over 50 steps of 0.02 s is a quarter turn, which takes the right axis from
  // (1, 0, 0) to about (0, -1, 0).
  go->AddComponent<Rotator>()->Speed = 90;
  Frames(50, 0.02f);  // one fixed step per frame: 1 s
  const Vector3 right = go->GetTransform().Right();
  // A quarter turn the negative way about z.
  const Vector3 expected = Platform::AngleAxis(-90, {0, 0, 1}) * Vector3(1, 0, 0);
  EXPECT_NEAR(right.x, expected.x, 1e-3);
  EXPECT_NEAR(right.y, expected.y, 1e-3);
}

TEST_F(SceneComponentsTest, SpawnPointPlacesTheTemplateAtThePoint) {
  // The spawn point refers to its templates by name, so the factory has to be registered before
  // Spawn runs. A list of one name leaves no choice of template.
  Platform::Registry::Instance().RegisterTemplate("Test/Crate", [this] { return Make("Crate"); });
  Platform::GameObject* point = Make("Point");
  point->GetTransform().SetPosition({1, 2, 3});
  Platform::GameObject* parent = Make("Level");
  SpawnPoint spawn{point, {"Test/Crate"}};
  Platform::GameObject* crate = spawn.Spawn(&parent->GetTransform());
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->GetTransform().Parent(), &parent->GetTransform());
  EXPECT_EQ(crate->GetTransform().Position(), Vector3(1, 2, 3));
  // With neither a point nor a template there is nothing to place, and the result is null.
  EXPECT_EQ(SpawnPoint{}.Spawn(nullptr), nullptr);
}

TEST_F(SceneComponentsTest, TestComponentMovesItsObjectToTheRootWhenDisabled) {
  Platform::GameObject* host = Make("Global");
  auto* hostComponent = host->AddComponent<Game::CoroutineComponent>();
  Platform::GameObject* parent = Make("Parent");
  Platform::GameObject* child = Make("Child", parent);
  auto* test = child->AddComponent<TestComponent>();
  test->_global = hostComponent;
  Frames(1);
  test->SetEnabled(false);
  // Still under its parent straight after the disable and at the root one frame later: the move is
  // deferred, not made inside SetEnabled.
  EXPECT_EQ(child->GetTransform().Parent(), &parent->GetTransform());
  Frames(1);
  EXPECT_EQ(child->GetTransform().Parent(), nullptr);
}

TEST_F(SceneComponentsTest, PathDebugDrawsNothingWithoutAnAgent) {
  Platform::GameObject* go = Make("Runner");
  auto* debug = go->AddComponent<NavMeshPathDebug>();
  // 1.5 s of frames, so that drawing which starts late would be noticed too.
  Frames(90);
  EXPECT_TRUE(debug->Line().empty());
  EXPECT_TRUE(engine->Rendering().PendingFrame().lines.empty());
}

}  // namespace

namespace {

TEST_F(SceneComponentsTest, PlatformIconSelectorShowsTheAndroidIcon) {
  Platform::GameObject* go = Make("StoreIcon");
  auto* image = go->AddComponent<Platform::Image>();
  image->SetSprite("UI/placeholder");
  auto* selector = go->AddComponent<Game::Components::PlatformIconSelector>();
  selector->IosIcon = "UI/appstore";
  selector->AndroidIcon = "UI/googleplay";
  Platform::GameObject* bare = Make("NoIcon");
  auto* keep = bare->AddComponent<Platform::Image>();
  keep->SetSprite("UI/placeholder");
  // With no Android icon set, the selector leaves the sprite as it was and does not fall back to
  // the iOS one.
  bare->AddComponent<Game::Components::PlatformIconSelector>()->IosIcon = "UI/appstore";
  Frames(1);
  EXPECT_EQ(image->SpriteKey(), "UI/googleplay");
  EXPECT_EQ(keep->SpriteKey(), "UI/placeholder");
}

}  // namespace

namespace {

// The floor is 1 high and centred at -0.5, so its top lies at 0. The crates start 0.5 above it, 2
// apart so that they do not touch, and come to rest with their centres at 0.5.
TEST_F(SceneComponentsTest, TestPatternDropsItsBodiesAndTimesTheirSettling) {
  Platform::GameObject* floor = Make("Floor");
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<Platform::BoxCollider>()->SetSize({20, 1, 20});
  Platform::GameObject* pattern = Make("Pattern");
  std::vector<Platform::Rigidbody*> bodies;
  for (int i = 0; i < 3; ++i) {
    Platform::GameObject* crate = Make("Crate", pattern);
    crate->GetTransform().SetPosition({static_cast<float>(i) * 2, 1, 0});
    crate->AddComponent<Platform::BoxCollider>();
    auto* body = crate->AddComponent<Platform::Rigidbody>();
    // Frozen at first, so that the flags checked after one frame can have been changed by the
    // component alone.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    bodies.push_back(body);
  }
  auto* test = pattern->AddComponent<Game::Components::TestPattern>();
  TestSupport::LogCapture log;
  Frames(1, 0.02f);
  ASSERT_TRUE(test->IsSimulationBegin());
  for (const auto* body : bodies) {
    EXPECT_TRUE(body->UseGravity());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->CollisionDetection(), Platform::CollisionDetectionMode::ContinuousDynamic);
  }
  // 8 s of simulation, ample for such a short drop. The settling time must be logged once, not
  // again in the frames after it.
  Frames(400, 0.02f);
  EXPECT_TRUE(test->IsSimulationEnd());
  EXPECT_EQ(log.Count("Simulation time: "), 1);
  EXPECT_NEAR(bodies[0]->GetTransform().Position().y, 0.5f, 0.05f);
}

}  // namespace

namespace {

TEST_F(SceneComponentsTest, EnableDisableFlipsItsObjectOnEachPress) {
  Platform::GameObject* panel = Make("DebugPanel");
  // The component sits on an object of its own, so hiding the panel does not switch off the part
  // that has to show it again.
  Make("Toggle")->AddComponent<Game::Components::EnableDisable>()->_obj = panel;
  // The checks at 0.3 s and 0.7 s each follow one tap, at 0.1 s and 0.5 s.
  engine->SetInputScript(Platform::InputScript::Parse(
      R"({"events": [{"t": 0.1, "type": "tap", "x": 10, "y": 10}, {"t": 0.5, "type": "tap", "x": 10, "y": 10}]})",
      "test"));
  while (Platform::Time::UnscaledTime() < 0.3) Frames(1);
  EXPECT_FALSE(panel->ActiveSelf());  // the first press hides it
  while (Platform::Time::UnscaledTime() < 0.7) Frames(1);
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(SceneComponentsTest, TapToStartBreathesBetweenFullAndNinetyPercent) {
  Platform::GameObject* prompt = Make("TapToStart");
  prompt->AddComponent<Game::Components::TapToStartScript>();
  float smallest = 1, largest = 0;
  for (int i = 0; i < 120; ++i) {  // 2 s: several breaths
    Frames(1);
    const float s = prompt->GetTransform().LocalScale().x;
    smallest = std::min(smallest, s);
    largest = std::max(largest, s);
  }
  // Frames sample the motion at fixed moments and may miss its exact turning points, so the limits
  // are compared with a small tolerance.
  EXPECT_NEAR(smallest, 0.9f, 0.005f);
  EXPECT_NEAR(largest, 1.0f, 0.005f);
}

}  // namespace
