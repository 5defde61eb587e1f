// Slow-motion segments: where they lie in p, who waits, how time slows and
// comes back, and what a segment that goes mid-run leaves behind.
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include <nlohmann/json.hpp>
#include "platform/engine/Time.h"
#include "shooting/enemies/PathSegment.h"

using namespace ShootingTest;

namespace {

class SegmentsTest : public ShootingFixture {
 protected:
  // A segment with one simple enemy as its child.
  Game::PathSegment* Segment(float start, float end, float restore, Game::Enemy** enemyOut = nullptr) {
    Platform::GameObject* go = Make("Segment", chunkObject);
    Game::Enemy* enemy = Spawn("Prefabs/Chunk/SimpleEnemy", {0, 0, 0}, go);
    enemy->SetAttentionPercent(2);  // never attacks: only the segment matters here
    enemy->SetShootPercent(2);
    enemy->Activate();
    auto* segment = go->AddComponent<Game::PathSegment>();
    segment->segmentStart = start;
    segment->segmentEnd = end;
    segment->restoreTime = restore;
    // The curve has the same value at every point of the segment, so the expected time scale is
    // 0.3 wherever inside it a test stands.
    segment->timeCurve = Platform::AnimationCurve::Constant(0, 1, 0.3f);
    if (enemyOut) *enemyOut = enemy;
    return segment;
  }
};

TEST_F(SegmentsTest, WrappedAndWholeChunkSegmentsCoverTheirProgress) {
  // A start after the end means the segment crosses the chunk's border: 0.9 becomes -0.1, and the
  // length is 0.1 - (-0.1) = 0.2. Equal start and end mean the whole chunk, with length 1, not an
  // empty segment.
  Game::PathSegment* wrapped = Segment(0.9f, 0.1f, 0.5f);
  Game::PathSegment* whole = Segment(0.4f, 0.4f, 0.5f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(wrapped->RealStart(), -0.1f);
  EXPECT_FLOAT_EQ(wrapped->SegmentLength(), 0.2f);
  EXPECT_FLOAT_EQ(whole->SegmentLength(), 1);
  struct Case {
    float p;
    bool in;
    float progress;
  } cases[] = {{0.95f, true, 0.25f}, {0.05f, true, 0.75f}, {0.5f, false, 0}, {0.1f, false, 0}};
  // For p = 0.95 the wrapped segment counts from -0.05, which is 0.05 past its start, so progress
  // is 0.05 / 0.2 = 0.25. At 0.05 it is 0.15 / 0.2 = 0.75. The end itself, 0.1, is already
  // outside.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    // Written straight into the shared progress with no frame run, so the queries must work from
    // the current p and not from a value kept since the last step.
    progress->p = c.p;
    EXPECT_EQ(wrapped->IsInSegment(), c.in);
    EXPECT_NEAR(wrapped->GetSegmentProgress(), c.progress, 1e-5f);
    EXPECT_TRUE(whole->IsInSegment());
  }
  progress->chunk = nullptr;  // another chunk is current: never inside
  EXPECT_FALSE(wrapped->IsInSegment());
}

TEST_F(SegmentsTest, KillingTheLastEnemyEndsTheSlowMotionAndTimeClimbsBackFromAFifth) {
  Game::Enemy* enemy = nullptr;
  Game::PathSegment* segment = Segment(0.2f, 0.8f, 0.5f, &enemy);
  // Starts outside at 0.1, enters at 0.3, and takes one more frame before the slowed time scale is
  // read.
  Step(0.1f);
  Step(0.3f);
  EXPECT_TRUE(segment->InProcess());
  Step(0.31f);
  EXPECT_NEAR(Platform::Time::TimeScale(), 0.3f, 1e-4f);
  Hit(*enemy, 1000);
  // The last kill ends the segment although p is still inside it. Time then climbs from 0.2, not
  // from the 0.3 the curve had set.
  Step(0.32f);
  EXPECT_FALSE(segment->InProcess());
  EXPECT_TRUE(segment->IsRestoring());
  // 0.2 + share of restoreTime elapsed, in scaled seconds.
  float scaled = 0;
  // The climb is measured in the very time it speeds up, so half a scaled second takes about one
  // real second, some 60 frames. The limit of 200 only stops the loop if restoring never ends.
  for (int i = 0; i < 200 && segment->IsRestoring(); ++i) {
    // Read before the step, because the frame about to run is scaled by the value set earlier.
    // With 0.25 scaled seconds gone, the expected scale is 0.2 + 0.8 * 0.25 / 0.5 = 0.6; the
    // tolerance covers a frame's lag.
    const float before = Platform::Time::TimeScale();
    Step(0.33f);
    scaled += TestSupport::kFrame * before;
    if (segment->IsRestoring()) {
      EXPECT_NEAR(Platform::Time::TimeScale(), 0.2f + 0.8f * scaled / 0.5f, 0.05f);
    }
  }
  EXPECT_FALSE(segment->IsRestoring());
  EXPECT_NEAR(scaled, 0.5f, 0.05f);
  Step(0.34f);
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1);
}

