/*
 * Puts box, sphere and mesh colliders at known places and checks what rays, swept shapes and
 * overlap queries report: which collider, at what distance, under which layer mask and trigger
 * rule. Expected distances follow from the sizes and positions in the scene, so changing one means
 * working out the numbers again. A moved or rescaled object needs Physics::SyncTransforms before
 * queries see it without a step, while layer changes count at once. Only the parameterised part
 * steps the engine; it repeats one box check before and after a change to catch answers that went
 * stale.
 */
#include <array>

#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Render.h"

namespace Platform::Testing {
namespace {

constexpr int kWallLayer = 18;
constexpr int kEnemyLayer = 12;

// A ray along +Z meets a trigger at z = 5 (enemy layer), then a wall at z = 10.
class RaycastRulesTest : public PhysicsFixture {
 protected:
  // Both boxes are 0.2 thick, so a ray from the origin meets their near faces at 5 - 0.1 = 4.9 and
  // 10 - 0.1 = 9.9.
  void SetUp() override {
    trigger = StaticBox("Sensor", {0, 0, 5}, {2, 2, 0.2f}, kEnemyLayer)->GetComponent<BoxCollider>();
    trigger->SetTrigger(true);
    wall = StaticBox("Wall", {0, 0, 10}, {2, 2, 0.2f}, kWallLayer)->GetComponent<BoxCollider>();
  }
  Collider* trigger = nullptr;
  Collider* wall = nullptr;
};

TEST_F(RaycastRulesTest, NearestHitFollowsMaskAndTriggerRule) {
  struct Case {
    const char* name;
    uint32_t mask;
    QueryTriggerInteraction rule;
    // Counts only for rows whose rule is UseGlobal. The first two rows set it against their
    // explicit rule to show that the rule wins.
    bool globalHitsTriggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const uint32_t both = (1u << kWallLayer) | (1u << kEnemyLayer);
  const Case cases[] = {
      {"both layers, triggers collide", both, QueryTriggerInteraction::Collide, false, "Sensor", 4.9f},
      {"both layers, triggers ignored", both, QueryTriggerInteraction::Ignore, true, "Wall", 9.9f},
      {"global setting on", both, QueryTriggerInteraction::UseGlobal, true, "Sensor", 4.9f},
      {"global setting off", both, QueryTriggerInteraction::UseGlobal, false, "Wall", 9.9f},
      {"wall layer only", 1u << kWallLayer, QueryTriggerInteraction::Collide, true, "Wall", 9.9f},
      {"enemy layer, triggers ignored", 1u << kEnemyLayer, QueryTriggerInteraction::Ignore, true, nullptr, 0},
      {"no layer", 1u << 3, QueryTriggerInteraction::Collide, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The setting is static, so it is set anew before each row's query; otherwise the previous
    // row's value would decide the UseGlobal rows.
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    RaycastHit hit;
    bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.rule);
    // A wrong answer here ends the test, because the checks below read a hit that a miss would not
    // have filled.
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.GetGameObject()->Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The normal points out of the surface, back against a ray that travels along +Z.
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.point, Vector3(0, 0, c.distance)), 0, 1e-3f);
  }
}

TEST_F(RaycastRulesTest, MultiHitFormsSortByDistanceAndKeepTheNearest) {
  // Its near face is at 1.9, in front of the sensor at 4.9 and the wall at 9.9. It is created last
  // but must come first in the results, so creation order cannot pass for distance order.
  StaticBox("Near", {0, 0, 2}, {1, 1, 0.2f}, kWallLayer);
  auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggerInteraction::Collide);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].GetGameObject()->Name(), "Near");
  EXPECT_EQ(all[1].GetGameObject()->Name(), "Sensor");
  EXPECT_EQ(all[2].GetGameObject()->Name(), "Wall");

  // Two slots for three hits: the wall, the farthest, is the one that must be dropped.
  std::array<RaycastHit, 2> buffer;
  int n = Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer, 100, kAllLayers, QueryTriggerInteraction::Collide);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(buffer[0].GetGameObject()->Name(), "Near");
  EXPECT_EQ(buffer[1].GetGameObject()->Name(), "Sensor");
  // A short ray stops before the far hits.
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer, 3, kAllLayers), 1);
}

