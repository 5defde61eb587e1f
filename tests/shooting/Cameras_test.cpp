#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "WeaponsFixture.h"
#include "platform/camera/CameraStages.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Input.h"
#include "platform/render/Render.h"
#include "shooting/camera/CameraLookAt.h"
#include "shooting/camera/CameraRig.h"
#include "shooting/camera/CameraScaler.h"
#include "shooting/weapons/WeaponData.h"

using namespace Game;

namespace {

class CameraTest : public WeaponsTest::WeaponsFixture {};

TEST_F(CameraTest, PortraitKeepsTheHorizontalAngleLandscapeTakesTheVerticalOne) {
  EXPECT_NEAR(CameraScaler::VerticalFieldOfView(60, 9.0f / 16.0f), 91.5f, 0.1f);
  Platform::GameObject* go = Make("Camera");
  auto* camera = go->AddComponent<Platform::Camera>();
  go->AddComponent<CameraScaler>();
  struct Case {
    int w, h;
    float fov;  // with the packed camera settings
  };
  const Configs::CameraConfig packed;
  const Case cases[] = {
      {540, 960, CameraScaler::VerticalFieldOfView(packed.CameraScaleDefault, 540.0f / 960.0f)},
      {960, 540, packed.CameraScaleLandscapeDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    engine->GetInput().SetScreenSize(c.w, c.h);
    Tick(2);
    EXPECT_NEAR(camera->fieldOfView, c.fov, 0.5f);
  }
}

TEST_F(CameraTest, ATargetHeadingRightIsPlacedRightOfCentre) {
  Platform::GameObject* cam = Make("Main");
  cam->SetTag("MainCamera");
  cam->AddComponent<Platform::Camera>();
  Platform::GameObject* target = Make("Target");
  target->GetTransform().SetPosition({0, 0, 10});
  target->GetTransform().SetRotation(Platform::LookRotation({1, 0, 0}));
  Platform::GameObject* vgo = Make("Virtual");
  auto* vcam = vgo->AddComponent<Platform::VirtualCamera>();
  vcam->SetLookAt(&target->GetTransform());
  auto* composer = vcam->SetAim<Platform::ComposerAim>();
  vgo->AddComponent<CameraLookAt>();
  Tick(10);
  EXPECT_NEAR(composer->screenX, 0.8f, 1e-3f);
  EXPECT_NEAR(composer->screenY, 0.5f, 1e-3f);
}

TEST_F(CameraTest, AKickMovesTheHolderAndNodsItThenBothComeBackToRest) {
  Platform::GameObject* rig = engine->Instantiate(Platform::Template{kCameraRigTemplate});
  ASSERT_TRUE(rig);
  Platform::Transform& holder = *rig->GetTransform().GetChild(0);
  ASSERT_TRUE(holder.GetGameObject().GetComponent<Platform::Animator>());
  Platform::Transform& camera = *holder.GetChild(0)->GetChild(0);
  ASSERT_TRUE(camera.GetGameObject().GetComponent<Platform::Camera>());
  auto* gun = Make("Gun")->AddComponent<WeaponData>();
  WeaponData::Stats s;
  s.shakeStrength = 0.2f;
  s.shakeDuration = 0.1f;
  s.shakeResetDuration = 0.1f;
  gun->SetStats(s);
  gun->SetCameraParent(&holder);
  gun->ShootEffects();
  float lowest = 0, farthest = 0, nod = 0;
  for (int i = 0; i < 20; ++i) {
    Tick();
    lowest = std::min(lowest, holder.LocalPosition().y);
    farthest = std::max(farthest, holder.LocalPosition().z);
    const float x = holder.LocalEulerAngles().x;
    nod = std::max(nod, x > 180 ? x - 360 : x);
  }
  EXPECT_NEAR(lowest, -0.2f, 1e-3f);
  EXPECT_NEAR(farthest, 0.2f, 1e-3f);
  EXPECT_NEAR(nod, 0.6f, 1e-2f);
  EXPECT_NEAR(glm::length(holder.LocalPosition()), 0, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(holder.LocalRotation(), Platform::QuatIdentity)), 1, 1e-6f);
}

}  // namespace