TEST_F(SegmentsTest, AnOverlappingSegmentWaitsForTheRunningOne) {
  Game::PathSegment* first = Segment(0.2f, 0.5f, 0.5f);
  Game::PathSegment* second = Segment(0.3f, 0.7f, 0.5f);
  Step(0.1f);
  Step(0.25f);
  EXPECT_TRUE(first->InProcess());
  // 0.35 lies in both segments, but the first is still running, so the second may not start yet.
  Step(0.35f);
  EXPECT_FALSE(second->InProcess());  // requested, waiting
  Step(0.55f);  // the first leaves its stretch
  // A second frame outside the first segment, so the handover does not depend on which of the two
  // is updated first.
  Step(0.56f);
  EXPECT_FALSE(first->InProcess());
  EXPECT_TRUE(second->InProcess());
  EXPECT_TRUE(Game::PathSegment::AnySegmentInProcess());
}

TEST_F(SegmentsTest, DecelerationSwitchSoftensTheSlowMotion) {
  // A coefficient of 0.5: the difficulty at the top of its range, capped at 0.5.
  Game::Configs::RemoteConfigSource::SetRemoteData({{"change_difficulty_by_deceleration_on", 1},
                                                     {"difficulty_max_deceleration_coefficient", 0.5f},
                                                     {"movement_speed_min", 0.0f},
                                                     {"movement_speed_max", 1.0f}});
  Game::Var::SetGameDifficultyValue(1);
  // Checked first, so that a failure in the configuration is not mistaken for one in the segment.
  ASSERT_FLOAT_EQ(Game::GlobalSettings::GetCurrentDecelerationCoefficient(), 0.5f);
  Game::PathSegment* segment = Segment(0.2f, 0.8f, 0.5f);
  segment->timeCurve = Platform::AnimationCurve::Constant(0, 1, 0.2f);
  Step(0.1f);
  Step(0.3f);
  Step(0.31f);
  // Half of the slowing is taken away: the curve's 0.2 is 0.8 below full speed, and 0.2 + 0.8 *
  // 0.5 = 0.6.
  EXPECT_NEAR(Platform::Time::TimeScale(), 0.6f, 1e-4f);
  // The remote values are shared by the whole process and would otherwise reach later tests.
  Game::Configs::RemoteConfigSource::Reset();
}

TEST_F(SegmentsTest, NoRestoreTimeOrADestroyedSegmentGivesFullSpeedAtOnce) {
  LogLines log;
  Game::Enemy* enemy = nullptr;
  Game::PathSegment* instant = Segment(0.2f, 0.4f, 0, &enemy);
  Step(0.1f);
  Step(0.3f);
  Step(0.31f);
  ASSERT_LT(Platform::Time::TimeScale(), 1);
  Hit(*enemy, 1000);
  Step(0.32f);
  EXPECT_FALSE(instant->IsRestoring());
  // With a restore time of 0 the segment gives up its hold on the time scale in the very step that
  // ends it; full speed is then read one frame later.
  EXPECT_FALSE(instant->TimescaleToken().has_value());
  Step(0.33f);
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1);
  EXPECT_NE(log.Warnings().find("restore time"), std::string::npos);

  // Lies beyond the first segment's end at 0.4, so the slow motion seen from here on is its own.
  Game::PathSegment* doomed = Segment(0.5f, 0.9f, 0.5f);
  Step(0.45f);
  Step(0.6f);
  Step(0.61f);
  ASSERT_TRUE(doomed->InProcess());
  ASSERT_LT(Platform::Time::TimeScale(), 1);
  // Destroyed in the middle of its slow motion. It must release both the time scale and the mark
  // of a running segment, since another segment waits for as long as one is running.
  engine->Destroy(&doomed->GetGameObject());
  Step(0.62f);
  Step(0.63f);
  EXPECT_FALSE(Game::PathSegment::AnySegmentInProcess());
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1);
}

}  // namespace