TEST_F(RaycastRulesTest, HitBufferReadsNullOnceTheColliderIsDestroyed) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << kWallLayer));
  // The object goes at once, so wall dangles from here on and must not be read again. The hit
  // filled above has to notice the loss by itself and return null.
  engine.DestroyImmediate(&wall->GetGameObject());
  EXPECT_EQ(hit.GetCollider(), nullptr);
  EXPECT_EQ(hit.GetGameObject(), nullptr);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << kWallLayer));
}

TEST_F(RaycastRulesTest, LayerChangesAreSeenAtOnce) {
  const uint32_t hard = 1u << kWallLayer;
  // There is no sync or step between a layer change and the query after it; the new layer must
  // already decide the answer.
  wall->GetGameObject().SetLayer(kEnemyLayer);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hard));
  trigger->GetGameObject().SetLayer(kWallLayer);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, hard, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.GetCollider(), trigger);
  // This mask applies to the next ray, which passes none. The sensor now sits on the wall layer
  // and is filtered out although it is nearer, so the ray goes on to the wall, which moved to the
  // enemy layer.
  Physics::SetDefaultQueryMask(~(1u << kWallLayer));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.GetCollider(), wall);
}

// A bullet's segment may start just short of a surface: the ray must still
// find it, on a thin box and a sphere, straight on and slanted.
TEST_F(RaycastRulesTest, ARayStartingJustShortOfASurfaceHitsIt) {
  // The vase's side face is at x = 3 + 0.15 = 3.15, where the first two rows aim. The ball's top
  // is at y = 0.5 + 0.2 = 0.7, the target of the third.
  StaticBox("Vase", {3, 0.25f, -3}, {0.3f, 0.5f, 0.3f}, kWallLayer);
  auto* ball = engine.CreateGameObject("Ball");
  ball->SetLayer(kWallLayer);
  ball->GetTransform().SetPosition({-3, 0.5f, -3});
  ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
  struct Case {
    Vector3 surface;  // a point on the surface facing the ray
    Vector3 direction;
  };
  const Case cases[] = {
      {{3.15f, 0.25f, -3}, {-1, 0, 0}},
      {{3.15f, 0.27f, -3}, glm::normalize(Vector3(-0.93f, -0.14f, -0.33f))},
      {{-3, 0.7f, -3}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    for (float gap : {0.002f, 0.01f, 0.03f, 0.05f, 0.2f}) {
      SCOPED_TRACE(::testing::Message() << c.surface.x << " gap " << gap);
      // Backing off along a unit direction makes the gap itself the expected distance, on the
      // slanted ray too.
      const Vector3 origin = c.surface - c.direction * gap;
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(origin, c.direction, hit, 0.67f, 1u << kWallLayer));
      EXPECT_NEAR(hit.distance, gap, 0.01f);
    }
  }
  // From inside, the ray meets the box only from behind its origin: no hit,
  // so a bullet's next segment does not hit a thin prop a second time.
  for (const float x : {3.149f, 3.14f, 3.0f, 2.86f}) {
    // The box spans x from 2.85 to 3.15, so these starts run from 1 mm behind the front face to 1
    // cm before the back one.
    const Vector3 inside{x, 0.25f, -3};
    SCOPED_TRACE(x);
    EXPECT_FALSE(Physics::Raycast(inside, {-1, 0, 0}, 0.67f, 1u << kWallLayer));
  }
}

using ShapeCastTest = PhysicsFixture;

TEST_F(ShapeCastTest, SphereAndBoxCastsHitTheSideFacingThem) {
  StaticBox("Block", {0, 0, 0}, {2, 2, 2});
  struct Case {
    Vector3 from, direction, normal;
  };
  const Case cases[] = {{{-5, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
                        {{5, 0, 0}, {-1, 0, 0}, {1, 0, 0}},
                        {{0, 5, 0}, {0, -1, 0}, {0, 1, 0}},
                        {{0, 0, -5}, {0, 0, 1}, {0, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.x << "," << c.from.y << "," << c.from.z);
    RaycastHit hit;
    // The distance is how far the sphere's centre travels before it touches, not how far away the
    // contact point is.
    ASSERT_TRUE(Physics::SphereCast(c.from, 0.5f, c.direction, hit, 20));
    EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1, 1e-3f);
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f);  // 5 - 1 (half size) - 0.5 (radius)
    // The block is centred on the origin with half size 1, so a point on the facing side has a dot
    // product of 1 with that side's normal.
    EXPECT_NEAR(glm::dot(hit.point, c.normal), 1, 0.02f);

    // The second argument holds half extents, so the box touches after 5 - 1 - 0.25 = 3.75.
    ASSERT_TRUE(Physics::BoxCast(c.from, {0.25f, 0.25f, 0.25f}, c.direction, hit, QuatIdentity, 20));
    EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1, 1e-3f);
    EXPECT_NEAR(hit.distance, 3.75f, 0.02f);
  }
}

