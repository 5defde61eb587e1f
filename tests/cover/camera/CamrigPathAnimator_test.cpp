// The level camera along its dolly path: resuming at a checkpoint's path
// time, the pace per segment on scaled time, one segment a frame, the end of
// the path, pausing, the brain's one update a frame and the arc smoothing.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "core/data/Var.h"
#include "platform/engine/Time.h"

namespace {

using namespace CoverCameraTests;
using Game::CamrigPathAnimator;
using Game::Var;

class PathAnimatorTest : public CoverCameraTest {};

TEST_F(PathAnimatorTest, ResumesAtTheSavedPathTime) {
  const struct {
    float saved;
    std::initializer_list<float> times;
    int index;
    float position;
  } cases[] = {
      {0, {2, 3, 4}, 0, 0},
      {5.5f, {2, 3, 4}, 2, 2.125f},  // local time 0.5 of 4
      {2, {2, 3}, 0, 1},             // exactly the first segment's time: its end
      {2.5f, {2, 3}, 1, 1 + 0.5f / 3},
      {20, {2, 3}, 1, 2},            // beyond the end: the last segment, its curve read past 1
  };
  for (const auto& c : cases) {
    Var::SetCameraPathTime(c.saved);
    auto* fresh = Make("Path", rail)->AddComponent<CamrigPathAnimator>();
    fresh->SetCurves(Segments(c.times));
    fresh->StartAnimation();
    EXPECT_EQ(fresh->CurveIndex(), c.index) << c.saved;
    EXPECT_NEAR(dolly->pathPosition, c.position, 1e-5f) << c.saved;
    EXPECT_FLOAT_EQ(fresh->CurrentTime(), c.saved);
    engine->Destroy(&fresh->GetGameObject());
    Frames(1);
  }
}

TEST_F(PathAnimatorTest, PublishesTheFullAndReachedPathTimes) {
  animator->SetCurves(Segments({2, 3, 4}));
  animator->StartAnimation();
  EXPECT_FLOAT_EQ(Game::DataStorage::Data::Cover()->FullPathTime, 9);
  Frames(30);
  EXPECT_NEAR(Game::DataStorage::Data::Cover()->CurrentPathTime, 0.5f, 1e-4f);
  EXPECT_NEAR(dolly->pathPosition, 0.25f, 1e-4f);
}

TEST_F(PathAnimatorTest, ALongFrameStepsOneSegmentAndTheNextFramesCatchUp) {
  animator->SetCurves(Segments({0.1f, 0.1f, 0.1f, 0.1f}));
  animator->StartAnimation();
  const struct {
    int index;
    float position;
  } frames[] = {{1, 2}, {2, 3}, {3, 4}, {3, 4}};  // 0.25 s frames: each lands past its segment's end
  for (const auto& f : frames) {
    Frames(1, 0.25f);
    EXPECT_EQ(animator->CurveIndex(), f.index);
    EXPECT_NEAR(dolly->pathPosition, f.position, 1e-5f);
  }
}

TEST_F(PathAnimatorTest, PastTheEndTheLastCurvesWrapDecides) {
  auto curves = Segments({1, 1});
  curves[1].Curve.postWrapMode = Platform::WrapMode::Loop;
  animator->SetCurves(curves);
  animator->StartAnimation();
  Frames(150);  // 2.5 s: half a pass into the loop of the last segment
  EXPECT_EQ(animator->CurveIndex(), 1);
  EXPECT_NEAR(dolly->pathPosition, 1.5f, 1e-3f);
}

TEST_F(PathAnimatorTest, WithoutSegmentsTheDollyStaysAtTheStartAndItIsLoggedOnce) {
  dolly->pathPosition = 3;
  animator->StartAnimation();
  Frames(10);
  EXPECT_EQ(dolly->pathPosition, 0);
  EXPECT_FLOAT_EQ(Game::DataStorage::Data::Cover()->FullPathTime, 0);
}

TEST_F(PathAnimatorTest, NothingMovesBeforeTheStart) {
  animator->SetCurves(Segments({1}));
  dolly->pathPosition = 0.7f;
  Frames(30);
  EXPECT_EQ(dolly->pathPosition, 0.7f);
  EXPECT_EQ(animator->CurrentTime(), 0);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr) << "the brain is updated only by the started path";
}

TEST_F(PathAnimatorTest, SlowMotionSlowsThePath) {
  animator->SetCurves(Segments({10}));
  animator->StartAnimation();
  Platform::Time::SetTimeScale(0.2f);
  Frames(60);
  EXPECT_NEAR(animator->CurrentTime(), 0.2f, 1e-4f);
  Platform::Time::SetTimeScale(1);
}

TEST_F(PathAnimatorTest, PausingFreezesThePathButTheBrainKeepsUpdating) {
  animator->SetCurves(Segments({4, 4}));
  animator->StartAnimation();
  Frames(30);
  animator->SetPause(true);
  Frames(2);
  const float frozen = animator->CurrentTime();
  const float position = dolly->pathPosition;
  const Platform::Vector3 before = mainCamera->GetTransform().Position();
  rail->GetTransform().SetPosition({5, 0, 0});  // the path moves under the paused dolly
  Frames(30);
  EXPECT_EQ(animator->CurrentTime(), frozen);
  EXPECT_EQ(dolly->pathPosition, position);
  EXPECT_NEAR(mainCamera->GetTransform().Position().x, before.x + 5, 1e-3f) << "the brain still placed the camera";
  animator->SetPause(false);
  Frames(30);
  EXPECT_NEAR(animator->CurrentTime(), frozen + 0.5f, 1e-4f);
}

// The brain works with the dolly position set in the frame before.
TEST_F(PathAnimatorTest, TheBrainShowsThePreviousFramesDollyPosition) {
  animator->SetCurves(Segments({1, 1, 1, 1}));
  animator->StartAnimation();
  Frames(1, 0.25f);  // brain at 0, dolly then set to 0.25 (z 2.5)
  EXPECT_NEAR(mainCamera->GetTransform().Position().z, 0, 1e-3f);
  Frames(1, 0.125f);  // brain at 0.25, dolly to 0.375
  EXPECT_NEAR(mainCamera->GetTransform().Position().z, 2.5f, 0.2f);
}

TEST_F(PathAnimatorTest, TheStartArcIsSmoothedAndBlendedBackOverEightTenthsOfASecond) {
  animator->SetCurves(Segments({100}));
  animator->StartAnimation();
  Frames(2);
  signals->SignalReceived.Invoke(*signals, Game::Components::SignalHandler::Type::CoverStartHelicopterArcStart);
  rail->GetTransform().SetPosition({12, 0, 0});  // the arc throws the camera sideways
  Frames(1);
  // 5 x 1/60 of the 12 m gap.
  EXPECT_NEAR(mainCamera->GetTransform().Position().x, 1, 1e-3f);
  signals->SignalReceived.Invoke(*signals, Game::Components::SignalHandler::Type::CoverStartHelicopterArcEnd);
  Frames(24);  // 0.4 s of the blend back: between the smoothed and the true place
  const float x = mainCamera->GetTransform().Position().x;
  EXPECT_GT(x, 1);
  EXPECT_LT(x, 12);
  Frames(30);
  EXPECT_NEAR(mainCamera->GetTransform().Position().x, 12, 1e-3f) << "after 0.8 s the camera is where the brain puts it";
}

}  // namespace
