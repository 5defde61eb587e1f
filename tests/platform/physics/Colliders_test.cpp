/*
 * Checks how colliders follow the objects that carry them. Transform position, rotation and scale
 * shape the bounds and closest points; enabling or deactivating takes a collider in or out of
 * queries; and moves higher in the hierarchy arrive with the next step. Colliders also belong to a
 * rigid body on their own object or a parent, and go back to standing alone when that body is
 * destroyed. Ray casts and overlap checks serve as the probe for where a collider really is.
 */
#include "PhysicsFixture.h"

namespace Platform::Testing {
namespace {

using CollidersTest = PhysicsFixture;

TEST_F(CollidersTest, BoundsAndClosestPointFollowShapePoseAndScale) {
  GameObject* boxGo = engine.CreateGameObject("Box");
  boxGo->GetTransform().SetPosition({10, 0, 0});
  // The scale stretches both the unit box and its centre offset along x, so the box is centred at
  // x = 11 and spans 10 to 12.
  boxGo->GetTransform().SetLocalScale({2, 1, 1});
  auto* box = boxGo->AddComponent<BoxCollider>();
  box->SetCenter({0.5f, 0, 0});  // local, so 1 m in world along X

  GameObject* sphereGo = engine.CreateGameObject("Sphere");
  sphereGo->GetTransform().SetPosition({0, 5, 0});
  auto* sphere = sphereGo->AddComponent<SphereCollider>();
  sphere->SetRadius(1);

  GameObject* capsuleGo = engine.CreateGameObject("Capsule");
  capsuleGo->GetTransform().SetEulerAngles({0, 0, 90});  // the Y axis lies along X
  auto* capsule = capsuleGo->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.5f);
  // The height includes both caps: lying along x the capsule reaches 1.5 m each way, with a
  // straight part of 2 m and 0.5 m of cap at each end.
  capsule->SetHeight(3);

  struct Case {
    const char* name;
    Collider* collider;
    Vector3 query, closest;
  };
  const Case cases[] = {
      {"box, outside on +x", box, {20, 0, 0}, {12, 0, 0}},
      {"box, outside at a corner", box, {0, 3, 3}, {10, 0.5f, 0.5f}},
      {"box, inside", box, {11, 0.1f, 0}, {11, 0.1f, 0}},
      {"sphere, above", sphere, {0, 10, 0}, {0, 6, 0}},
      {"sphere, inside", sphere, {0, 5.5f, 0}, {0, 5.5f, 0}},
      {"capsule, beside the middle", capsule, {0, 4, 0}, {0, 0.5f, 0}},
      {"capsule, past the cap", capsule, {5, 0, 0}, {1.5f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A query point inside the shape comes back unchanged instead of being pushed to the surface.
    EXPECT_LT(glm::distance(c.collider->ClosestPoint(c.query), c.closest), 1e-3f);
  }
  EXPECT_LT(glm::distance(box->GetBounds().center, Vector3(11, 0, 0)), 1e-4f);
  EXPECT_LT(glm::distance(box->GetBounds().extents, Vector3(1, 0.5f, 0.5f)), 1e-3f);
  EXPECT_LT(glm::distance(capsule->GetBounds().extents, Vector3(1.5f, 0.5f, 0.5f)), 1e-3f);
  EXPECT_EQ(box->Layer(), 0);
  EXPECT_EQ(box->Tag(), "Untagged");
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
}

TEST_F(CollidersTest, DisabledColliderLeavesTheWorldAndComesBack) {
  GameObject* go = StaticBox("Wall", {0, 0, 0}, {1, 1, 1});
  auto* box = go->GetComponent<BoxCollider>();
  box->SetEnabled(false);
  // The switch acts at once: no step runs between it and the ray.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
  box->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
  go->SetActive(false);
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
}

// A move two levels up reaches the collider at the next step, and again after
// its pose was worked out and cached in between.
TEST_F(CollidersTest, ColliderFollowsAMovedGrandparent) {
  // Two hierarchies are tested side by side. Leaf has no body above it, while Hand hangs below a
  // kinematic body and sits at z = 20, out of the way of the first.
  GameObject* root = engine.CreateGameObject("Root");
  GameObject* middle = engine.CreateGameObject("Middle");
  middle->GetTransform().SetParent(&root->GetTransform());
  GameObject* leaf = StaticBox("Leaf", {0, 0, 0}, {1, 1, 1});
  leaf->GetTransform().SetParent(&middle->GetTransform());
  GameObject* carrier = engine.CreateGameObject("Carrier");
  carrier->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* arm = engine.CreateGameObject("Arm");
  arm->GetTransform().SetParent(&carrier->GetTransform());
  GameObject* hand = StaticBox("Hand", {0, 0, 20}, {1, 1, 1});
  hand->GetTransform().SetParent(&arm->GetTransform());
  Run(kStep);
  // The second pass goes to the opposite side, so its checks at -x look exactly where the collider
  // stood in the first pass and catch a stale pose.
  for (float x : {10.0f, -10.0f}) {
    SCOPED_TRACE(x);
    root->GetTransform().SetPosition({x, 0, 0});
    // Only the arm moves, not the body above it, so the collider's place relative to its body has
    // to be worked out again.
    arm->GetTransform().SetLocalPosition({x, 0, 0});
    Run(kStep);
    EXPECT_TRUE(Physics::Raycast({x, 5, 0}, {0, -1, 0}));
    EXPECT_FALSE(Physics::Raycast({-x, 5, 0}, {0, -1, 0}));
    EXPECT_TRUE(Physics::Raycast({x, 5, 20}, {0, -1, 0}));
    EXPECT_FALSE(Physics::Raycast({-x, 5, 20}, {0, -1, 0}));
    Run(kStep);  // unmoved: stays where it is
    EXPECT_TRUE(Physics::Raycast({x, 5, 0}, {0, -1, 0}));
    EXPECT_TRUE(Physics::Raycast({x, 5, 20}, {0, -1, 0}));
  }
}

TEST_F(CollidersTest, BodyAdoptsCollidersAndReleasesThemWhenRemoved) {
  GameObject* go = StaticBox("Crate", {0, 3, 0}, {1, 1, 1});
  GameObject* sensorGo = engine.CreateGameObject("Sensor", &go->GetTransform());
  auto* sensor = sensorGo->AddComponent<SphereCollider>();
  sensor->SetTrigger(true);
  // The body is added last, so it has to pick up colliders that already exist, on its own object
  // and on the child.
  auto* rb = go->AddComponent<Rigidbody>();
  auto* box = go->GetComponent<BoxCollider>();
  EXPECT_EQ(box->AttachedRigidbody(), rb);
  EXPECT_EQ(sensor->AttachedRigidbody(), rb);
  Run(0.5f);
  // The trigger rides along with the falling body.
  EXPECT_LT(glm::distance(sensor->GetBounds().center, go->GetTransform().Position()), 1e-4f);
  EXPECT_LT(go->GetTransform().Position().y, 2.5f);
  engine.Destroy(rb);
  // The step lets the destruction take effect before the colliders are examined.
  engine.Step(kStep);
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  EXPECT_TRUE(box->InWorld());
  float y = go->GetTransform().Position().y;
  Run(0.2f);
  // Exact equality is meant: without a body nothing may move the object, not even slightly.
  EXPECT_EQ(go->GetTransform().Position().y, y);
}

}  // namespace
}  // namespace Platform::Testing
