// The tutorial zoom runs on real time, eased in and out.
#include <gtest/gtest.h>

#include "../../support/EngineFixture.h"
#include "cover/tutorials/TutorialFovUpdater.h"
#include "platform/engine/Time.h"

namespace {

using CoverMode::TutorialFovUpdater;

TEST(TutorialFovUpdaterTest, EasesBetweenTheTwoFieldsOfView) {
  const struct {
    bool in;
    float seconds, fov;
  } cases[] = {
      {true, 0, 60},    {true, 0.25f, 57.5f}, {true, 0.5f, 50}, {true, 0.75f, 42.5f}, {true, 1, 40}, {true, 3, 40},
      {false, 0, 40},   {false, 0.5f, 50},    {false, 1, 60},   {false, 2, 60},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(TutorialFovUpdater(60, 40, c.in).FovAt(c.seconds), c.fov, 1e-4f) << c.in << " " << c.seconds;
}

class TutorialFovUpdaterFrames : public TestSupport::EngineTest {};

// Frozen game: the zoom out reaches the initial view after 1 s of real time.
TEST_F(TutorialFovUpdaterFrames, ZoomOutTakesOneRealSecondAtTimeScaleZero) {
  Platform::Time::SetTimeScale(0);
  TutorialFovUpdater out(60, 40, false);
  float fov = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    fov = out.UpdateCameraFov();
  }
  EXPECT_NEAR(fov, 50, 0.01f);
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    fov = out.UpdateCameraFov();
  }
  EXPECT_NEAR(fov, 60, 1e-3f);
}

}  // namespace
