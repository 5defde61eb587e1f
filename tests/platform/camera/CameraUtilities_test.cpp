/*
 * Checks how a Camera converts between world points, viewport fractions and screen pixels, and
 * where its aspect ratio comes from. Each test builds its own Engine and hangs a Camera on a game
 * object, so screen size and transforms start afresh. Points are sent through the conversions in
 * both directions and compared with plain vector geometry taken from the camera's transform. The
 * last test asks a camera before and after a change and compares it with an identical twin that is
 * asked only afterwards.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Render.h"

namespace Platform {
namespace {

TEST(CameraUtilities, WorldToScreenAndBackRoundTrips) {
  Engine engine;
  Camera* cam = engine.CreateGameObject("cam")->AddComponent<Camera>();
  cam->GetTransform().SetPosition({1, 2, -3});
  cam->GetTransform().SetEulerAngles({15, 30, 0});
  cam->fieldOfView = 50;
  // No screen size has been set, so this pins the default screen of 540 by 960. The centre pixel
  // (270, 480) and the comparisons with 480 and 270 further down rely on it.
  EXPECT_FLOAT_EQ(cam->Aspect(), 540.0f / 960.0f);

  for (const Vector3& w : {Vector3{1, 2, 10}, Vector3{4, -1, 6}, Vector3{-2, 3, 20}, Vector3{10, 5, 40}}) {
    Vector3 screen = cam->WorldToScreenPoint(w);
    // The inverse works because screen.z carries the depth; the two pixel coordinates alone would
    // only name a ray.
    Vector3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::length(back - w), 0, 1e-3) << w.x;
    // The ray through that pixel passes through the point.
    Camera::Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    Vector3 toPoint = w - ray.origin;
    // For a unit ray direction the length of this cross product is the sine of the angle between
    // the two vectors, so a value near zero means they are parallel.
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(toPoint), ray.direction)), 0, 1e-4) << w.x;
    // Opposite vectors have a zero cross product too, so the sign of the dot product rules out a
    // ray that points away from the point.
    EXPECT_GT(glm::dot(toPoint, ray.direction), 0);
    // z is the depth along the view direction.
    EXPECT_NEAR(screen.z, glm::dot(w - cam->GetTransform().Position(), cam->GetTransform().Forward()), 1e-3);
  }

  // Straight ahead is the centre; the ray starts on the near plane.
  Vector3 ahead = cam->GetTransform().Position() + cam->GetTransform().Forward() * 7.0f;
  Vector3 vp = cam->WorldToViewportPoint(ahead);
  EXPECT_NEAR(vp.x, 0.5f, 1e-5);
  EXPECT_NEAR(vp.y, 0.5f, 1e-5);
  Camera::Ray centre = cam->ScreenPointToRay({270, 480});
  // The dot product with Forward measures how far in front of the camera the ray starts. A ray
  // that began at the camera's own position would give 0 instead of nearClip.
  EXPECT_NEAR(glm::dot(centre.origin - cam->GetTransform().Position(), cam->GetTransform().Forward()), cam->nearClip,
              1e-3);

  // Up on screen is up in the world; pixels have their origin bottom-left.
  Vector3 above = cam->WorldToScreenPoint(ahead + cam->GetTransform().Up());
  // The point straight ahead lands on row 480, so a point one unit further up must land on a
  // larger y; with a top-left origin it would be smaller.
  EXPECT_GT(above.y, 480);
  Vector3 right = cam->WorldToScreenPoint(ahead + cam->GetTransform().Right());
  EXPECT_GT(right.x, 270);

  // The projection clips at the far plane.
  cam->farClip = 50;
  CameraState state = cam->State();
  // The matrices act on column vectors, so the view is applied first and the projection second.
  // The point lies 50 units ahead, exactly at farClip, and dividing z by w must then give 1, the
  // far end of the depth range.
  Vector4 clip = state.projection * state.view * Vector4(cam->GetTransform().Position() + cam->GetTransform().Forward() * 50.0f, 1);
  EXPECT_NEAR(clip.z / clip.w, 1, 1e-4);
}

TEST(CameraUtilities, AspectFollowsTheScreen) {
  Engine engine;
  Camera* cam = engine.CreateGameObject("cam")->AddComponent<Camera>();
  engine.GetInput().SetScreenSize(1920, 1080);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1920.0f / 1080.0f);
  engine.GetInput().SetScreenSize(0, 0);
  // Dividing 0 by 0 would give NaN, which would spread into the projection. Only a finite answer
  // is required here, not a particular one.
  EXPECT_TRUE(std::isfinite(cam->Aspect()));
}

TEST(CameraUtilities, ACameraDrawingIntoATextureUsesTheTexturesShape) {
  Engine engine;
  Camera* cam = engine.CreateGameObject("cam")->AddComponent<Camera>();
  cam->targetWidth = 256;
  cam->targetHeight = 64;
  // A target size that is set wins over the screen: 256 / 64 = 4, where the default screen would
  // give 0.5625.
  EXPECT_FLOAT_EQ(cam->Aspect(), 4.0f);
  // The texture's corner pixel maps to the corner of the view and back.
  const Vector3 corner = cam->ScreenToWorldPoint({256, 64, 10});
  const Vector3 vp = cam->WorldToViewportPoint(corner);
  EXPECT_NEAR(vp.x, 1.0f, 1e-4);
  EXPECT_NEAR(vp.y, 1.0f, 1e-4);
  const Vector3 px = cam->WorldToScreenPoint(corner);
  EXPECT_NEAR(px.x, 256.0f, 1e-2);
  EXPECT_NEAR(px.y, 64.0f, 1e-2);
  cam->targetWidth = cam->targetHeight = 0;
  EXPECT_FLOAT_EQ(cam->Aspect(), 540.0f / 960.0f) << "back to the screen";
}

// A camera asked many times a frame answers from what it worked out last; every
// change between two questions must still show in the next answer.
TEST(CameraUtilities, AnswersFollowEveryChangeBetweenTwoQuestions) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below can't capture anything and must reach what
    // they change through their parameters.
    void (*change)(Engine&, Transform& rig, Camera& cam);
  };
  const Case cases[] = {
      {"own position", [](Engine&, Transform&, Camera& c) { c.GetTransform().SetLocalPosition({0, 1, -9}); }},
      {"own rotation", [](Engine&, Transform&, Camera& c) { c.GetTransform().SetLocalEulerAngles({20, -15, 0}); }},
      {"the rig above", [](Engine&, Transform& rig, Camera&) { rig.SetPosition({3, 4, 5}); }},
      {"the rig's turn", [](Engine&, Transform& rig, Camera&) { rig.Rotate({0, 40, 0}); }},
      {"field of view", [](Engine&, Transform&, Camera& c) { c.fieldOfView = 35; }},
      {"near clip", [](Engine&, Transform&, Camera& c) { c.nearClip = 1.5f; }},
      {"far clip", [](Engine&, Transform&, Camera& c) { c.farClip = 60; }},
      {"screen size", [](Engine& e, Transform&, Camera&) { e.GetInput().SetScreenSize(1080, 1080); }},
      {"target texture", [](Engine&, Transform&, Camera& c) { c.targetWidth = 128, c.targetHeight = 32; }},
  };
  const Vector3 point{2, 3, 12};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new engine for each case keeps one change, such as the screen size, from leaking into the
    // next.
    Engine engine;
    // Builds a rig at (1, 0, 0) with the camera as its child at local (0, 2, -4), so the camera
    // stands at world (1, 2, -4). Moving or turning the rig therefore changes the view without
    // touching the camera's own transform.
    auto make = [&] {
      GameObject* rig = engine.CreateGameObject("rig");
      rig->GetTransform().SetPosition({1, 0, 0});
      GameObject* go = engine.CreateGameObject("cam", &rig->GetTransform());
      go->GetTransform().SetLocalPosition({0, 2, -4});
      return go->AddComponent<Camera>();
    };
    Camera* cam = make();
    Camera* twin = make();  // asked only after the change
    // These questions give the camera answers to remember before anything changes. Without them
    // cam would be as fresh as twin and a stale answer could not show.
    const CameraState before = cam->State();
    const Vector3 screenBefore = cam->WorldToScreenPoint(point);
    const Camera::Ray rayBefore = cam->ScreenPointToRay({100, 200});
    const Vector3 worldBefore = cam->ScreenToWorldPoint({100, 200, 10});
    for (Camera* c : {cam, twin}) k.change(engine, *c->GetTransform().Parent(), *c);

    const CameraState after = cam->State(), fresh = twin->State();
    // Proves that the change had an effect at all. The product covers both matrices, since near
    // clip alters only the projection and a move alters only the view.
    EXPECT_NE(before.projection * before.view, after.projection * after.view);
    // Exact equality is fair here, because both cameras have equal settings and equal parents and
    // so go through the same arithmetic.
    EXPECT_EQ(after.view, fresh.view);
    EXPECT_EQ(after.projection, fresh.projection);
    EXPECT_EQ(after.position, fresh.position);
    const Vector3 screenAfter = cam->WorldToScreenPoint(point);
    EXPECT_EQ(screenAfter, twin->WorldToScreenPoint(point));
    const Camera::Ray ray = cam->ScreenPointToRay({100, 200}), freshRay = twin->ScreenPointToRay({100, 200});
    EXPECT_EQ(ray.origin, freshRay.origin);
    EXPECT_EQ(ray.direction, freshRay.direction);
    EXPECT_EQ(cam->ScreenToWorldPoint({100, 200, 10}), twin->ScreenToWorldPoint({100, 200, 10}));
    // A change need not alter every answer, so one difference is enough. Near clip, for example,
    // moves the ray's origin but not the pixel a point falls on.
    EXPECT_TRUE(screenAfter != screenBefore || ray.origin != rayBefore.origin ||
                cam->ScreenToWorldPoint({100, 200, 10}) != worldBefore);
  }
}

}  // namespace
}  // namespace Platform
