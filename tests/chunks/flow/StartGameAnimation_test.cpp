/*
 * Tests the animations that open a round: they pick the starting chunk from the stored checkpoint,
 * bring the camera rig to it, wake it and call back at the end. Level builds the chunks and leaves
 * them asleep, Play starts the animation, and ticks move it on while `ended` counts the callbacks.
 * The tower variant turns the rig, the street variant slides it, and the cottages variant cuts to
 * its place at once and then waits. Tests that loop over cases tear the level down by hand before
 * building the next.
 */
#include <gtest/gtest.h>

#include "platform/support/ServiceTestSupport.h"

#include "PatternFlowFixture.h"
#include "chunks/flow/StartCottagesGameAnimation.h"
#include "chunks/flow/StartGameAnimation.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/StartGameAnimationTriggeredEvent.h"
#include "shooting/camera/CameraTransformManager.h"

using namespace ChunkTests;
using ChunkSaveSystem::PatternController;

namespace {

class StartGameAnimationTest : public PatternFlowFixture {
 protected:
  void Level(Game::GameMode mode, int n) {
    StartLevel(mode);
    for (int i = 0; i < n; ++i) {
      auto* chunk = MakeChunk(("Chunk" + std::to_string(i)).c_str(), 5.0f * static_cast<float>(i));
      AddRound(*chunk, 0.25f, 0);
      chunk->GetGameObject().AddComponent<ChunkSaveSystem::StraightPatternBounds>()->patternStart = 0.5f;
      chunk->GetTransform().SetPosition({10.0f * static_cast<float>(i), 5.0f * static_cast<float>(i), 0});
      // The ragdoll is put under the chunk before StartInit runs; its `active` flag later shows
      // whether the chunk's enemies woke with it.
      enemies.push_back(
          Platform::Engine::Current().CreateGameObject("Ragdoll", &chunk->GetTransform())->AddComponent<FixtureRagdoll>());
      chunk->StartInit(nullptr);
      chunks.push_back(chunk);
    }
    Tick();
  }
  float Yaw() const { return rig->GetTransform().EulerAngles().y; }

