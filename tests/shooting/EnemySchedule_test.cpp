// An enemy's attack planned in pattern progress: attention, shot, cycle,
// phases, stuns and replanning, driven frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ShootingFixture.h"
#include "shooting/enemies/EnemyBehaviours.h"

using namespace ShootingTest;

namespace {

// Enemies here plan in pattern progress from 0 to 1: attention at 0.2, shot at 0.5, a stun of
// 0.05. Step names the progress to go to, while Tick lets game time pass, so the tests can tell
// which of the two a change depends on.
class EnemyScheduleTest : public ShootingFixture {
 protected:
  Game::Enemy* Armed(std::vector<Game::EnemyPhase> phases = {}) {
    Game::Enemy* enemy = Spawn("Prefabs/Chunk/ArmoredEnemy", {0, 0, 0});
    enemy->SetAttentionPercent(0.2f);
    enemy->SetShootPercent(0.5f);
    enemy->SetStunTime(0.05f);
    enemy->SetPhases(std::move(phases));
    enemy->Activate();
    return enemy;
  }
  template <class State>
  static bool In(const Game::Enemy& e) {
    // No current state gives false, and a class derived from State would match as well.
    return dynamic_cast<const State*>(e.CurrentState()) != nullptr;
  }
};

TEST_F(EnemyScheduleTest, WithoutPhasesItNoticesShootsOnceCyclesAndIsDefeatedAfterItsShot) {
  MakePlayer();
  Game::Enemy* enemy = Armed();
  struct Frame {
    float p;
    bool idle, aggressive, cycle, shot;
  } frames[] = {
      {0.0f, true, false, false, false},  {0.1f, true, false, false, false},
      {0.25f, false, true, false, false}, {0.45f, false, true, false, false},
      {0.5f, false, false, true, true},   {0.7f, false, false, true, true},
  };
  // Attention at 0.2 falls between two samples: 0.1 is still idle and 0.25 aggressive. The shot's
  // bound is inclusive, since 0.5 itself already shoots, and the shot flag stays set through the
  // cycle.
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.p);
    Step(f.p);
    EXPECT_EQ(In<Game::IdleBehavior>(*enemy), f.idle);
    EXPECT_EQ(In<Game::AggressiveBehavior>(*enemy), f.aggressive);
    EXPECT_EQ(In<Game::CycleBehaviour>(*enemy), f.cycle);
    EXPECT_EQ(enemy->IsShotMade(), f.shot);
  }
  EXPECT_FALSE(enemy->IsDefeated());
  // No new progress is given here: defeat follows the shot by game time, and a defeated enemy
  // still counts as alive.
  Tick(20);  // a third of a second of game time
  EXPECT_TRUE(enemy->IsDefeated());
  EXPECT_TRUE(enemy->IsAlive());
  // The lap starts again: the attack repeats from idle.
  Step(0.05f);
  EXPECT_TRUE(In<Game::IdleBehavior>(*enemy));
}

// An aggressive enemy turns to the player and then holds its heading: its
// pose stops changing while the player stands, and it turns again, all the
// way, when the player moves.
TEST_F(EnemyScheduleTest, AnAggressiveEnemyHoldsItsHeadingOnAStillPlayerAndFollowsAMovedOne) {
  Game::Player* player = MakePlayer({0, 1.5f, -8});
  Game::Enemy* enemy = Armed();
  Step(0.25f);
  ASSERT_TRUE(In<Game::AggressiveBehavior>(*enemy));
  const Platform::Transform& pose = enemy->GetTransform();
  auto headingError = [&] {
    Platform::Vector3 to = player->Head()->Position() - pose.Position();
    Platform::Vector3 forward = pose.Rotation() * Platform::Vector3{0, 0, 1};
    // Heights are dropped because a heading is a turn about the vertical; a head above or below
    // the enemy's position is no error.
    to.y = forward.y = 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(to), glm::normalize(forward)), -1.0f, 1.0f)));
  };
  // Seen from the enemy at the origin, the second place is about 50 degrees round from the first,
  // so a turn that stops early shows.
  for (const Platform::Vector3 at : {Platform::Vector3{0, 1.5f, -8}, Platform::Vector3{6, 1.5f, -5}}) {
    SCOPED_TRACE(at.x);
    player->GetTransform().SetPosition(at);
    Tick(120);
    ASSERT_TRUE(In<Game::AggressiveBehavior>(*enemy));
    EXPECT_LT(headingError(), 0.1f);
    // Comparing stamps also catches corrections far smaller than the 0.1 degree allowed above,
    // which an enemy that never settles would keep making.
    const uint64_t settled = pose.ChangeStamp();
    Tick(30);
    EXPECT_EQ(pose.ChangeStamp(), settled) << "a still player leaves the enemy's pose alone";
  }
}

TEST_F(EnemyScheduleTest, AnEnemyPastItsShootPercentBeforeShootingStaysPut) {
  MakePlayer();
  Game::Enemy* enemy = Armed();
  Step(0.1f);
  Step(0.8f);  // idle sees attention passed: the choice finds the shot window gone
  EXPECT_TRUE(In<Game::IdleBehavior>(*enemy));
  EXPECT_FALSE(enemy->IsShotMade());
}

