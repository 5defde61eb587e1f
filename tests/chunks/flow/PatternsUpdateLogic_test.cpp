/*
 * Checks the per-frame logic that finishes a chunk once its enemies are down and moves the camera
 * rig to the next one, round a tower or between cottages. A test builds a level, marks enemies as
 * killed or defeated, calls UpdatePatterns with the lowest active index and then lets time pass
 * with Tick or TickSeconds. Play runs from the highest index down to chunk 0. UpdatePatterns only
 * starts a transit; the ticks after it carry the rig along, so the order of the two matters.
 */
#include <gtest/gtest.h>

#include "shooting/camera/CameraTransformManager.h"

#include "PatternFlowFixture.h"
#include "chunks/flow/ModePatternsUpdateLogics.h"
#include "core/data/Var.h"
#include "core/events/ChunkCompletedEvent.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/time/TimeController.h"
#include "platform/engine/Time.h"
#include "platform/support/ServiceTestSupport.h"

using namespace ChunkTests;
using ChunkSaveSystem::PatternController;
using ChunkSaveSystem::PatternEnemies;
using ChunkSaveSystem::PatternsUpdateLogic;

namespace {

// Keeps the same enemies under two keys: `enemies`, by controller, goes to the logic, and
// `enemyOf`, by chunk index, lets a test change a particular enemy afterwards.
class PatternsUpdateLogicTest : public PatternFlowFixture {
 protected:
  // n chunks stacked 5 apart, each with `enemiesEach` enemies, set up; the top one active.
  void Level(Game::GameMode mode, int n, int enemiesEach = 1) {
    StartLevel(mode);
    for (int i = 0; i < n; ++i) {
      auto* chunk = MakeChunk(("Chunk" + std::to_string(i)).c_str(), 5.0f * static_cast<float>(i));
      // The start direction differs from chunk to chunk, so a rig that kept the previous chunk's
      // facing would fail the transit test. The 20 is an extra turn in degrees, seen later as a
      // progress of 20/360 when a chunk begins.
      AddRound(*chunk, 0.1f * static_cast<float>(i), 20);
      chunk->GetGameObject().AddComponent<ChunkSaveSystem::StraightPatternBounds>();
      auto& list = enemies[chunk];
      for (int e = 0; e < enemiesEach; ++e) {
        FixtureEnemy* enemy = AddEnemy(*chunk);
        list.emplace_back(*enemy);
        enemyOf[i].push_back(enemy);
      }
      chunk->StartInit(nullptr);
      chunks.push_back(chunk);
    }
    Tick();
    chunks.back()->ActivatePhysics(false);
  }
  // Only sets a flag on the enemies; the chunk is finished no earlier than the next UpdatePatterns
  // call.
  void Kill(int chunk) {
    for (auto* e : enemyOf[chunk]) e->killed = true;
  }
  // The lowest active index, as the game controller passes it.
  int FirstActive() const {
    for (size_t i = 0; i < chunks.size(); ++i)
      if (!chunks[i]->isInactivePattern) return static_cast<int>(i);
    return -1;
  }

