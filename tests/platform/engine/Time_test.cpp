/*
 * Checks how real frame time becomes scaled time, unscaled time and fixed steps. A counting
 * component records how many fixed steps ran and which delta they saw, while the tests vary time
 * scale, step length and frame length. Time settings are reached through static calls, so they are
 * applied after the engine is built.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

using namespace Platform;
using TestSupport::EngineTest;

namespace {

class StepCounter final : public Component {
 public:
  int steps = 0;
  float seenDelta = 0;
  void FixedUpdate() override {
    ++steps;
    seenDelta = Time::DeltaTime();
  }
};

class TimeTest : public EngineTest {};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
  struct Case {
    const char* name;
    float timeScale;
    float fixedStep;
    float frame;
    int frames;
    // Steps are frames * frame * timeScale / fixedStep: at half speed 60 * 1/60 * 0.5 / 0.02 = 25.
    // Long frames would give 50 steps each but are cut to 8.
    int expectedSteps;
  };
  const Case cases[] = {
      {"real time", 1.0f, 0.02f, 1.0f / 60, 60, 50},
      {"half speed", 0.5f, 0.02f, 1.0f / 60, 60, 25},
      {"frozen", 0.0f, 0.02f, 1.0f / 60, 60, 0},
      {"double speed", 2.0f, 0.02f, 1.0f / 60, 60, 100},
      {"cover low-effect step", 1.0f, 1.0f / 30, 1.0f / 60, 60, 30},
      // A frame far longer than the step budget is cut: no spiral of death.
      {"long frames", 1.0f, 0.02f, 1.0f, 3, 3 * 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroys the old engine before the new one is built; the assignment alone would have both
    // alive for a moment.
    engine.reset();
    engine = std::make_unique<Engine>();
    auto* counter = Make("Counter")->AddComponent<StepCounter>();
    Time::SetTimeScale(c.timeScale);
    Time::SetFixedDeltaTime(c.fixedStep);
    Frames(c.frames, c.frame);
    EXPECT_NEAR(counter->steps, c.expectedSteps, 1);
    // The frozen case runs no step, so seenDelta would still be its initial 0.
    if (counter->steps > 0) {
      EXPECT_FLOAT_EQ(counter->seenDelta, c.fixedStep) << "DeltaTime inside a fixed step";
    }
  }
}

TEST_F(TimeTest, ScaledAndUnscaledClocks) {
  Time::SetTimeScale(0.25f);
  Frames(60);
  EXPECT_NEAR(Time::TimeSinceStart(), 0.25, 1e-4);
  EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-4);
  EXPECT_EQ(Time::FrameCount(), 60);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f / 60);
}

TEST_F(TimeTest, BadTimeSettingsAreRefused) {
  Time::SetTimeScale(-1);
  Time::SetTimeScale(std::nanf(""));
  // Both refused values leave the earlier scale of 1 in place; they are not clamped to 0.
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  Time::SetFixedDeltaTime(0);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

}  // namespace
