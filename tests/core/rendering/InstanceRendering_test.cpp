/*
 * Checks how objects that share a mesh are drawn together as instances. A controller hands its
 * object's renderers to the active service, which sorts the records into groups by mesh, material
 * and property values, separately for static and dynamic objects. A timer tick makes the service
 * submit each group as batches to the engine's pending frame, and the tests read them there.
 * Controllers pass on changes in their own update, so a test runs a frame or calls Update before
 * it ticks the timer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/rendering/InstanceRenderController.h"
#include "core/rendering/InstanceRenderingService.h"
#include "core/services/LevelServices.h"
#include "core/time/Timer.h"
#include "platform/support/ServiceTestSupport.h"
#include "support/EngineFixture.h"

namespace {

using Platform::GameObject;
using Platform::Material;
using Platform::Mesh;
using Platform::MeshRenderer;
using Platform::PropertyBlock;

// Each call creates a separate object. Batches are compared by pointer, so two materials with the
// same name would still count as different.
template <typename T>
std::shared_ptr<T> Named(const char* name) {
  auto t = std::make_shared<T>();
  t->name = name;
  return t;
}

// Runs a service on a timer of its own. The engine is set up before the service and outlives it,
// because the service is shut down first in TearDown.
class InstanceRenderingTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    service.Init(timer);
  }
  void TearDown() override {
    service.DeInit();
    EngineTest::TearDown();
  }

  // One timer tick's submissions.
  std::vector<Platform::InstancedBatch> Tick() {
    // Emptied first, so that the result holds this tick alone. It is returned as a copy and stays
    // valid when a later tick clears the frame again.
    engine->Rendering().PendingFrame().batches.clear();
    timer.Update();
    return engine->Rendering().PendingFrame().batches;
  }

  // Builds an object the way the game would, with a renderer and a controller. Mesh and material
  // are set before the controller is added, so it finds a complete renderer when it first looks.
  GameObject* MakeInstanced(std::shared_ptr<Material> material, float x = 0) {
    GameObject* root = Make("Roach");
    root->GetTransform().SetPosition({x, 0, 0});
    auto* r = root->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material = std::move(material);
    root->AddComponent<Game::InstanceRenderController>();
    return root;
  }

  // Makes a record for direct calls to the service, without a controller. Without props the
  // instance belongs to the group that has no property block. The record keeps a plain pointer to
  // the object, which must therefore outlive its use.
  Game::InstanceRenderData DataFor(GameObject& go, std::shared_ptr<Material> material,
                                   std::optional<PropertyBlock> props = std::nullopt) {
    return {Game::InstanceRenderData::IdOf(go), mesh, std::move(material), std::move(props), &go};
  }

  // Declared before the service, so it is destroyed after it.
  Game::Timer timer;
  Game::InstanceRenderingService service;
  std::shared_ptr<Mesh> mesh = Named<Mesh>("roach");
  std::shared_ptr<Material> red = Named<Material>("red");
  std::shared_ptr<Material> blue = Named<Material>("blue");
};

// A group larger than 1023 is split into full batches and a remainder: 2500 gives 1023 + 1023 +
// 454. The cases 1023 and 1024 stand on both sides of the limit, where a wrong comparison would
// leave an empty batch or one that is too large.
TEST_F(InstanceRenderingTest, GroupsAreCutIntoBatchesOfAtMost1023) {
  struct Case {
    int instances;
    std::vector<size_t> batches;
  };
  const Case cases[] = {{1, {1}}, {1023, {1023}}, {1024, {1023, 1}}, {2500, {1023, 1023, 454}}};
  for (const Case& c : cases) {
    Game::InstanceRenderingService local;
    local.Init(timer);
    std::vector<GameObject*> objects;
    for (int i = 0; i < c.instances; ++i) {
      GameObject* go = Make("Figure");
      go->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
      local.Add(DataFor(*go, red), false);
      objects.push_back(go);
    }
    engine->Rendering().PendingFrame().batches.clear();
    // Called directly and not through the timer, so only the local service submits here.
    local.Render(engine->Rendering());
    const auto& drawn = engine->Rendering().PendingFrame().batches;
    std::vector<size_t> sizes;
    for (const auto& b : drawn) {
      sizes.push_back(b.matrices.size());
      EXPECT_EQ(b.mesh, mesh.get());
      EXPECT_EQ(b.material, red.get());
      EXPECT_EQ(b.PropsOf(0), nullptr);
    }
    EXPECT_EQ(sizes, c.batches) << c.instances << " instances";
    // Every instance is drawn once, at its own place.
    std::vector<float> xs;
    // The fourth column of the matrix holds the position, so m[3][0] is the x given to the object
    // above.
    for (const auto& b : drawn)
      for (const auto& m : b.matrices) xs.push_back(m[3][0]);
    ASSERT_EQ(xs.size(), static_cast<size_t>(c.instances));
    // Sorting makes the check independent of the order inside the batches. Each whole number from
    // 0 up must then appear once, which shows both lost and doubled instances.
    std::sort(xs.begin(), xs.end());
    for (int i = 0; i < c.instances; ++i) EXPECT_EQ(xs[static_cast<size_t>(i)], static_cast<float>(i));
    local.DeInit();
    for (GameObject* go : objects) engine->DestroyImmediate(go);
  }
}

// Once the service draws the object, its own renderer has to be off, or it would be drawn twice.
TEST_F(InstanceRenderingTest, ControllerHandsItsRenderersToTheService) {
  GameObject* a = MakeInstanced(red, 1);
  GameObject* b = MakeInstanced(red, 2);
  Frames(1);
  EXPECT_FALSE(a->GetComponent<MeshRenderer>()->IsEnabled());
  EXPECT_FALSE(b->GetComponent<MeshRenderer>()->IsEnabled());
  auto batches = Tick();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].matrices.size(), 2u);

  // Instances follow their transforms at the controller's update.
  a->GetTransform().SetPosition({5, 6, 7});
  Frames(1);
  batches = Tick();
  ASSERT_EQ(batches.size(), 1u);
  // Looks through the whole batch, as the place of an instance in it is not fixed by this test.
  bool moved = false;
  for (const auto& m : batches[0].matrices) moved |= (m[3][0] == 5 && m[3][1] == 6 && m[3][2] == 7);
  EXPECT_TRUE(moved);
}

// Calls the controller's update by hand, with no engine frame before the tick, so the new material
// has to reach the service at once. The red group keeps its first place with one instance left,
// and the blue group is added behind it.
TEST_F(InstanceRenderingTest, MaterialChangeMovesTheInstanceToAnotherGroupInTheSameFrame) {
  GameObject* a = MakeInstanced(red);
  MakeInstanced(red, 1);
  Frames(1);
  a->GetComponent<MeshRenderer>()->material = blue;
  a->GetComponent<Game::InstanceRenderController>()->Update();
  auto batches = Tick();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].material, red.get());
  EXPECT_EQ(batches[0].matrices.size(), 1u);
  EXPECT_EQ(batches[1].material, blue.get());
  EXPECT_EQ(batches[1].matrices.size(), 1u);
}

// Covers both ways to drop out, a disabled component and an inactive object. The group stays in
// the list with a count of 0 and submits no batch; when the controller returns it joins that same
// group, so the number of groups remains 1.
TEST_F(InstanceRenderingTest, DisabledControllersLeaveAnEmptyGroupThatDrawsNothing) {
  GameObject* a = MakeInstanced(red);
  GameObject* b = MakeInstanced(red, 1);
  Frames(1);
  a->GetComponent<Game::InstanceRenderController>()->SetEnabled(false);
  b->SetActive(false);
  EXPECT_TRUE(Tick().empty());
  ASSERT_EQ(service.DynamicGroups().size(), 1u);
  EXPECT_EQ(service.DynamicGroups()[0].Count(), 0u);

  a->GetComponent<Game::InstanceRenderController>()->SetEnabled(true);
  auto batches = Tick();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].matrices.size(), 1u);
  EXPECT_EQ(service.DynamicGroups().size(), 1u);
}

// Blocks are compared by content, not by identity: tint and its copy share a group. Four objects
// therefore give three batches, in the order in which their groups first appeared: tint, other,
// then no block.
TEST_F(InstanceRenderingTest, PropertyBlockValuesDecideTheGroup) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  GameObject* c = Make("C");
  GameObject* d = Make("D");
  PropertyBlock tint;
  tint.color = Platform::Color{1, 0, 0, 1};
  PropertyBlock sameTint = tint;
  PropertyBlock other;
  other.color = Platform::Color{0, 1, 0, 1};
  service.Add(DataFor(*a, red, tint), false);
  service.Add(DataFor(*b, red, sameTint), false);
  service.Add(DataFor(*c, red, other), false);
  service.Add(DataFor(*d, red), false);
  auto batches = Tick();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].matrices.size(), 2u);
  for (size_t i : {0u, 1u}) {
    ASSERT_NE(batches[0].PropsOf(i), nullptr);
    EXPECT_EQ(*batches[0].PropsOf(i), tint);
  }
  ASSERT_NE(batches[1].PropsOf(0), nullptr);
  EXPECT_EQ(*batches[1].PropsOf(0), other);
  EXPECT_EQ(batches[2].PropsOf(0), nullptr);
}

// The call names a material, and only records that use it take the new properties. With blue
// nothing changes; with red the first object leaves the shared group for a new one, and the other
// stays behind without properties.
TEST_F(InstanceRenderingTest, SetMaterialPropsRegroupsTheRecordsOfThatMaterial) {
  GameObject* a = MakeInstanced(red);
  MakeInstanced(red, 1);
  Frames(1);
  PropertyBlock tint;
  tint.floats["_Phase"] = 0.5f;
  a->GetComponent<Game::InstanceRenderController>()->SetMaterialProps(blue.get(), tint);  // not its material
  EXPECT_EQ(Tick().size(), 1u);
  a->GetComponent<Game::InstanceRenderController>()->SetMaterialProps(red.get(), tint);
  auto batches = Tick();
  ASSERT_EQ(batches.size(), 2u);
  ASSERT_EQ(batches[1].matrices.size(), 1u);
  ASSERT_NE(batches[1].PropsOf(0), nullptr);
  EXPECT_EQ(*batches[1].PropsOf(0), tint);
}

// The second argument of Add marks a record as static. The dynamic object is added first on
// purpose, so the order of the batches cannot come from the order of the calls.
TEST_F(InstanceRenderingTest, StaticGroupsDrawBeforeDynamicOnes) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  service.Add(DataFor(*a, blue), false);
  service.Add(DataFor(*b, red), true);
  auto batches = Tick();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].material, red.get());
  EXPECT_EQ(batches[1].material, blue.get());
}

// The second object was never added. Updating it must not add it, with either a known or a new
// material, and removing it from the static side must not create a group there.
TEST_F(InstanceRenderingTest, UpdateAndRemoveOfUnknownObjectsChangeNothing) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  service.Add(DataFor(*a, red), false);
  service.Update(DataFor(*b, red), false);
  service.Update(DataFor(*b, blue), false);
  service.Remove(DataFor(*b, red), true);
  ASSERT_EQ(service.DynamicGroups().size(), 1u);
  EXPECT_EQ(service.DynamicGroups()[0].Count(), 1u);
  EXPECT_TRUE(service.StaticGroups().empty());
}

// The incomplete group comes first, so the test also shows that skipping it does not stop the
// groups behind it. The log text is matched letter for letter, including its spelling.
TEST_F(InstanceRenderingTest, GroupWithoutMeshIsLoggedAndSkipped) {
  TestSupport::LogCapture log;
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  service.Add({Game::InstanceRenderData::IdOf(*a), nullptr, red, a}, false);
  service.Add(DataFor(*b, blue), false);
  auto batches = Tick();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].material, blue.get());
  EXPECT_EQ(log.Count("MeshInstanceRender faild Material:red"), 1);
}

// With no active service the controller must leave the renderer on, otherwise the object would not
// be drawn at all. TearDown calls DeInit once more, so a second call has to be harmless.
TEST_F(InstanceRenderingTest, OutsideAnActiveServiceControllersDoNothing) {
  service.DeInit();
  EXPECT_EQ(Game::InstanceRenderingService::Active(), nullptr);
  GameObject* a = MakeInstanced(red);
  Frames(2);
  EXPECT_TRUE(a->GetComponent<MeshRenderer>()->IsEnabled());
  EXPECT_TRUE(Tick().empty());
  EXPECT_TRUE(service.DynamicGroups().empty());
}

}  // namespace

namespace {

using LevelRenderingTest = TestSupport::EngineTest;

// Runs the same path through the level's own services: Init makes their service the active one,
// the controller finds it there, and LevelServices::Update brings the submission about. DeInit has
// to clear the active service while controllers still exist, because they go on updating in later
// frames.
TEST_F(LevelRenderingTest, LevelServicesDrawTheirInstancesEachTick) {
  Game::LevelServices::Init(false);
  Game::InstanceRenderingService& service = Game::LevelServices::InstanceRendering();
  EXPECT_EQ(Game::InstanceRenderingService::Active(), &service);
  GameObject* go = Make("Figure");
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = Named<Mesh>("figure");
  r->material = Named<Material>("crowd");
  go->AddComponent<Game::InstanceRenderController>();
  Frames(1);
  // Emptied just before the update, so the single batch below can only come from that call.
  engine->Rendering().PendingFrame().batches.clear();
  Game::LevelServices::Update();
  ASSERT_EQ(engine->Rendering().PendingFrame().batches.size(), 1u);
  EXPECT_EQ(engine->Rendering().PendingFrame().batches[0].matrices.size(), 1u);

  Game::LevelServices::DeInit();
  EXPECT_EQ(Game::InstanceRenderingService::Active(), nullptr);
  Frames(1);  // the controller is left alone once the level is gone
}

}  // namespace