TEST_F(ShapeCastTest, OrientedBoxCastReachesFartherWithItsCornerForward) {
  StaticBox("Block", {0, 0, 0}, {2, 2, 2});
  RaycastHit straight, turned;
  ASSERT_TRUE(Physics::BoxCast({-5, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, straight, QuatIdentity, 20));
  ASSERT_TRUE(Physics::BoxCast({-5, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, turned, AngleAxis(45, Vec3::Up), 20));
  EXPECT_NEAR(straight.distance, 3.5f, 0.02f);
  // Turned by 45 degrees, the box reaches forward by half its diagonal, sqrt(0.25 + 0.25) = 0.707
  // instead of 0.5. It therefore stops earlier, after 5 - 1 - 0.707 = 3.293, against 3.5 for the
  // straight one.
  EXPECT_NEAR(turned.distance, 4 - std::sqrt(0.5f), 0.02f);
}

TEST_F(ShapeCastTest, CastsMissWhatIsOffTheirPath) {
  // The underside is at y = 2.5. The sphere reaches up to 0.5 and the first box to 1, so both pass
  // below; the last box has a half height of 2.6 and hits.
  StaticBox("Block", {0, 3, 0}, {1, 1, 1});
  RaycastHit hit;
  EXPECT_FALSE(Physics::SphereCast({-5, 0, 0}, 0.5f, {1, 0, 0}, hit, 20));
  EXPECT_FALSE(Physics::BoxCast({-5, 0, 0}, {1, 1, 1}, {1, 0, 0}, hit, QuatIdentity, 20));
  EXPECT_TRUE(Physics::BoxCast({-5, 0, 0}, {1, 2.6f, 1}, {1, 0, 0}, hit, QuatIdentity, 20));
}

using OverlapTest = PhysicsFixture;

TEST_F(OverlapTest, SmallBufferGetsAtMostItsSizeNearestFirst) {
  // The boxes stand 1 m apart at x = 0 to 5, so distance from the origin gives them a clear order.
  for (int i = 0; i < 6; ++i) StaticBox(i == 0 ? "First" : "Other", {static_cast<float>(i), 0, 0}, {0.5f, 0.5f, 0.5f});
  std::array<Collider*, 500> big{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 10, big), 6);
  std::array<Collider*, 3> small{};
  // The return value is the number written, not the number found: six boxes are in reach but three
  // fit. The third slot must then hold the box at x = 2.
  ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 10, small), 3);
  EXPECT_EQ(small[0]->GetGameObject().Name(), "First");
  EXPECT_NEAR(small[2]->GetBounds().center.x, 2, 1e-4f);
  std::array<Collider*, 2> two{};
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {10, 1, 1}, two), 2);
}

TEST_F(OverlapTest, OverlapsHonourShapeOrientationMaskAndTriggers) {
  StaticBox("Ground", {0, 0, 0}, {1, 1, 1}, 18);
  BoxCollider* sensor = StaticBox("Sensor", {0, 0, 3}, {1, 1, 1}, 12)->GetComponent<BoxCollider>();
  sensor->SetTrigger(true);
  std::array<Collider*, 4> out{};
  // The sphere spans z from 0.3 to 2.7. It reaches into the ground, which ends at 0.5, and into
  // the sensor, which starts at 2.5.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 1.5f}, 1.2f, out, kAllLayers, QueryTriggerInteraction::Collide), 2);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 1.5f}, 1.2f, out, kAllLayers, QueryTriggerInteraction::Ignore), 1);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 1.5f}, 1.2f, out, 1u << 12, QueryTriggerInteraction::Ignore), 0);
  // A thin box along Z reaches the ground; turned to lie along X it does not.
  EXPECT_TRUE(Physics::CheckBox({0, 0, 1.2f}, {0.1f, 0.1f, 0.8f}, QuatIdentity, 1u << 18));
  // Along Z the box spans z from 0.4 to 2.0 and dips into the ground. Turned by 90 degrees it
  // covers only 1.1 to 1.3, clear of both the ground and the sensor.
  EXPECT_FALSE(Physics::CheckBox({0, 0, 1.2f}, {0.1f, 0.1f, 0.8f}, AngleAxis(90, Vec3::Up)));
}

