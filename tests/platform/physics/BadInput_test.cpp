/*
 * Feeds the physics layer unusable shapes, poses, forces, query arguments and layer data, and
 * checks that it refuses them without harm. Colliders that cannot be built stay out of the world
 * until their size is mended, NaN stays out of body state, and bad queries answer with false or 0.
 * Many cases put a valid target where a good call would hit, so that a miss can only come from the
 * bad argument.
 */
#include <string>
#include <array>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Render.h"

namespace Platform::Testing {
namespace {

using BadInputTest = PhysicsFixture;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(BadInputTest, InvalidCollidersAreLeftOutAndNeverHit) {
  GameObject* flat = StaticBox("Flat", {0, 0, 0}, {1, 0, 1});
  GameObject* negative = engine.CreateGameObject("Negative");
  negative->AddComponent<SphereCollider>()->SetRadius(-1);
  GameObject* capsule = engine.CreateGameObject("Capsule");
  capsule->AddComponent<CapsuleCollider>()->SetHeight(0);
  GameObject* empty = engine.CreateGameObject("Empty");
  empty->AddComponent<MeshCollider>()->SetMesh(std::make_shared<Mesh>());
  GameObject* noMesh = engine.CreateGameObject("NoMesh");
  noMesh->AddComponent<MeshCollider>();
  auto badIndices = std::make_shared<Mesh>();
  badIndices->vertices = {{0, 0, 0}, {1, 0, 0}};
  // Index 7 points past the two vertices, so using it would read outside the vertex array.
  badIndices->indices = {0, 1, 7};
  GameObject* broken = engine.CreateGameObject("Broken");
  broken->AddComponent<MeshCollider>()->SetMesh(badIndices);
  for (GameObject* go : {flat, negative, capsule, empty, noMesh, broken}) {
    auto* c = go->GetComponent<Collider>();
    EXPECT_FALSE(c->InWorld()) << go->Name();
    EXPECT_EQ(c->GetBounds().extents, Vec3::Zero) << go->Name();
  }
  // The rejected shapes all sit at the origin, so any one that slipped into the world could be met
  // by this ray or the sphere below.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 2));
  // Stepping with the rejected colliders still attached must work too.
  Run(0.1f);
  // Fixing the size brings the collider in.
  flat->GetComponent<BoxCollider>()->SetSize({1, 1, 1});
  // No step runs after SetSize, so the collider has to enter the world at once.
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(BadInputTest, NonFinitePoseAndForcesKeepNaNOutOfTheWorld) {
  Floor();
  Rigidbody* rb = DynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Run(0.2f);
  rb->AddForce({kNaN, 0, 0});
  rb->AddForceAtPosition({1, 0, 0}, {kNaN, 0, 0}, ForceMode::Impulse);
  // A NaN strength and, on the next line, a negative radius are separate ways for an explosion to
  // be invalid.
  rb->AddExplosionForce(kNaN, Vec3::Zero, 5);
  rb->AddExplosionForce(10, Vec3::Zero, -1);
  rb->SetVelocity({0, kNaN, 0});
  rb->SetMass(kNaN);
  rb->SetMass(0);
  Run(0.2f);
  EXPECT_TRUE(IsFinite(rb->GetTransform().Position()));
  EXPECT_TRUE(IsFinite(rb->Velocity()));
  // Neither NaN nor 0 is stored as the mass, so the value from before both calls remains.
  EXPECT_EQ(rb->Mass(), 1);

  GameObject* lost = StaticBox("Lost", {5, 0, 0}, {1, 1, 1});
  // The bad value goes in through the transform, not the collider, so it is met when the pose is
  // carried over to physics during the step.
  lost->GetTransform().SetPosition({kNaN, 0, 0});
  Run(0.1f);
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit));  // kept its last good pose
  EXPECT_TRUE(IsFinite(hit.point));
  rb->GetTransform().SetPosition({kNaN, 1, 0});
  Run(0.1f);
  // Reads the position from the body rather than the transform, which was itself given the NaN.
  EXPECT_TRUE(IsFinite(rb->Position()));
}

TEST_F(BadInputTest, QueriesWithBadArgumentsAnswerNoHit) {
  // The top face is at y = 1, right under the rays cast from y = 5, so with good arguments they
  // would hit.
  StaticBox("Block", {0, 0, 0}, {2, 2, 2});
  RaycastHit hit;
  std::array<RaycastHit, 4> hits;
  std::array<Collider*, 4> cols{};
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({kNaN, 5, 0}, {0, -1, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, -1));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, kNaN));
  // An empty span leaves no room for results, so the count is 0 although the ray meets the block.
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 5, 0}, {0, -1, 0}, std::span<RaycastHit>()), 0);
  EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, -1, {0, -1, 0}, hit));
  EXPECT_FALSE(Physics::BoxCast({0, 5, 0}, {0, 1, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(Physics::BoxCastNonAlloc({0, 5, 0}, {1, 1, 1}, {0, kNaN, 0}, hits), 0);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, kNaN, cols), 0);
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {-1, 1, 1}, cols), 0);
  EXPECT_FALSE(Physics::CheckBox({kNaN, 0, 0}, {1, 1, 1}));
  // An infinite distance is fine.
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, std::numeric_limits<float>::infinity()));
}

TEST_F(BadInputTest, LayerMatrixFromBadDataFallsBackToAllColliding) {
  auto good = LayerCollisionMatrix::FromJson(nlohmann::json::parse(R"({"ignore": [[12, 14], [3, 3]]})"), "test");
  // The pair was written as 12, 14 and is asked for in reverse: one entry covers both orders.
  EXPECT_FALSE(good.Collides(14, 12));
  EXPECT_FALSE(good.Collides(3, 3));
  EXPECT_TRUE(good.Collides(12, 12));
  // 32 rows, the last one wider than a mask (it once wrapped to 0).
  std::string rowsTooBig = "[";
  // 4294967295 has all 32 bits set, so these rows let their layers collide with everything; the
  // last row, one larger, needs a 33rd bit.
  for (int i = 0; i < 31; ++i) rowsTooBig += "4294967295,";
  rowsTooBig += "4294967296]";
  for (const std::string& text : {std::string(R"({"ignore": [[12, 40]]})"), std::string(R"([1, 2, 3])"),
                                  std::string(R"("nothing")"), std::string(R"({"ignore": [[1]]})"),
                                  std::string(R"({"ignore": [[12, 4294967308]]})"), rowsTooBig}) {
    auto m = LayerCollisionMatrix::FromJson(nlohmann::json::parse(text), "test");
    // 40 % 32 is 8, the layer an unchecked 40 could wrap to. In the same way 4294967308 is 2^32 +
    // 12 and could wrap to 12.
    EXPECT_TRUE(m.Collides(12, 40 % 32)) << text;
    EXPECT_TRUE(m.Collides(1, 1)) << text;
  }
  EXPECT_TRUE(LayerCollisionMatrix::FromJson(nlohmann::json::parse(rowsTooBig), "test").Collides(31, 5));
  // A layer outside the range collides with nothing, even where a valid pair would.
  EXPECT_FALSE(good.Collides(-1, 0));
}

}  // namespace
}  // namespace Platform::Testing
