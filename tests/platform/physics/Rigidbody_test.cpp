/*
 * Checks how bodies move under gravity, pushes, constraints and contacts, and how they follow
 * objects moved by hand. Most tests build a scene, step it for a fixed time and compare positions
 * or velocities with values worked out from the sizes and speeds used. Tests that compare exact
 * speeds turn gravity off first, so that only the push under test acts. Dynamic bodies write their
 * movement to the transform, whereas kinematic ones take theirs from it.
 */
#include "platform/physics/Rigidbody.h"

#include "PhysicsFixture.h"

namespace Platform::Testing {
namespace {

using RigidbodyTest = PhysicsFixture;

struct RestCase {
  const char* name;
  int shape;  // 0 box, 1 sphere, 2 capsule
  float expectedY;
};

TEST_F(RigidbodyTest, DroppedBodiesComeToRestOnTheFloorAtTheirHalfHeight) {
  Floor();
  // The floor's top is at y = 0, so a resting centre sits at half the shape's height. The box and
  // capsule rows rely on the colliders' default sizes, 1 m wide and 2 m tall, as no size is set
  // below.
  const RestCase cases[] = {{"box 1m", 0, 0.5f}, {"sphere r 0.3", 1, 0.3f}, {"capsule h 2", 2, 1.0f}};
  std::vector<Rigidbody*> bodies;
  float x = -6;
  for (const RestCase& c : cases) {
    GameObject* go = engine.CreateGameObject(c.name);
    go->GetTransform().SetPosition({x, 3, 0});
    // Keeps the bodies 6 m apart so that they cannot touch while falling or settling.
    x += 6;
    if (c.shape == 0) go->AddComponent<BoxCollider>();
    if (c.shape == 1) go->AddComponent<SphereCollider>()->SetRadius(0.3f);
    if (c.shape == 2) go->AddComponent<CapsuleCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    if (c.shape == 2) rb->SetConstraints(kFreezeRotation);  // stays upright
    bodies.push_back(rb);
  }
  Run(5);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_NEAR(bodies[i]->GetTransform().Position().y, cases[i].expectedY, 0.02f);
    EXPECT_LT(glm::length(bodies[i]->Velocity()), 0.05f);
    EXPECT_TRUE(bodies[i]->IsSleeping());
  }
}

TEST_F(RigidbodyTest, ForceModesScaleWithMassAsDocumented) {
  Physics::SetGravity(Vec3::Zero);
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one 20 ms step, 2 kg body, push of 10
  };
  // Force and acceleration act over the step, giving 10 / 2 * 0.02 = 0.1 and 10 * 0.02 = 0.2 m/s.
  // Impulse and velocity change act in full at once, giving 5 and 10. Only force and impulse are
  // divided by the mass.
  const Case cases[] = {{ForceMode::Force, 10.0f / 2 * kStep},
                        {ForceMode::Acceleration, 10.0f * kStep},
                        {ForceMode::Impulse, 10.0f / 2},
                        {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    Rigidbody* rb = DynamicBox("Body", {0, 0, 0}, {1, 1, 1});
    rb->SetMass(2);
    rb->AddForce({10, 0, 0}, c.mode);
    engine.Step(kStep);
    EXPECT_NEAR(rb->Velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    // The next body is created at the same place, so this one has to be gone before the engine
    // steps again or the two would push each other apart.
    engine.DestroyImmediate(&rb->GetGameObject());
  }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsObjectAndIgnoresForces) {
  Rigidbody* rb = DynamicBox("Lift", {0, 0, 0}, {1, 1, 1});
  rb->SetKinematic(true);
  rb->AddForce({0, 1000, 0}, ForceMode::Impulse);
  rb->GetTransform().SetPosition({2, 3, 4});
  Run(0.5f);
  // Compared exactly, since the simulation must not write anything back to a kinematic object's
  // transform.
  EXPECT_EQ(rb->GetTransform().Position(), Vector3(2, 3, 4));
  EXPECT_NEAR(glm::distance(rb->Position(), Vector3(2, 3, 4)), 0, 1e-5f);
}

TEST_F(RigidbodyTest, ConstraintsAndGravitySwitch) {
  Rigidbody* floating = DynamicBox("Floating", {0, 5, 0}, {1, 1, 1});
  floating->SetUseGravity(false);
  Rigidbody* rail = DynamicBox("Rail", {5, 5, 0}, {1, 1, 1});
  rail->SetUseGravity(false);
  rail->SetConstraints(kFreezePositionY | kFreezeRotation);
  // The upward part must be cancelled by the frozen Y axis, while the 1 m/s along X carries the
  // body from x = 5 to 6 in one second.
  rail->SetVelocity({1, 1, 0});
  Run(1);
  EXPECT_NEAR(floating->GetTransform().Position().y, 5, 1e-4f);
  EXPECT_NEAR(rail->GetTransform().Position().y, 5, 1e-4f);
  EXPECT_NEAR(rail->GetTransform().Position().x, 6, 0.05f);
}

TEST_F(RigidbodyTest, ExplosionPushesNearBodiesHarderAndNoneOutsideTheRadius) {
  Physics::SetGravity(Vec3::Zero);
  // Unit boxes whose near faces sit 1, 3 and 6 m from the blast.
  Rigidbody* near = DynamicBox("Near", {1.5f, 0, 0}, {1, 1, 1});
  Rigidbody* far = DynamicBox("Far", {3.5f, 0, 0}, {1, 1, 1});
  Rigidbody* outside = DynamicBox("Outside", {6.5f, 0, 0}, {1, 1, 1});
  // A velocity change leaves the mass out, so the expected speeds depend on distance alone.
  for (Rigidbody* rb : {near, far, outside}) rb->AddExplosionForce(10, Vec3::Zero, 5, 0, ForceMode::VelocityChange);
  engine.Step(kStep);
  // Linear falloff from the closest surface point: 10 * (1 - d / 5).
  EXPECT_NEAR(near->Velocity().x, 8, 0.05f);
  // For d = 3 this gives 10 * (1 - 0.6) = 4, and for the near box at d = 1 it gives 8.
  EXPECT_NEAR(far->Velocity().x, 4, 0.05f);
  // At 6 m the box is beyond the radius of 5, so its velocity must be exactly zero and not merely
  // small.
  EXPECT_EQ(outside->Velocity(), Vec3::Zero);
  EXPECT_NEAR(near->Velocity().y, 0, 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionUpwardsModifierLiftsFromALoweredOrigin) {
  Physics::SetGravity(Vec3::Zero);
  Rigidbody* rb = DynamicBox("Crate", {2.5f, 0, 0}, {1, 1, 1});
  rb->SetConstraints(kFreezeRotation);
  rb->AddExplosionForce(10, Vec3::Zero, 0, 2, ForceMode::VelocityChange);
  engine.Step(kStep);
  // Closest point (2, 0, 0) seen from (0, -2, 0): 45 degrees up, full force (radius 0).
  Vector3 v = rb->Velocity();
  // The direction (2, 2, 0) has equal parts, so a speed of 10 splits into 7.07 along each axis.
  EXPECT_NEAR(v.x, 10 / std::sqrt(2.0f), 0.05f);
  EXPECT_NEAR(v.y, 10 / std::sqrt(2.0f), 0.05f);
}

TEST_F(RigidbodyTest, HandMovedDynamicBodyTeleports) {
  Floor();
  Rigidbody* rb = DynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Run(0.5f);
  rb->GetTransform().SetPosition({5, 4, 0});
  // Pushes the new position to the body without a step, so neither gravity nor contacts can alter
  // it before the checks.
  Physics::SyncTransforms();
  EXPECT_NEAR(glm::distance(rb->Position(), Vector3(5, 4, 0)), 0, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.GetRigidbody(), rb);
  EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheBodyAndShiftItsCentreOfMass) {
  Physics::SetGravity(Vec3::Zero);
  GameObject* root = engine.CreateGameObject("Dumbbell");
  auto* rb = root->AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject* end = engine.CreateGameObject("End", &root->GetTransform());
    // The spheres land at x = 1 and x = 3. Being equal, they put the centre of mass midway at x =
    // 2, away from the body's own origin.
    end->GetTransform().SetLocalPosition({x + 2, 0, 0});
    end->AddComponent<SphereCollider>()->SetRadius(0.25f);
  }
  EXPECT_EQ(rb->AttachedColliders().size(), 2u);
  EXPECT_NEAR(glm::distance(rb->WorldCenterOfMass(), Vector3(2, 0, 0)), 0, 1e-4f);
  rb->SetVelocity({0, 1, 0});
  Run(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit));
  // After 1 s at 1 m/s the right sphere's centre is at y = 1, and its top at 1.25.
  EXPECT_NEAR(hit.point.y, 1.25f, 0.02f);
  EXPECT_EQ(hit.GetRigidbody(), rb);
}

TEST_F(RigidbodyTest, RemovingTheSupportWakesASleepingBody) {
  GameObject* shelf = StaticBox("Shelf", {0, 1, 0}, {2, 0.2f, 2});
  // The shelf's top is at 1 + 0.1 = 1.1, so the crate starts in contact, at 1.1 + 0.5. Nothing
  // lies below the shelf, which lets the crate fall past y = 0 once it is gone.
  Rigidbody* crate = DynamicBox("Crate", {0, 1.6f, 0}, {1, 1, 1});
  Run(4);
  ASSERT_TRUE(crate->IsSleeping());
  engine.Destroy(shelf);
  Run(1);
  EXPECT_FALSE(crate->IsSleeping());
  EXPECT_LT(crate->GetTransform().Position().y, 0);
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  Physics::SetGravity(Vec3::Zero);
  StaticBox("Wall", {0, 0, 5}, {4, 4, 0.1f});
  // At 4 m per step this sphere is at z = 4 and then at z = 8. It never overlaps the wall, which
  // spans 4.95 to 5.05, at the end of a step.
  Rigidbody* discrete = DynamicSphere("Discrete", {-1, 0, 0}, 0.1f);
  Rigidbody* continuous = DynamicSphere("Continuous", {1, 0, 0}, 0.1f);
  continuous->SetCollisionDetection(CollisionDetectionMode::ContinuousDynamic);
  for (Rigidbody* rb : {discrete, continuous}) rb->SetVelocity({0, 0, 200});  // 4 m per step
  Run(0.1f);
  EXPECT_GT(discrete->GetTransform().Position().z, 6);  // tunnelled through
  EXPECT_LT(continuous->GetTransform().Position().z, 5);
}

TEST_F(RigidbodyTest, KinematicPlatformCarriesAndPushesDynamicBodies) {
  Floor();
  Rigidbody* pusher = DynamicBox("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
  pusher->SetKinematic(true);
  Rigidbody* crate = DynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Run(0.2f);
  for (int i = 0; i < 100; ++i) {
    // After 100 steps the pusher has gone 5 m, from x = -3 to 2. It closes the 2 m gap to the
    // crate in the first 40 steps and pushes for the rest.
    pusher->GetTransform().Translate({0.05f, 0, 0}, true);  // 2.5 m/s
    engine.Step(kStep);
  }
  EXPECT_GT(crate->GetTransform().Position().x, 2.5f - 0.05f);
  // Two half widths of 0.5 keep the centres 1 m apart; the 5 cm allow for slight overlap at the
  // contact.
  EXPECT_GT(crate->GetTransform().Position().x, pusher->GetTransform().Position().x + 0.95f);
}

// A prop placed while kinematic and made dynamic a frame later (a vase woken
// by a shot) stays where it was placed. Bullet gives a kinematic body the speed
// of its last move, so the jump from where the body was made to its place read
// as 2 km/s and carried over; whether a physics step fell between the move and
// the switch depends on the frame times, so the runs step frames of 1/60 s over
// 20 ms steps, each from another point of the step.
TEST_F(RigidbodyTest, KinematicBodyPlacedThenMadeDynamicStartsAtRest) {
  Physics::SetGravity(Vec3::Zero);
  constexpr float kFrame = 1.0f / 60.0f;
  const Vector3 placed{40, 3.5f, 0};
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE(run);
    Rigidbody* prop = DynamicBox("Prop", {0, 0, 0}, {1, 1, 1});
    prop->SetKinematic(true);
    for (int i = 0; i < run; ++i) engine.Step(kFrame);
    prop->GetTransform().SetPosition(placed);
    engine.Step(kFrame);
    prop->SetKinematic(false);
    // Three frames last 50 ms, so at least two 20 ms steps follow the switch and a speed left over
    // from the jump would show as movement.
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_LT(glm::distance(prop->GetTransform().Position(), placed), 1e-3f);
    EXPECT_LT(glm::length(prop->Velocity()), 1e-3f);
    EXPECT_LT(glm::length(prop->AngularVelocity()), 1e-3f);
    // The engine is shared by the runs, so the old prop is removed before the next one is made.
    engine.DestroyImmediate(&prop->GetGameObject());
  }
}

}  // namespace
}  // namespace Platform::Testing