  std::vector<PatternController*> chunks;
  PatternEnemies enemies;
  std::map<int, std::vector<FixtureEnemy*>> enemyOf;
};

TEST_F(PatternsUpdateLogicTest, DefeatedEnemyClearsTheChunkAndIsKilled) {
  Level(Game::GameMode::AroundTower, 2);
  auto& progress = StartRound<Game::AroundTowerCurveProgress>();
  ChunkSaveSystem::AroundTowerPatternUpdateLogic logic(enemies, chunks, rig->GetTransform());
  logic.UpdatePatterns(FirstActive());
  EXPECT_FALSE(chunks[1]->IsFinished());
  // A defeated enemy has not been killed yet: the logic deals it full damage with cause Other,
  // exactly once, and clears the chunk in the same call.
  enemyOf[1][0]->defeated = true;
  logic.UpdatePatterns(FirstActive());
  EXPECT_TRUE(chunks[1]->IsFinished());
  EXPECT_EQ(enemyOf[1][0]->fullDamage, std::vector<Game::DamageCause>{Game::DamageCause::Other});
  // The checkpoint is the chunk count minus the index of the next chunk, here 2 - 0 = 2.
  EXPECT_EQ(Game::Var::StartFromChunk(), 2) << "a restart begins at the next chunk";
  EXPECT_EQ(progress.CurrentPattern(), chunks[0]);
  EXPECT_TRUE(progress.InTransition());
  EXPECT_FALSE(logic.HandleClick(FirstActive())) << "taps go on to shooting";
  Tick();
  EXPECT_FALSE(chunks[0]->isInactivePattern) << "no activation delay round a tower";
}

TEST_F(PatternsUpdateLogicTest, TwoActiveChunksMustBothBeClear) {
  Level(Game::GameMode::AroundTower, 3);
  // With chunks 1 and 2 both active, FirstActive returns 1, so chunk 1 is the current one, yet the
  // enemy left in chunk 2 holds it back.
  chunks[1]->ActivatePhysics(false);
  ChunkSaveSystem::AroundTowerPatternUpdateLogic logic(enemies, chunks, rig->GetTransform());
  Kill(1);
  logic.UpdatePatterns(FirstActive());
  EXPECT_FALSE(chunks[1]->IsFinished()) << "chunk 2 still holds an enemy";
  Kill(2);
  logic.UpdatePatterns(FirstActive());
  EXPECT_TRUE(chunks[1]->IsFinished());
  EXPECT_FALSE(chunks[2]->IsFinished()) << "only the current chunk is finished";
}

TEST_F(PatternsUpdateLogicTest, LastChunkSetsNoCheckpointAndMovesNothing) {
  Level(Game::GameMode::AroundTower, 1);
  Game::Var::SetStartFromChunk(1);
  ChunkSaveSystem::AroundTowerPatternUpdateLogic logic(enemies, chunks, rig->GetTransform());
  Kill(0);
  logic.UpdatePatterns(0);
  EXPECT_TRUE(chunks[0]->IsFinished());
  auto& time = Game::LevelServices::TimeController();
  Tick();
  EXPECT_TRUE(time.CurrentToken().has_value()) << "the time lapse still plays";
  EXPECT_LT(Platform::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Game::Var::StartFromChunk(), 1);
  // At a scale of 0.15 the lapse's 0.225 s of game time take 1.5 s of real time, which is what the
  // two waits add up to.
  TickSeconds(0.5f);
  EXPECT_NEAR(Platform::Time::TimeScale(), 0.15f, 1e-4f);
  TickSeconds(1.0f);
  EXPECT_FALSE(time.CurrentToken().has_value()) << "the lapse ends after 0.225 s of game time";
  EXPECT_EQ(rig->GetTransform().Position(), Platform::Vector3(0, 0, 0));
  logic.UpdatePatterns(0);
  EXPECT_FALSE(time.CurrentToken().has_value()) << "a finished chunk is not finished again";
}

// An enemy no shot can reach keeps a round going for ever. Play goes on as it
// is; after 90 s of game time with enemies standing and none going down, one
// warning names the chunk that holds them.
TEST_F(PatternsUpdateLogicTest, ARoundWithoutProgressNamesItsChunkOnce) {
  Level(Game::GameMode::AroundTower, 2, 2);
  ChunkSaveSystem::AroundTowerPatternUpdateLogic logic(enemies, chunks, rig->GetTransform());
  TestSupport::LogCapture log;
  const auto play = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.25f); ++i) {
      Tick(1, 0.25f);
      logic.UpdatePatterns(FirstActive());
    }
  };
  // The two runs of 80 s total 160 s, so the silence after them shows that the kill in between
  // resets the watch. Another 20 s make 100 s since that kill, past the limit of 90.
  play(80);
  enemyOf[1][0]->killed = true;  // progress: the watch starts again
  play(80);
  EXPECT_EQ(log.Count("no enemy has gone down"), 0) << "80 s at a time is no stall\n" << log.Text();
  play(20);
  EXPECT_EQ(log.Count("no enemy has gone down for 90 s; chunk 'Chunk1' holds 1 still standing"), 1) << log.Text();
  play(200);
  EXPECT_EQ(log.Count("no enemy has gone down"), 1) << "said once";
  EXPECT_FALSE(chunks[1]->IsFinished()) << "play goes on as it is";
  enemyOf[1][1]->killed = true;
  logic.UpdatePatterns(FirstActive());
  EXPECT_TRUE(chunks[1]->IsFinished());
}

