// The helicopter's lagging spring under the camera path and the camera zoom
// that narrows the view with the warning slow motion.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "core/events/CamerasReadyEvent.h"
#include "core/events/CoverLevelEvents.h"
#include "cover/camera/CoverModeCameraZoom.h"
#include "cover/camera/DefaultFovUpdater.h"
#include "cover/tutorials/TutorialFovUpdater.h"

namespace {

using namespace CoverCameraTests;
using Game::GlobalEventDispatcher;

float AngleBetween(const Platform::Quaternion& a, const Platform::Quaternion& b) {
  // The inverse of a times b is the turn that leads from a to b. Normalising it removes rounding
  // drift, which matters for angles near zero, and the result is in degrees.
  return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

class HelicopterSpringTest : public CoverCameraTest {};

TEST_F(HelicopterSpringTest, SitsOnTheParentButTurnsWithALagUntilTheFinish) {
  animator->SetCurves(Segments({4}));
  animator->StartAnimation();
  Platform::Transform& heli = helicopter->GetTransform();
  EXPECT_EQ(heli.Parent(), nullptr) << "detached for the run";
  EXPECT_EQ(spring->RememberedParent(), &helicopterParent->GetTransform());

  // The rail jumps and turns within one step, so a rigid follower would show the full 90 degrees
  // in the next frame. Position and rotation are checked apart because only the rotation lags.
  rail->GetTransform().SetPositionAndRotation({3, 0, 7}, Platform::AngleAxis(90, Platform::Vec3::Up));
  Frames(1);
  const Platform::Vector3 parentAt = helicopterParent->GetTransform().Position();
  EXPECT_NEAR(glm::distance(heli.Position(), parentAt), 0, 1e-4f);
  // Weight w = 2 x 1/60 of the 90 degree turn, blended linearly and
  // normalised: 2 atan(w sin 45 / (1 - w + w cos 45)) = 2.73 degrees.
  EXPECT_NEAR(AngleBetween(heli.Rotation(), Platform::QuatIdentity), 2.727f, 0.01f);
  // Near the target about 1/30 of the remaining angle closes in a frame. Over 180 more frames that
  // leaves a factor of (29/30)^180, about 0.002, or roughly 0.2 degrees of the turn, below the
  // half degree allowed.
  Frames(180);
  EXPECT_LT(AngleBetween(heli.Rotation(), helicopterParent->GetTransform().Rotation()), 0.5f);

  // The checks follow without a frame between, so the spring has to finish and reattach the
  // helicopter inside the dispatch itself.
  GlobalEventDispatcher::Instance().Dispatch(Game::AgentReachedFinish(nullptr));
  EXPECT_TRUE(spring->IsFinished());
  EXPECT_EQ(heli.Parent(), &helicopterParent->GetTransform()) << "back under its parent";
  const Platform::Vector3 local = heli.LocalPosition();
  rail->GetTransform().SetPosition({-20, 0, 0});
  Frames(2);
  EXPECT_EQ(heli.LocalPosition(), local) << "no longer driven";
}

TEST_F(HelicopterSpringTest, ASetWithoutSpringOrParentLeavesTheHelicopterAlone) {
  // This replaces the links made in SetUp, now with neither helicopter parent nor spring, so
  // starting the path has nothing to detach.
  Game::DataStorage::Data::SceneLinks().Cover()->Init(cameras, nullptr, nullptr, nullptr, nullptr);
  animator->SetCurves(Segments({4}));
  animator->StartAnimation();
  Frames(5);
  EXPECT_EQ(helicopter->GetTransform().Parent(), &helicopterParent->GetTransform());
  spring->OnUpdate();  // with nothing remembered it does nothing
  EXPECT_FALSE(spring->IsFinished());
}

// The expected values follow a quadratic ease over the 9 degrees between 60 and 51. At 0.25 the
// share is 2 x 0.25 x 0.25 = 0.125, giving 60 - 1.125 = 58.875; at 0.75 it is 0.875, giving
// 52.125. Inputs below 0 or above 1 are held at the ends.
TEST(DefaultFovUpdaterTest, NarrowsToItsMinimumWithTheSlowMotionEasedInAndOut) {
  const Game::DefaultFovUpdater updater(60, 51, nullptr);
  const struct {
    float percent, fov;
  } cases[] = {{-1, 60}, {0, 60}, {0.25f, 58.875f}, {0.5f, 55.5f}, {0.75f, 52.125f}, {1, 51}, {3, 51}};
  for (const auto& c : cases) EXPECT_NEAR(updater.FovAt(c.percent), c.fov, 1e-4f) << c.percent;
}

class CameraZoomTest : public CoverCameraTest {
 protected:
  // The cabin camera is put into the set here, but the zoom learns of it only when a test
  // dispatches CamerasReadyEvent.
  void SetUp() override {
    CoverCameraTest::SetUp();
    cabin = Make("CabinCamera", helicopter)->AddComponent<Platform::VirtualCamera>();
    cabin->fieldOfView = 55;
    cameras->cabinCamera = cabin;
    zoom = Make("Driver")->AddComponent<Game::CoverModeCameraZoom>();
  }
  Platform::VirtualCamera* cabin = nullptr;
  Game::CoverModeCameraZoom* zoom = nullptr;
};

struct FixedFov final : Game::ICameraFovUpdater {
  // A value that no camera in these tests starts with, so reading 33 proves that the updater was
  // asked.
  float UpdateCameraFov() override { return 33; }
};

TEST_F(CameraZoomTest, TakesTheCabinCameraAndLetsAnUpdaterStandInForAWhile) {
  // Differs from the cabin camera's 55, so an untouched main camera can be told from one the zoom
  // has written to.
  camera->fieldOfView = 70;
  Frames(1);
  EXPECT_EQ(zoom->Camera(), nullptr);
  GlobalEventDispatcher::Instance().Dispatch(Game::CamerasReadyEvent(cameras));
  EXPECT_EQ(zoom->Camera(), cabin);
  EXPECT_EQ(zoom->InitialFoV(), 55);
  Frames(2);
  EXPECT_EQ(camera->fieldOfView, 70) << "nothing before the round starts";

  Game::DataStorage::Data::LevelState().InitGame();
  Frames(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 55) << "no warning: the initial view";
  EXPECT_FLOAT_EQ(cabin->fieldOfView, 55);

  zoom->SetFovUpdater(std::make_shared<FixedFov>());
  Frames(1);
  EXPECT_EQ(camera->fieldOfView, 33);
  EXPECT_EQ(cabin->fieldOfView, 33);
  zoom->ResetFovUpdater();
  Frames(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 55);

  // The tutorials' zoom is one of its updaters.
  zoom->SetFovUpdater(std::make_shared<CoverMode::TutorialFovUpdater>(55, 40, true));
  Frames(120);
  EXPECT_NEAR(camera->fieldOfView, 40, 1e-3f);

  // A second camera set does not replace the first.
  Platform::GameObject* other = Make("OtherSet");
  auto* otherCameras = other->AddComponent<Game::SceneCameras>();
  otherCameras->cabinCamera = Make("OtherCabin", other)->AddComponent<Platform::VirtualCamera>();
  GlobalEventDispatcher::Instance().Dispatch(Game::CamerasReadyEvent(otherCameras));
  EXPECT_EQ(zoom->Camera(), cabin);
}

TEST_F(CameraZoomTest, ACameraSetWithoutCabinCameraZoomsNothing) {
  cameras->cabinCamera = nullptr;
  GlobalEventDispatcher::Instance().Dispatch(Game::CamerasReadyEvent(cameras));
  // The round is started on purpose: the unchanged 70 then comes from the absent cabin camera and
  // not from a round that has yet to begin.
  Game::DataStorage::Data::LevelState().InitGame();
  camera->fieldOfView = 70;
  Frames(3);
  EXPECT_EQ(zoom->Camera(), nullptr);
  EXPECT_EQ(zoom->FovUpdater(), nullptr);
  EXPECT_EQ(camera->fieldOfView, 70);
}

}  // namespace
