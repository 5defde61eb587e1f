/*
 * Checks how the rig's place turns into a progress value from 0 to 1 within the current chunk: by
 * heading around the tower, by x along the street. The tests start a level, then a round of the
 * matching progress kind, and make one chunk current. They then move the rig and read
 * PatternPercent after an update, called directly or through Tick with the other services. The
 * level keeps the camera mover at speed 0, so the rig stays where the test puts it.
 */
#include <gtest/gtest.h>

#include "platform/support/ServiceTestSupport.h"

#include "PatternFlowFixture.h"

using namespace ChunkTests;
using Game::AroundTowerCurveProgress;
using Game::BetweenBuildingsCurveProgress;

namespace {

class CurveProgressTest : public PatternFlowFixture {
 protected:
  // The rig faces so that its reversed heading has this yaw.
  void RigBackToward(float yaw) { rig->GetTransform().SetEulerAngles({0, yaw + 180, 0}); }
};

TEST_F(CurveProgressTest, RoundProgressFollowsTheRigsHeadingFromTheStartDirection) {
  StartLevel(Game::GameMode::AroundTower);
  auto& progress = StartRound<AroundTowerCurveProgress>();
  auto* chunk = MakeChunk("Tower", 0);
  chunk->GetTransform().SetEulerAngles({0, 30, 0});
  AddRound(*chunk, 0.25f, 0);
  chunk->isInactivePattern = false;
  progress.SetCurrentPattern(chunk);
  // StartDirection 0.25: the root's forward (yaw 30) turned by -90 degrees.
  const float start = 30 - 90;
  // Progress grows as the heading turns the negative way: -36 of 360 degrees reads 0.1. One degree
  // the other way wraps to 359/360 instead of going below 0.
  const struct {
    float turn;  // of the reversed heading, from the start direction
    float expected;
  } cases[] = {{0, 0}, {-36, 0.1f}, {-180, 0.5f}, {+1, 359.0f / 360.0f}};
  for (const auto& c : cases) {
    RigBackToward(start + c.turn);
    progress.Update();
    EXPECT_NEAR(progress.PatternPercent(), c.expected, 1e-4f) << "turned " << c.turn;
  }
}

TEST_F(CurveProgressTest, TransitReadsZeroAndInactiveChunksKeepTheLastValue) {
  StartLevel(Game::GameMode::AroundTower);
  auto& progress = StartRound<AroundTowerCurveProgress>();
  auto* chunk = MakeChunk("Tower", 0);
  AddRound(*chunk, 0, 0);
  progress.SetCurrentPattern(chunk);
  RigBackToward(-90);  // a quarter turn past the start (forward of the root is yaw 0)
  Tick();
  // The rig already stands a quarter turn on, yet the value is still the initial 0, because
  // updates pass over an inactive chunk.
  EXPECT_EQ(progress.PatternPercent(), 0) << "an inactive chunk is not measured";
  chunk->isInactivePattern = false;
  Tick();
  EXPECT_NEAR(progress.PatternPercent(), 0.25f, 1e-4f);
  EXPECT_EQ(Game::GameServices::PatternPercent(), progress.PatternPercent());

  progress.SetInTransition(true);
  Tick();
  EXPECT_TRUE(progress.InTransition());
  // The rig's heading has not changed since it read 0.25, so this 0 comes from the transit flag.
  EXPECT_EQ(progress.PatternPercent(), 0) << "while moving, even after Update";
  progress.SetInTransition(false);
  // Leaving transit does not bring the old value back; it has to be measured again.
  EXPECT_EQ(progress.PatternPercent(), 0) << "0 until the next Update";
  Tick();
  EXPECT_NEAR(progress.PatternPercent(), 0.25f, 1e-4f);
  EXPECT_EQ(progress.CurrentChunk(), chunk);
}

TEST_F(CurveProgressTest, StreetProgressRunsFromItsStartToItsUpperBound) {
  StartLevel(Game::GameMode::BetweenBuildings);
  auto& progress = StartRound<BetweenBuildingsCurveProgress>();
  auto* chunk = MakeChunk("Street", 0);
  chunk->GetTransform().SetPosition({20, 0, 0});
  auto* bounds = chunk->GetGameObject().AddComponent<ChunkSaveSystem::StraightPatternBounds>();
  chunk->isInactivePattern = false;
  progress.SetCurrentPattern(chunk);
  // Without further settings the chunk reaches 6 to each side of its root at x 20.
  EXPECT_FLOAT_EQ(bounds->PatternMinBound(), 14);
  EXPECT_FLOAT_EQ(bounds->PatternMaxBound(), 26);
  // The start is a share of the 14 to 26 range. Start 0.5 means x 20, so a rig at 23 reads (23 -
  // 20) / (26 - 20) = 0.5. Rigs at 10 and 30 are held to 0 and 1. Start -1 is held to x 14; taken
  // literally it would be x 2, and the rig at 14 would read 0.5.
  const struct {
    float start, rigX, expected;
  } cases[] = {{0, 10, 0}, {0, 14, 0}, {0, 20, 0.5f}, {0, 30, 1}, {0.5f, 23, 0.5f}, {-1, 14, 0}};
  for (const auto& c : cases) {
    bounds->patternStart = c.start;
    rig->GetTransform().SetPosition({c.rigX, 0, 0});
    progress.Update();
    EXPECT_NEAR(progress.PatternPercent(), c.expected, 1e-5f) << "start " << c.start << " rig " << c.rigX;
  }
  // 1.5 would lie at x 32, so it is held to the upper bound of 26. The range then has no length,
  // and dividing by it would be 0 / 0; progress steps from 0 to 1 at the bound instead.
  bounds->patternStart = 1.5f;
  EXPECT_FLOAT_EQ(bounds->PatternStart(), bounds->PatternMaxBound());
  for (auto [x, expected] : {std::pair{25.0f, 0.0f}, {26.0f, 1.0f}}) {
    rig->GetTransform().SetPosition({x, 0, 0});
    progress.Update();
    EXPECT_EQ(progress.PatternPercent(), expected) << "a chunk that ends where it starts, rig at " << x;
  }
}

TEST_F(CurveProgressTest, ChunkWithoutItsBoundsReadsZero) {
  StartLevel(Game::GameMode::AroundTower);
  auto& progress = StartRound<AroundTowerCurveProgress>();
  auto* chunk = MakeChunk("Bare", 0);
  chunk->isInactivePattern = false;
  // Must be in place before the chunk is set, since the missing bounds are reported by that call
  // and not by Update.
  TestSupport::LogCapture capture;
  progress.SetCurrentPattern(chunk);
  const std::string log = capture.Text();
  EXPECT_NE(log.find("no round bounds"), std::string::npos) << log;
  RigBackToward(45);
  progress.Update();
  // The chunk is active and the rig turned, so without the missing bounds this would have been
  // measured.
  EXPECT_EQ(progress.PatternPercent(), 0);
}

}  // namespace