TEST_F(OverlapTest, StaticCollidersFollowTheirObjectsAfterSync) {
  GameObject* go = StaticBox("Crate", {0, 0, 0}, {1, 1, 1});
  go->GetTransform().SetPosition({10, 0, 0});
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.6f));  // not pushed yet
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.6f));
  EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.6f));
  go->GetTransform().SetLocalScale({4, 1, 1});
  Physics::SyncTransforms();
  // Scaled by 4 about x = 10, the box spans 8 to 12, so 11.9 is inside. Unscaled it would end at
  // 10.5.
  EXPECT_TRUE(Physics::CheckSphere({11.9f, 0, 0}, 0.05f));
}

TEST_F(OverlapTest, TriangleMeshIsHitByRaysAndCasts) {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // Two triangles make up the square, both wound so that their normals point up, towards the ray
  // and the cast that come from above.
  mesh->indices = {0, 2, 1, 0, 3, 2};
  GameObject* go = engine.CreateGameObject("Terrain");
  go->GetTransform().SetPosition({0, 1, 0});
  go->AddComponent<MeshCollider>()->SetMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);
  ASSERT_TRUE(Physics::SphereCast({1, 5, 1}, 0.5f, {0, -1, 0}, hit));
  // The surface lies at y = 1 through the object's position, so the centre travels 5 - 1 - 0.5 =
  // 3.5.
  EXPECT_NEAR(hit.distance, 3.5f, 0.02f);
  EXPECT_TRUE(Physics::CheckSphere({0, 1.2f, 0}, 0.3f));
}

// A box check asked again and again (a character's floor check) must see every
// change of what it could touch, however it comes.
class RepeatedCheck;
// One row of the table: the answer expected before a change, the change, and the answer after it.
// The change is a plain function pointer, so its lambda cannot capture and gets the fixture and
// the floor as arguments.
struct RepeatCase {
  const char* name;
  bool before;  // the answer before the change
  void (*change)(RepeatedCheck& f, GameObject& floor);
  bool after;
};

// The using lines make protected fixture members public, because the lambdas in the table are not
// members of this class and could not reach them otherwise.
class RepeatedCheck : public PhysicsFixture, public ::testing::WithParamInterface<RepeatCase> {
 public:
  using PhysicsFixture::DynamicBox;
  using PhysicsFixture::engine;
  using PhysicsFixture::kStep;
  using PhysicsFixture::StaticBox;
};

// The arguments are half extents: at the origin the box spans y from -0.11 to 0.11, so it dips
// 0.11 into a floor whose top is at y = 0.
bool FloorCheck(const Vector3& at = {0, 0, 0}) {
  return Physics::CheckBox(at, {0.22f, 0.11f, 0.18f}, QuatIdentity, 1u << kWallLayer);
}