TEST_F(EnemyScheduleTest, AHitStunsAndPlansTheNextShotInsideItsPhase) {
  MakePlayer();
  const std::vector<Game::EnemyPhase> phases = {{0.05f, 0.1f, 0.2f, 0.1f}, {0.22f, 0.3f, 0.6f, 0.1f}};
  struct Case {
    float hitAt;
    // The plan is the hit's progress plus the phase's fourth number: 0.35 + 0.1 = 0.45 and 0.25 +
    // 0.1 = 0.35. Both hits fall in the second phase, and both plans stay below its third number,
    // 0.6, so the shots are taken.
    float planned;
  } cases[] = {{0.35f, 0.45f}, {0.25f, 0.35f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitAt);
    Game::Enemy* enemy = Armed(phases);
    Step(c.hitAt);
    Hit(*enemy, 1);
    EXPECT_TRUE(In<Game::StunBehaviour>(*enemy));
    EXPECT_FLOAT_EQ(enemy->NextCorrectShotPercent(), c.planned);
    // The stun ends past p + stun time, then the planned shot is taken.
    Step(c.hitAt + 0.06f);
    EXPECT_TRUE(In<Game::AggressiveBehavior>(*enemy));
    EXPECT_FLOAT_EQ(static_cast<const Game::AggressiveBehavior*>(enemy->CurrentState())->ShootPercent(), c.planned);
    Step(c.planned);
    EXPECT_TRUE(enemy->IsShotMade());
    engine->Destroy(&enemy->GetGameObject());
    Tick(1);
  }
}

TEST_F(EnemyScheduleTest, APlanPastThePhaseWindowSkipsItsShot) {
  MakePlayer();
  // Hit at 0.55 with delta 0.1: the plan (0.65) is past the window's end (0.6).
  Game::Enemy* enemy = Armed({{0.2f, 0.3f, 0.6f, 0.1f}, {0.7f, 0.8f, 0.9f, 0.05f}});
  Step(0.55f);
  Hit(*enemy, 1);
  EXPECT_FLOAT_EQ(enemy->NextCorrectShotPercent(), 0.65f);
  // The stun ended at 0.55 + 0.05 = 0.60, so a new choice has been made, while the second phase's
  // attention at 0.7 is still ahead.
  Step(0.62f);
  // Next choice: phase 1 skipped for shooting, phase 2 waits for its attention.
  EXPECT_TRUE(In<Game::IdleBehavior>(*enemy));
  // Counted from 0, so 1 is the second phase.
  EXPECT_EQ(static_cast<const Game::IdleBehavior*>(enemy->CurrentState())->PhaseIndex(), 1);
  EXPECT_FALSE(enemy->IsShotMade());
}

TEST_F(EnemyScheduleTest, WithoutAPlayerTheAggressiveEnemyNeverShootsAndSaysSoOnce) {
  LogLines log;
  Game::Enemy* enemy = Armed();
  for (float p = 0; p <= 1.0f; p += 0.05f) Step(p);
  EXPECT_FALSE(enemy->IsShotMade());
  const std::string warnings = log.Warnings();
  const size_t first = warnings.find("no player to aim at");
  ASSERT_NE(first, std::string::npos);
  // Searching on from just after the first match shows that later steps don't repeat the warning.
  EXPECT_EQ(warnings.find("no player to aim at", first + 1), std::string::npos);
}

TEST_F(EnemyScheduleTest, BadChunkValuesAreLoggedAndNeverFire) {
  MakePlayer();
  LogLines log;
  Game::Enemy* enemy = Spawn("Prefabs/Chunk/SimpleEnemy");
  enemy->SetIdleState(static_cast<Game::EnemyIdleState>(99));
  enemy->SetAimShootState(static_cast<Game::EnemyAimShootState>(-3));
  enemy->SetAttentionPercent(0.1f);
  // Comparisons with NaN are false, so a shot at this progress would silently never come; the log
  // line checked below is what reveals the bad value.
  enemy->SetShootPercent(std::numeric_limits<float>::quiet_NaN());
  enemy->Activate();
  EXPECT_EQ(enemy->IdleState(), Game::EnemyIdleState::Stay);
  EXPECT_EQ(enemy->AimShootState(), Game::EnemyAimShootState::Stay);
  for (float p = 0; p <= 1.0f; p += 0.05f) Step(p);
  EXPECT_FALSE(enemy->IsShotMade());
  EXPECT_NE(log.Warnings().find("no pose"), std::string::npos);
  EXPECT_NE(log.Warnings().find("not a number"), std::string::npos);
}

TEST_F(EnemyScheduleTest, NothingIsChosenBeforeTheGameStarts) {
  MakePlayer();
  // Undone before the enemy is armed. The loop then passes 0.2 and 0.5, where a started game would
  // bring attention and a shot.
  Game::DataStorage::Data::LevelState().DeInitGame();
  Game::Enemy* enemy = Armed();
  for (float p = 0; p <= 1.0f; p += 0.1f) Step(p);
  EXPECT_TRUE(In<Game::IdleBehavior>(*enemy));
  EXPECT_FALSE(enemy->IsShotMade());
}

}  // namespace