// The cases shift by one whole turn at most, which is why -720 gives -360 and not 0. The tower
// variant leaves 20 alone, while the cottages variant brings positive angles to zero or below: 20
// - 360 = -340.
TEST_F(PatternsUpdateLogicTest, AngleWraps) {
  const struct {
    float in, tower, cottages;
  } cases[] = {{-370, -10, -10}, {20, 20, -340}, {360, 0, 0}, {-720, -360, -360}, {-100, -100, -100}, {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(PatternsUpdateLogic::WrapTowerAngle(c.in), c.tower) << c.in;
    EXPECT_FLOAT_EQ(PatternsUpdateLogic::WrapCottagesAngle(c.in), c.cottages) << c.in;
  }
}

TEST_F(PatternsUpdateLogicTest, TransitLeavesTheRigsBackAlongTheNextChunksStartAndHidesOldChunks) {
  Level(Game::GameMode::AroundTower, 4);
  auto& progress = StartRound<Game::AroundTowerCurveProgress>();
  rig->GetTransform().SetEulerAngles({0, 77, 0});
  struct Listener : Game::HandlerOwner {
    int completed = 0;
    void On(const Game::Events::ChunkCompletedEvent&) { ++completed; }
  } listener;
  Game::GlobalEventDispatcher::Instance().AddListener(listener, &Listener::On);
  ChunkSaveSystem::AroundTowerPatternUpdateLogic logic(enemies, chunks, rig->GetTransform());
  for (int j = 2; j >= 0; --j) {
    Kill(j + 1);
    logic.UpdatePatterns(FirstActive());
    ASSERT_TRUE(chunks[static_cast<size_t>(j) + 1]->IsFinished());
    // 2.5 s of game time, slowed at first by the time lapse.
    TickSeconds(2.4f);
    EXPECT_TRUE(progress.InTransition()) << "to chunk " << j;
    // The lapse stretches 0.225 s of game time to about 1.5 s, so the 2.5 s transit ends after
    // roughly 3.8 s, within the 4.4 s waited in total.
    TickSeconds(2.0f);
    ASSERT_FALSE(progress.InTransition()) << "to chunk " << j;
    EXPECT_EQ(listener.completed, 3 - j) << "the transit's end reports the chunk left";
    const auto& t = rig->GetTransform();
    EXPECT_NEAR(t.Position().y, 5.0f * static_cast<float>(j), 1e-3f);
    const auto* bounds = chunks[static_cast<size_t>(j)]->GetGameObject().GetComponent<ChunkSaveSystem::RoundPatternBounds>();
    EXPECT_NEAR(glm::dot(-t.Forward(), glm::normalize(bounds->NonFirstPatterStart())), 1.0f, 1e-4f) << "chunk " << j;
    Tick();
    EXPECT_NEAR(progress.PatternPercent(), 20.0f / 360.0f, 1e-3f) << "progress starts at the extra turn";
    // The chunk just left stays visible and those above it are hidden: on arrival at chunk 1,
    // chunks 0 to 2 are active and chunk 3 is not.
    for (size_t i = 0; i < chunks.size(); ++i)
      EXPECT_EQ(chunks[i]->GetGameObject().ActiveSelf(), i <= static_cast<size_t>(j) + 1) << "chunk " << i;
  }
  EXPECT_EQ(Game::Var::StartFromChunk(), 4);
  Game::GlobalEventDispatcher::Instance().RemoveListener(listener, &Listener::On);
}

TEST_F(PatternsUpdateLogicTest, TransitEndsAtTheNextChunksStartWhileTheCameraMoverTurns) {
  Level(Game::GameMode::AroundTower, 2);
  auto& progress = StartRound<Game::AroundTowerCurveProgress>();
  Game::CameraRotation mover(rig->GetTransform());
  mover.MoveSpeed = 38;
  ChunkSaveSystem::AroundTowerPatternUpdateLogic logic(enemies, chunks, rig->GetTransform());
  Kill(1);
  logic.UpdatePatterns(FirstActive());
  ASSERT_TRUE(chunks[1]->IsFinished());
  Tick();
  // The mover runs before each tick, so its 38 degrees a second are added while the transit steers
  // the same rig. The limit of 600 frames turns a transit that never ends into a failed assertion
  // instead of a hang.
  for (int i = 0; i < 600 && progress.InTransition(); ++i) {
    mover.Update();
    Tick();
  }
  ASSERT_FALSE(progress.InTransition());
  progress.Update();
  // The mover turns on through the transit's 0.1 s tail: 38 * 0.1 / 360.
  EXPECT_NEAR(progress.PatternPercent(), (20.0f + 3.8f) / 360.0f, 0.005f) << "the chunk begins past its start";
}

TEST_F(PatternsUpdateLogicTest, CottageWakesAfterFourRealSecondsInsideItsSixSecondFlight) {
  Level(Game::GameMode::Cottages, 2);
  chunks[0]->GetTransform().SetPosition({30, 0, 40});
  chunks[0]->GetTransform().SetEulerAngles({0, 90, 0});
  auto& progress = StartRound<Game::AroundTowerCurveProgress>();
  // Slow motion above the time lapse: game time runs at half speed.
  (void)Game::LevelServices::TimeController().AddRequest(0.5f, Game::TimeController::Priority::GamePause, 1.0f);
  ChunkSaveSystem::CottagesPatternsUpdateLogic logic(enemies, chunks, rig->GetTransform());
  Kill(1);
  logic.UpdatePatterns(FirstActive());
  // The waits reach 3.9 and 4.1 s around the wake-up, which ignores the half speed, then 11.6 and
  // 12.2 s around the end of the flight at 6 / 0.5 = 12 s.
  TickSeconds(3.9f);
  EXPECT_TRUE(chunks[0]->isInactivePattern);
  TickSeconds(0.2f);
  EXPECT_FALSE(chunks[0]->isInactivePattern) << "4 s of real time";
  EXPECT_TRUE(progress.InTransition());
  TickSeconds(7.5f);
  EXPECT_TRUE(progress.InTransition()) << "6 s of game time are 12 s real";
  TickSeconds(0.6f);
  EXPECT_FALSE(progress.InTransition());
  // Chunk offset (0, 0, 2) and camera offset y 6 from the packed configuration.
  const Platform::Vector3 p = rig->GetTransform().LocalPosition();
  // The chunk is yawed by 90 degrees, so its forward offset of 2 lies along world x and is
  // subtracted there, while z stays at 40. The height is the chunk's 0 plus the camera's 6.
  EXPECT_NEAR(p.x, 30 - 2, 1e-3f);
  EXPECT_NEAR(p.y, 6, 1e-3f);
  EXPECT_NEAR(p.z, 40, 1e-3f);
}

}  // namespace