// The rows that move or scale the floor call SyncTransforms. Those that disable, destroy, relayer
// or turn it into a trigger do not, so their change must count without a sync, and a destroyed
// floor must be gone from queries as soon as it is marked.
const RepeatCase kRepeatCases[] = {
    {"MovedAwayAndSynced", true,
     [](RepeatedCheck&, GameObject& floor) {
       floor.GetTransform().SetPosition({0, -5, 0});
       Physics::SyncTransforms();
     },
     false},
    {"Disabled", true, [](RepeatedCheck&, GameObject& floor) { floor.SetActive(false); }, false},
    {"MarkedForDestruction", true, [](RepeatedCheck& f, GameObject& floor) { f.engine.Destroy(&floor); }, false},
    {"ColliderMarkedForDestruction", true,
     [](RepeatedCheck& f, GameObject& floor) { f.engine.Destroy(floor.GetComponent<BoxCollider>()); }, false},
    {"LeftTheMaskedLayer", true, [](RepeatedCheck&, GameObject& floor) { floor.SetLayer(kEnemyLayer); }, false},
    {"BecameATriggerThatQueriesIgnore", true,
     [](RepeatedCheck&, GameObject& floor) {
       // FloorCheck passes no trigger rule, so the global setting has to be off for the new
       // trigger to be skipped.
       Physics::SetQueriesHitTriggers(false);
       floor.GetComponent<BoxCollider>()->SetTrigger(true);
     },
     false},
    {"ShrankAndSynced", true,
     [](RepeatedCheck&, GameObject& floor) {
       // The scale works about the centre at y = -0.5, so the top drops from 0 to -0.45, out of
       // reach of a box that ends at -0.11.
       floor.GetTransform().SetLocalScale({1, 0.1f, 1});
       Physics::SyncTransforms();
     },
     false},
    {"MovedInAndSynced", false,
     [](RepeatedCheck&, GameObject& floor) {
       floor.GetTransform().SetPosition({0, -0.5f, 0});
       Physics::SyncTransforms();
     },
     true},
    {"EnteredTheMaskedLayer", false,
     [](RepeatedCheck&, GameObject& floor) {
       floor.GetTransform().SetPosition({0, -0.5f, 0});
       floor.SetLayer(kEnemyLayer);
       Physics::SyncTransforms();
       // The floor is already in place here but on the wrong layer. Checking for a no first proves
       // that the yes afterwards comes from the layer change alone.
       EXPECT_FALSE(FloorCheck());
       floor.SetLayer(kWallLayer);
     },
     true},
    {"AnotherFloorAdded", false,
     [](RepeatedCheck& f, GameObject&) { f.StaticBox("Plank", {0, -0.5f, 0}, {2, 1, 2}, kWallLayer); }, true},
    {"ABodyFellIntoIt", false,
     [](RepeatedCheck& f, GameObject&) {
       f.DynamicBox("Crate", {0, 3, 0}, {1, 1, 1}, kWallLayer);
       bool seen = false;
       // Stops at the first sighting, because the crate keeps falling towards the floor at y = -5
       // and would leave the checked box again. The limit of 100 steps is 2 s.
       for (int i = 0; i < 100 && !seen; ++i) {
         f.engine.Step(RepeatedCheck::kStep);
         seen = FloorCheck();
       }
       EXPECT_TRUE(seen) << "the falling crate was never seen";
     },
     true},
};

TEST_P(RepeatedCheck, SeesTheChange) {
  const RepeatCase& c = GetParam();
  // The floor sits under the box when the answer starts as yes, far below otherwise.
  GameObject* floor = StaticBox("Floor", {0, c.before ? -0.5f : -5.0f, 0}, {4, 1, 4}, kWallLayer);
  StaticBox("Beside", {0, 0, 0.8f}, {0.2f, 0.2f, 0.2f}, kEnemyLayer);  // near, never in the mask
  // Asking several times gives a remembered answer the chance to settle before the change; the
  // step and the repeat after it do the same across a frame.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(FloorCheck(), c.before);
  engine.Step(kStep);
  ASSERT_EQ(FloorCheck(), c.before);
  c.change(*this, *floor);
  EXPECT_EQ(FloorCheck(), c.after);
  // The second call catches an answer that is right just after the change but stored wrongly.
  EXPECT_EQ(FloorCheck(), c.after);
  // One row turns this static setting off, so it is put back on here.
  Physics::SetQueriesHitTriggers(true);
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Changes, RepeatedCheck, ::testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlapTest, RepeatedChecksAtOtherPointsOrSizesAreAnsweredAfresh) {
  StaticBox("Floor", {0, -0.5f, 0}, {4, 1, 4}, kWallLayer);
  // Overlaps the checked boxes near the origin but is on another layer, so it must not turn a no
  // into a yes.
  StaticBox("Crowd", {0, 0, 0}, {1, 1, 1}, kEnemyLayer);
  EXPECT_TRUE(FloorCheck({0, 0, 0}));
  EXPECT_FALSE(FloorCheck({0, 0.5f, 0}));
  // The floor ends at x = 2. This box starts at 1.68 and still touches it, while the next starts
  // at 2.38 and does not.
  EXPECT_TRUE(FloorCheck({1.9f, 0, 0}));
  EXPECT_FALSE(FloorCheck({2.6f, 0, 0}));
  EXPECT_FALSE(Physics::CheckBox({0, 0.5f, 0}, {0.22f, 0.11f, 0.18f}, QuatIdentity, 1u << kWallLayer));
  EXPECT_TRUE(Physics::CheckBox({0, 0.5f, 0}, {0.22f, 0.6f, 0.18f}, QuatIdentity, 1u << kWallLayer));
  // The same box as two lines up, with only the mask changed: its underside at 0.39 is below the
  // crowd box's top at 0.5.
  EXPECT_TRUE(Physics::CheckBox({0, 0.5f, 0}, {0.22f, 0.11f, 0.18f}, QuatIdentity, 1u << kEnemyLayer));
}

}  // namespace
}  // namespace Platform::Testing
