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
  EXPECT_FLOAT_EQ(cam->Aspect(), 540.0f / 960.0f);

  for (const Vector3& w : {Vector3{1, 2, 10}, Vector3{4, -1, 6}, Vector3{-2, 3, 20}, Vector3{10, 5, 40}}) {
    Vector3 screen = cam->WorldToScreenPoint(w);
    Vector3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::length(back - w), 0, 1e-3) << w.x;
    // The ray through that pixel passes through the point.
    Camera::Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    Vector3 toPoint = w - ray.origin;
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(toPoint), ray.direction)), 0, 1e-4) << w.x;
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
  EXPECT_NEAR(glm::dot(centre.origin - cam->GetTransform().Position(), cam->GetTransform().Forward()), cam->nearClip,
              1e-3);

  // Up on screen is up in the world; pixels have their origin bottom-left.
  Vector3 above = cam->WorldToScreenPoint(ahead + cam->GetTransform().Up());
  EXPECT_GT(above.y, 480);
  Vector3 right = cam->WorldToScreenPoint(ahead + cam->GetTransform().Right());
  EXPECT_GT(right.x, 270);

  // The projection clips at the far plane.
  cam->farClip = 50;
  CameraState state = cam->State();
  Vector4 clip = state.projection * state.view * Vector4(cam->GetTransform().Position() + cam->GetTransform().Forward() * 50.0f, 1);
  EXPECT_NEAR(clip.z / clip.w, 1, 1e-4);
}

TEST(CameraUtilities, AspectFollowsTheScreen) {
  Engine engine;
  Camera* cam = engine.CreateGameObject("cam")->AddComponent<Camera>();
  engine.GetInput().SetScreenSize(1920, 1080);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1920.0f / 1080.0f);
  engine.GetInput().SetScreenSize(0, 0);
  EXPECT_TRUE(std::isfinite(cam->Aspect()));
}

TEST(CameraUtilities, ACameraDrawingIntoATextureUsesTheTexturesShape) {
  Engine engine;
  Camera* cam = engine.CreateGameObject("cam")->AddComponent<Camera>();
  cam->targetWidth = 256;
  cam->targetHeight = 64;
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

}  // namespace
}  // namespace Platform