  std::vector<PatternController*> chunks;
  std::vector<FixtureRagdoll*> enemies;
  int ended = 0;
};

TEST_F(StartGameAnimationTest, RestartFromACheckpointSkipsTheChunksAbove) {
  // With five chunks the start is 5 minus the stored number, so 3 starts chunk 2. Numbers out of
  // range are clamped to 1..5 and written back: 7 becomes 5 and starts chunk 0, 0 becomes 1 and
  // starts chunk 4.
  const struct {
    int stored, storedAfter, started;
  } cases[] = {{3, 3, 2}, {7, 5, 0}, {0, 1, 4}, {1, 1, 4}};
  for (const auto& c : cases) {
    Level(Game::GameMode::AroundTower, 5);
    Game::Var::SetStartFromChunk(c.stored);
    ChunkSaveSystem::StartAroundTowerGameAnimation animation(chunks, rig->GetTransform(), std::nullopt);
    animation.Play([&] { ++ended; });
    // No tick has run since Play, so the corrected checkpoint, the finished chunks above and the
    // woken starting chunk must be in place before the first frame.
    EXPECT_EQ(Game::Var::StartFromChunk(), c.storedAfter) << "stored " << c.stored;
    for (int i = 0; i < 5; ++i) {
      const auto* chunk = chunks[static_cast<size_t>(i)];
      EXPECT_EQ(chunk->IsFinished(), i > c.started) << "stored " << c.stored << ", chunk " << i;
      EXPECT_EQ(chunk->IsInactive(), i != c.started) << "stored " << c.stored << ", chunk " << i;
      EXPECT_EQ(enemies[static_cast<size_t>(i)]->active, i == c.started) << "stored " << c.stored << ", chunk " << i;
    }
    EndLevel();
    // Both vectors hold pointers into these objects and have to be emptied before Level runs
    // again; it appends, so the next animation would otherwise get ten chunks, five of them
    // destroyed.
    for (auto* chunk : chunks) Platform::Destroy(&chunk->GetGameObject());
    chunks.clear();
    enemies.clear();
    Tick();
  }
}

TEST_F(StartGameAnimationTest, TowerTurnsAFullCircleAfterAPause) {
  Level(Game::GameMode::AroundTower, 3);
  struct Listener : Game::HandlerOwner {
    int announced = 0;
    void On(const Game::StartGameAnimationTriggeredEvent&) { ++announced; }
  } listener;
  Game::GlobalEventDispatcher::Instance().AddListener(listener, &Listener::On);
  rig->GetTransform().SetEulerAngles({10, 30, 0});  // tilted: the turn levels it first
  ChunkSaveSystem::StartAroundTowerGameAnimation animation(chunks, rig->GetTransform(), std::nullopt);
  animation.Play([&] { ++ended; });
  EXPECT_EQ(listener.announced, 1);
  // A pause of 0.5 s and a turn of 1.5 s make 2 s. At 0.45 s nothing has moved, at 1.25 s the turn
  // is half done, 30 + 180 = 210, and at 2.05 s the full circle is back at 30.
  TickSeconds(0.45f);
  EXPECT_NEAR(Yaw(), 30, 1e-3f) << "still paused";
  TickSeconds(0.8f);  // halfway through the eased turn
  EXPECT_NEAR(Yaw(), 210, 2.0f);
  EXPECT_EQ(ended, 0);
  TickSeconds(0.8f);
  EXPECT_EQ(ended, 1);
  EXPECT_NEAR(Yaw(), 30, 1e-2f);
  EXPECT_NEAR(rig->GetTransform().EulerAngles().x, 0, 1e-3f);
  EXPECT_NEAR(rig->GetTransform().LocalPosition().y, 10, 1e-3f) << "the starting chunk's height";
  Game::GlobalEventDispatcher::Instance().RemoveListener(listener, &Listener::On);
}

TEST_F(StartGameAnimationTest, AnimationSpeedScalesPauseAndMoveAndTheCameraAnimator) {
  // Zero and negative settings fall back to speed 1. The animation takes 2 s divided by the speed,
  // so a setting of 2 must still run at 0.95 s and be over at 1.05 s, when the camera animator
  // returns to 1.
  const struct {
    float setting, speed;
  } cases[] = {{2, 2}, {0, 1}, {-1, 1}};
  for (const auto& c : cases) {
    Level(Game::GameMode::AroundTower, 1);
    Game::GlobalSettings::Switches.InitialAnimationSpeed = c.setting;
    ChunkSaveSystem::StartAroundTowerGameAnimation animation(chunks, rig->GetTransform(), std::nullopt);
    animation.Play([&] { ++ended; });
    EXPECT_FLOAT_EQ(cameraAnimator->Speed(), c.speed) << c.setting;
    const float total = 2.0f / c.speed;
    TickSeconds(total - 0.05f);
    EXPECT_EQ(ended, 0) << c.setting;
    EXPECT_FLOAT_EQ(cameraAnimator->Speed(), c.speed) << c.setting;
    TickSeconds(0.1f);
    EXPECT_EQ(ended, 1) << c.setting;
    EXPECT_FLOAT_EQ(cameraAnimator->Speed(), 1) << c.setting;
    ended = 0;
    EndLevel();
    for (auto* chunk : chunks) Platform::Destroy(&chunk->GetGameObject());
    chunks.clear();
    enemies.clear();
    Tick();
  }
  // The switches are global and still hold the last case's -1 at this point.
  Game::GlobalSettings::Switches = {};
}

// The turn to the target facing leaves the rig's back along the starting
// chunk's start direction, so the round's progress begins at 0 on every side
// of the tower, the root turned or not.
TEST_F(StartGameAnimationTest, TowerTurnEndsWithTheRoundAtItsStart) {
  const struct {
    float direction, rootYaw;
  } cases[] = {{0, 0}, {0.125f, 0}, {0.25f, 0}, {0.5f, 0}, {0.75f, 0}, {0.25f, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "start direction " << c.direction << ", root yaw " << c.rootYaw);
    Level(Game::GameMode::AroundTower, 2);
    PatternController* start = chunks[1];
    start->GetTransform().SetEulerAngles({0, c.rootYaw, 0});
    start->GetGameObject().GetComponent<ChunkSaveSystem::RoundPatternBounds>()->patternStartDirection = c.direction;
    auto& progress = StartRound<Game::AroundTowerCurveProgress>();
    progress.SetCurrentPattern(start);
    rig->GetTransform().SetEulerAngles({0, 50, 0});
    // Asked for only after the root yaw and the start direction are set, since the facing is
    // worked out from the chunk as it stands.
    const auto facing = ChunkSaveSystem::StartAroundTowerGameAnimation::TargetFacing(*start);
    ASSERT_TRUE(facing);
    ChunkSaveSystem::StartAroundTowerGameAnimation animation(chunks, rig->GetTransform(), facing);
    animation.Play([&] { ++ended; });
    TickSeconds(2.1f);
    ASSERT_EQ(ended, 1);
    progress.Update();
    const float p = progress.PatternPercent();
    // Progress wraps from 1 to 0 at the start, so 0.9995 is as close to it as 0.0005; the smaller
    // of p and 1 - p measures the distance from either side.
    EXPECT_NEAR(std::min(p, 1 - p), 0, 1e-3f) << "progress " << p << " at the end of the turn";
    ended = 0;
    EndLevel();
    for (auto* chunk : chunks) Platform::Destroy(&chunk->GetGameObject());
    chunks.clear();
    enemies.clear();
    Tick();
  }
}

TEST_F(StartGameAnimationTest, TowerTurnEndsAtTheStartWhileTheCameraMoverTurns) {
  Level(Game::GameMode::AroundTower, 2);
  PatternController* start = chunks[1];
  auto& progress = StartRound<Game::AroundTowerCurveProgress>();
  progress.SetCurrentPattern(start);
  rig->GetTransform().SetEulerAngles({0, 50, 0});
  // The mover turns the rig every frame, the start animation's turn included.
  Game::CameraRotation mover(rig->GetTransform());
  mover.MoveSpeed = 38;
  ChunkSaveSystem::StartAroundTowerGameAnimation animation(
      chunks, rig->GetTransform(), ChunkSaveSystem::StartAroundTowerGameAnimation::TargetFacing(*start));
  animation.Play([&] { ++ended; });
  // The mover adds its turn before each tick, so the animation has to reach its target facing in
  // spite of it. The frame limit ends the loop if the callback never comes.
  for (int i = 0; i < 300 && !ended; ++i) {
    mover.Update();
    Tick();
  }
  ASSERT_EQ(ended, 1);
  progress.Update();
  const float p = progress.PatternPercent();
  // A frame of the mover's turn after the end is 0.002.
  EXPECT_NEAR(std::min(p, 1 - p), 0, 0.005f) << "the round begins " << p << " into its chunk";
}

TEST_F(StartGameAnimationTest, StreetSlidesWithoutTurning) {
  Level(Game::GameMode::BetweenBuildings, 3);
  rig->GetTransform().SetEulerAngles({0, 15, 0});
  ChunkSaveSystem::StartBetweenBuildingsGameAnimation animation(chunks, rig->GetTransform(), std::nullopt);
  animation.Play([&] { ++ended; });
  // The yaw is sampled every quarter second over the full 2 s, because a turn that came back to 15
  // would go unnoticed at the end.
  for (int i = 0; i < 8; ++i) {
    TickSeconds(0.25f);
    EXPECT_NEAR(Yaw(), 15, 1e-3f);
  }
  TickSeconds(0.1f);
  EXPECT_EQ(ended, 1);
  // Chunk 2 sits at x 20: bounds -6..6, start halfway.
  EXPECT_NEAR(rig->GetTransform().LocalPosition().x, 20, 1e-3f);
  EXPECT_NEAR(rig->GetTransform().LocalPosition().y, 10, 1e-3f);
}

TEST_F(StartGameAnimationTest, CottagesCutAtOnceWakeAfterOneAndAHalfSecondsAndEndAtFour) {
  Level(Game::GameMode::Cottages, 2);
  ChunkSaveSystem::StartCottagesGameAnimation animation(chunks, rig->GetTransform(), std::nullopt);
  // The rig must be in place as soon as Play returns, as no tick comes before the position checks:
  // y is 5 + 6 and z is 0 - 2.
  animation.Play([&] { ++ended; });
  // Chunk 1 at (10, 5, 0), facing +z; chunk offset (0, 0, 2), camera offset y 6.
  EXPECT_NEAR(rig->GetTransform().LocalPosition().x, 10, 1e-3f);
  EXPECT_NEAR(rig->GetTransform().LocalPosition().y, 11, 1e-3f);
  EXPECT_NEAR(rig->GetTransform().LocalPosition().z, -2, 1e-3f);
  EXPECT_TRUE(chunks[1]->isInactivePattern);
  // The waits add up to 1.45, 1.55, 3.95 and 4.05 s, just before and after the wake-up at 1.5 s
  // and the end at 4 s.
  TickSeconds(1.45f);
  EXPECT_TRUE(chunks[1]->isInactivePattern);
  EXPECT_FALSE(enemies[1]->active);
  TickSeconds(0.1f);
  EXPECT_FALSE(chunks[1]->isInactivePattern);
  EXPECT_TRUE(enemies[1]->active);
  TickSeconds(2.4f);
  EXPECT_EQ(ended, 0);
  TickSeconds(0.1f);
  EXPECT_EQ(ended, 1);
}

TEST_F(StartGameAnimationTest, LevelWithoutChunksEndsAtOnce) {
  StartLevel(Game::GameMode::AroundTower);
  // With nothing to animate the callback still has to come, from within Play itself, or a caller
  // waiting for it would wait for ever; the log gives the reason.
  ChunkSaveSystem::StartAroundTowerGameAnimation animation({}, rig->GetTransform(), std::nullopt);
  TestSupport::LogCapture capture;
  animation.Play([&] { ++ended; });
  const std::string log = capture.Text();
  EXPECT_EQ(ended, 1);
  EXPECT_NE(log.find("no chunk"), std::string::npos) << log;
}

}  // namespace
