/*
 * Checks how a CameraBrain drives the real camera from virtual cameras. On each ManualUpdate the
 * brain picks the live virtual camera with the highest priority, and blends or cuts the real
 * camera to the pose that camera's body and aim produce. The first tests cover choosing and
 * blending, the later ones the follow and dolly bodies and the composer aim. Nothing moves between
 * ManualUpdate calls, so each test changes the scene, updates, then reads the camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/CameraBrain.h"
#include "platform/engine/Engine.h"
#include "platform/render/Render.h"

namespace Platform {
namespace {

// Compares by distance, so one tolerance covers all three axes together. A tolerance of 0 demands
// an unchanged position.
void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
  EXPECT_NEAR(glm::length(a - b), 0, tol) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                          << b.y << ", " << b.z << ")";
}

// Gives each test a fresh engine with one real camera and its brain. The engine owns both
// components; the raw pointers stay valid as long as the fixture does not destroy the camera
// object.
class CameraRigTest : public ::testing::Test {
 protected:
  Engine engine;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;

  void SetUp() override {
    GameObject* go = engine.CreateGameObject("Main Camera");
    camera = go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
    // With a linear blend of one second, the blend weight equals the seconds passed since it
    // began, which makes the expected positions easy to work out. The empty last field leaves the
    // ease in charge.
    brain->defaultBlend = {1, Ease::Linear, {}};
  }
  // The order of calls matters to a test: among equal priorities the camera made last wins.
  VirtualCamera* Vcam(const char* name, const Vector3& position, int priority) {
    GameObject* go = engine.CreateGameObject(name);
    go->GetTransform().SetPosition(position);
    auto* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    return v;
  }
  // Reads the real camera, not a virtual one, so it shows what the brain wrote.
  Vector3 CameraPosition() const { return camera->GetTransform().Position(); }
};

TEST_F(CameraRigTest, BrainBlendsBetweenTwoCamerasAndFollowsPriority) {
  VirtualCamera* a = Vcam("a", {0, 0, 0}, 10);
  VirtualCamera* b = Vcam("b", {10, 0, 0}, 5);
  a->fieldOfView = 40;
  b->fieldOfView = 80;
  // The first camera has nothing to blend from, so the brain cuts to it even though the default
  // blend lasts a second.
  brain->ManualUpdate(0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  ExpectNear(CameraPosition(), {0, 0, 0}, 1e-5f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

  b->priority = 20;
  // The update that notices the new priority also advances the blend by its own time step. A
  // weight of 0.25 gives x = 2.5 and a field of view of 40 + 0.25 * 40 = 50.
  brain->ManualUpdate(0.25f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_TRUE(brain->IsBlending());
  ExpectNear(CameraPosition(), {2.5f, 0, 0}, 1e-4f);
  EXPECT_NEAR(camera->fieldOfView, 50, 1e-4);
  brain->ManualUpdate(0.5f);
  ExpectNear(CameraPosition(), {7.5f, 0, 0}, 1e-4f);
  brain->ManualUpdate(0.25f);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(CameraPosition(), {10, 0, 0}, 1e-5f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80);

  // The live camera moves during a blend: the blend follows it.
  b->SetEnabled(false);
  // Disabling b starts a new blend back to a, which stands half done after this step.
  brain->ManualUpdate(0.5f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  a->GetTransform().SetPosition({0, 4, 0});
  brain->ManualUpdate(0.25f);
  // The weight is now 0.75. From b at (10, 0, 0) to a's new place (0, 4, 0) that gives x = 10 *
  // 0.25 = 2.5 and y = 4 * 0.75 = 3.
  ExpectNear(CameraPosition(), {2.5f, 3, 0}, 1e-4f);
}

TEST_F(CameraRigTest, InterruptedBlendStartsFromWhereTheCameraIsAndCurvesReplaceEases) {
  VirtualCamera* a = Vcam("a", {0, 0, 0}, 10);
  VirtualCamera* b = Vcam("b", {10, 0, 0}, 5);
  VirtualCamera* c = Vcam("c", {0, 0, 10}, 1);
  // An update of zero seconds makes a the live camera without using up any blend time.
  brain->ManualUpdate(0);
  b->priority = 20;
  brain->ManualUpdate(0.5f);
  ExpectNear(CameraPosition(), {5, 0, 0}, 1e-4f);
  c->priority = 30;
  // Set before the update that starts the blend to c. The curve takes the place of the linear
  // ease: 0.5 s of 2 s is t = 0.25, which it maps to 0, where the ease would already have moved a
  // quarter of the way.
  brain->defaultBlend = {2, Ease::Linear, [](float t) { return t < 0.5f ? 0.0f : 1.0f; }};
  brain->ManualUpdate(0.5f);
  {
    SCOPED_TRACE("the curve holds the start for the first half");
    ExpectNear(CameraPosition(), {5, 0, 0}, 1e-4f);
  }
  // 1.1 s of 2 s is t = 0.55, which the curve maps to 1, so the camera is at c before the blend
  // time has run out.
  brain->ManualUpdate(0.6f);
  ExpectNear(CameraPosition(), {0, 0, 10}, 1e-4f);
  (void)a;
}

TEST_F(CameraRigTest, TiesGoToTheLastCameraMadeLiveAndZeroBlendTimeCuts) {
  VirtualCamera* a = Vcam("a", {1, 0, 0}, 10);
  VirtualCamera* b = Vcam("b", {2, 0, 0}, 10);
  brain->defaultBlend.time = 0;
  brain->ManualUpdate(0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  // Switching the object off and on makes a the latest camera to go live, so it now wins the tie
  // with b.
  a->GetGameObject().SetActive(false);
  a->GetGameObject().SetActive(true);
  brain->ManualUpdate(0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(CameraPosition(), {1, 0, 0}, 1e-6f);
}

TEST_F(CameraRigTest, NoLiveCameraKeepsThePoseAndTheBrainOnlyMovesWhenCalled) {
  camera->GetTransform().SetPosition({3, 3, 3});
  camera->fieldOfView = 55;
  brain->ManualUpdate(0.1f);
  ExpectNear(CameraPosition(), {3, 3, 3}, 0);
  EXPECT_EQ(camera->fieldOfView, 55);

  VirtualCamera* a = Vcam("a", {1, 0, 0}, 10);
  engine.Step(0.1f);
  {
    SCOPED_TRACE("no update without ManualUpdate");
    ExpectNear(CameraPosition(), {3, 3, 3}, 0);
  }
  brain->ManualUpdate(0.1f);
  {
    SCOPED_TRACE("a camera after none cuts in");
    ExpectNear(CameraPosition(), {1, 0, 0}, 0);
  }
  // With its only virtual camera gone the brain reports null and leaves the camera at the last
  // pose, instead of returning it to where it began.
  engine.Destroy(&a->GetGameObject());
  engine.Step(0.1f);
  brain->ManualUpdate(0.1f);
  ExpectNear(CameraPosition(), {1, 0, 0}, 0);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
}

TEST_F(CameraRigTest, FollowBodyKeepsItsOffset) {
  GameObject* target = engine.CreateGameObject("target");
  VirtualCamera* v = Vcam("follow", {0, 0, 0}, 10);
  v->SetFollow(&target->GetTransform());
  auto* body = v->SetBody<FollowBody>();
  // In world space the offset is simply added: (4, 0, 4) + (0, 2, -5) = (4, 2, -1).
  body->offset = {0, 2, -5};
  target->GetTransform().SetPosition({4, 0, 4});
  brain->ManualUpdate(0.1f);
  ExpectNear(CameraPosition(), {4, 2, -1}, 1e-5f);
  body->offsetInTargetSpace = true;
  // A yaw of 90 degrees turns the offset (0, 2, -5) into (-5, 2, 0), and added to the target that
  // gives (-1, 2, 4).
  target->GetTransform().SetEulerAngles({0, 90, 0});
  brain->ManualUpdate(0.1f);
  ExpectNear(CameraPosition(), {-1, 2, 4}, 1e-4f);
}

TEST_F(CameraRigTest, DollyOnAStraightAndACurvedPath) {
  auto* straight = engine.CreateGameObject("rail")->AddComponent<SmoothPath>();
  // The uneven spacing, 5 and then 15, tells the units apart. Path unit 1 is the second waypoint
  // at z = 5, while normalized 0.25 is a quarter of the length of 20, which is also z = 5.
  straight->SetWaypoints({{{0, 0, 0}, 0}, {{0, 0, 5}, 0}, {{0, 0, 20}, 0}});
  VirtualCamera* v = Vcam("dolly", {0, 0, 0}, 10);
  auto* dolly = v->SetBody<TrackedDollyBody>();
  dolly->SetPath(straight);
  dolly->pathOffset = {1, 2, 0};
  struct Case {
    PathPositionUnits units;
    float position;
    Vector3 expected;
  };
  for (const Case& c : {Case{PathPositionUnits::PathUnits, 1, {1, 2, 5}},
                        Case{PathPositionUnits::Distance, 12, {1, 2, 12}},
                        Case{PathPositionUnits::Normalized, 0.25f, {1, 2, 5}},
                        Case{PathPositionUnits::Normalized, 1.0f, {1, 2, 20}}}) {
    dolly->positionUnits = c.units;
    dolly->pathPosition = c.position;
    brain->ManualUpdate(0.1f);
    ExpectNear(CameraPosition(), c.expected, 0.02f);
  }

  // A curved path: half round a circle of radius 10, offset outwards.
  auto* curved = engine.CreateGameObject("arc")->AddComponent<SmoothPath>();
  std::vector<SmoothPath::Waypoint> pts;
  for (int i = 0; i < 12; ++i) {
    // Points lie 30 degrees apart, starting at (0, 0, 10) and heading towards +x. Index 3 is
    // therefore (10, 0, 0) and index 6 is (0, 0, -10).
    float a = 2 * 3.14159265f * static_cast<float>(i) / 12;
    pts.push_back({{10 * std::sin(a), 0, 10 * std::cos(a)}, 0});
  }
  curved->SetWaypoints(pts);
  // Closing the loop adds the stretch from the last point back to the first. Only then is
  // normalized 0.5 the point opposite the start.
  curved->SetLooped(true);
  dolly->SetPath(curved);
  dolly->pathOffset = {-1, 0, 0};  // the path turns right: left of it is outwards
  dolly->positionUnits = PathPositionUnits::Normalized;
  dolly->pathPosition = 0.5f;
  dolly->cameraUp = TrackedDollyBody::CameraUp::Path;
  brain->ManualUpdate(0.1f);
  ExpectNear(CameraPosition(), {0, 0, -11}, 0.05f);
  {
    SCOPED_TRACE("looks along the path");
    ExpectNear(camera->GetTransform().Forward(), {-1, 0, 0}, 0.01f);
  }

  dolly->positionUnits = PathPositionUnits::PathUnits;
  // Path unit 3 is the waypoint at (10, 0, 0), and the offset of one unit outwards gives x = 11.
  dolly->pathPosition = 3;
  brain->ManualUpdate(0.1f);
  ExpectNear(CameraPosition(), {11, 0, 0}, 1e-3f);

  // Auto-dolly: the nearest point to the follow target.
  GameObject* runner = engine.CreateGameObject("runner");
  runner->GetTransform().SetPosition({0, 0, 25});
  v->SetFollow(&runner->GetTransform());
  // Auto-dolly must override the pathPosition of 3 left from above, which would keep the camera at
  // x = 10 instead of z = 10.
  dolly->autoDolly = true;
  dolly->pathOffset = {0, 0, 0};
  brain->ManualUpdate(0.1f);
  ExpectNear(CameraPosition(), {0, 0, 10}, 0.01f);
}

TEST_F(CameraRigTest, ComposerKeepsTheTargetInsideTheDeadZone) {
  GameObject* target = engine.CreateGameObject("target");
  target->GetTransform().SetPosition({0, 0, -20});  // behind the camera at first
  VirtualCamera* v = Vcam("aim", {0, 0, 0}, 10);
  v->SetLookAt(&target->GetTransform());
  auto* composer = v->SetAim<ComposerAim>();
  composer->screenX = 0.6f;
  composer->screenY = 0.4f;
  composer->deadZoneWidth = 0.2f;
  composer->deadZoneHeight = 0.1f;
  // Without damping the aim reaches its goal within a single update, so the checks can follow
  // directly.
  composer->horizontalDamping = composer->verticalDamping = 0;
  const float aspect = camera->Aspect();
  auto screenOf = [&](const Vector3& world) {
    Vector2 s;
    EXPECT_TRUE(ComposerAim::ScreenPosition(v->State(), aspect, world, s));
    // The real camera agrees (its viewport y grows upwards).
    Vector3 vp = camera->WorldToViewportPoint(world);
    EXPECT_NEAR(vp.x, s.x, 1e-3);
    // Composer screen positions grow downwards, so y = 0.4 there is 0.6 in the viewport.
    EXPECT_NEAR(1 - vp.y, s.y, 1e-3);
    return s;
  };
  brain->ManualUpdate(0.1f);
  Vector2 s = screenOf(target->GetTransform().Position());
  EXPECT_NEAR(s.x, 0.6f, 1e-3) << "out of sight: turned to put it at the screen point";
  EXPECT_NEAR(s.y, 0.4f, 1e-3);

  // Small moves stay inside the dead zone without turning the camera.
  Quaternion before = camera->GetTransform().Rotation();
  target->GetTransform().SetPosition(target->GetTransform().Position() + camera->GetTransform().Right() * 0.5f +
                                     camera->GetTransform().Up() * 0.2f);
  brain->ManualUpdate(0.1f);
  // The absolute value is needed because a quaternion and its negative describe the same rotation.
  EXPECT_NEAR(glm::abs(glm::dot(before, camera->GetTransform().Rotation())), 1, 1e-6);

  // Big moves: the camera turns just enough to bring it back to the edge.
  for (const Vector3& p : {Vector3{15, 0, 20}, Vector3{-10, 8, 15}, Vector3{-30, -5, 5}, Vector3{3, 1, -20}}) {
    target->GetTransform().SetPosition(p);
    brain->ManualUpdate(0.1f);
    s = screenOf(p);
    // The dead zone is centred on the screen point: 0.6 plus or minus half of 0.2 across, and 0.4
    // plus or minus half of 0.1 down.
    EXPECT_GE(s.x, 0.5f - 1e-3f) << p.x;
    EXPECT_LE(s.x, 0.7f + 1e-3f) << p.x;
    EXPECT_GE(s.y, 0.35f - 1e-3f) << p.x;
    EXPECT_LE(s.y, 0.45f + 1e-3f) << p.x;
  }
  // No roll: the camera's right axis stays level.
  EXPECT_NEAR(camera->GetTransform().Right().y, 0, 1e-4);
}

TEST_F(CameraRigTest, DampedComposerStaysInsideTheSoftZone) {
  GameObject* target = engine.CreateGameObject("target");
  target->GetTransform().SetPosition({0, 0, 20});
  VirtualCamera* v = Vcam("aim", {0, 0, 0}, 10);
  v->SetLookAt(&target->GetTransform());
  auto* composer = v->SetAim<ComposerAim>();
  composer->deadZoneWidth = composer->deadZoneHeight = 0.1f;
  composer->softZoneWidth = composer->softZoneHeight = 0.5f;
  composer->horizontalDamping = composer->verticalDamping = 1;
  // Lets the aim settle on a target straight ahead, so that the jump in the loop is a sudden move
  // of about 63 degrees to the side.
  brain->ManualUpdate(0.1f);
  Vector2 s;
  float lastX = 0;
  for (int i = 0; i < 60; ++i) {
    target->GetTransform().SetPosition({40, 0, 20});
    brain->ManualUpdate(1.0f / 30.0f);
    ASSERT_TRUE(ComposerAim::ScreenPosition(v->State(), camera->Aspect(), {40, 0, 20}, s));
    // The soft zone reaches 0.25 either side of the centre, so 0.75 is its right edge. Damping may
    // not let the target past it, even on the first frame after the jump.
    EXPECT_LE(s.x, 0.75f + 1e-3f);
    // The first pass has no earlier position to compare with; lastX is still its initial 0.
    if (i > 0) {
      EXPECT_LE(s.x, lastX + 1e-4f) << "settles monotonically";
    }
    lastX = s.x;
  }
  // Damping stops at the dead zone's edge, 0.5 + 0.1 / 2 = 0.55, and does not go on to the centre.
  // The loop gives it 60 / 30 = 2 seconds to get there.
  EXPECT_NEAR(s.x, 0.55f, 0.01f) << "reaches the dead zone edge in time";
}

}  // namespace
}  // namespace Platform
