// Walking steps, flights and the fall check.
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "shooting/enemies/AirEnemyMovement.h"
#include "shooting/enemies/EnemyMovement.h"

using namespace ShootingTest;

namespace {

class WalksTest : public ShootingFixture {
 protected:
  Game::Enemy* Walker(std::vector<Game::MovementStep> steps) {
    Platform::GameObject* go = engine->Instantiate(Platform::Template{"Prefabs/Chunk/SimpleEnemy"}, &chunkObject->GetTransform());
    // The template's steps come before the enemy reads them at creation.
    go->SetActive(false);
    go->AddComponent<Game::EnemyMovement>()->SetMovementSteps(std::move(steps));
    auto* enemy = go->GetComponent<Game::Enemy>();
    enemy->SetMovementConfig(go->GetComponent<Game::EnemyMovement>());
    go->SetActive(true);
    // The walk case steps no further than 0.1, so attention at 0.9 and shooting at 0.95 stay out
    // of reach and cannot disturb the walk.
    enemy->SetAttentionPercent(0.9f);
    enemy->SetShootPercent(0.95f);
    enemy->Activate();
    return enemy;
  }
};

TEST_F(WalksTest, StepsEndAtTheirDestinationFacingTheirEndDirection) {
  struct Case {
    float time;
    int framesToArrive;
  } cases[] = {{0, 1}, {1, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Game::Enemy* enemy = Walker({{0.1f, 0.25f, c.time, {4, 7, 3}, 0}});
    Step(0.05f);
    Step(0.1f);  // the walk starts here
    for (int i = 1; i < c.framesToArrive; ++i) {
      Step(0.1f);
      EXPECT_LT(enemy->GetTransform().Position().x, 4.0f) << i;
    }
    Step(0.1f);
    Step(0.1f);
    const Platform::Vector3 at = enemy->GetTransform().Position();
    EXPECT_NEAR(at.x, 4, 1e-4f);
    EXPECT_NEAR(at.y, 0, 1e-4f);  // the walk keeps the enemy's height
    EXPECT_NEAR(at.z, 3, 1e-4f);
    EXPECT_NEAR(enemy->GetTransform().EulerAngles().y, 270, 0.01f);  // yaw -90
    EXPECT_FALSE(enemy->MovementConfig()->CanMove());
    EXPECT_TRUE(enemy->IsAlive());
    // The finished enemy is removed, and a frame run, before the next case puts its own walker in
    // the same place.
    engine->Destroy(&enemy->GetGameObject());
    Tick(1);
  }
}

TEST_F(WalksTest, AFloorKeepsAnEnemyAliveAndLosingItKillsItByFalling) {
  DownEvents downs;
  Game::Enemy* enemy = Spawn();
  enemy->Activate();
  // Sixty steps with the floor in place come first, so the later kill can only be put down to the
  // floor's removal.
  for (int i = 0; i < 60; ++i) Step(0);
  EXPECT_TRUE(enemy->IsAlive());
  engine->Destroy(floor);
  Step(0);
  Step(0);
  EXPECT_TRUE(enemy->IsKilled());
  EXPECT_EQ(downs.count, 1);
  EXPECT_EQ(downs.lastCause, static_cast<int>(Game::DamageCause::Fall));
}

TEST_F(WalksTest, AnEnemyStandingOnAnotherCharacterFalls) {
  Game::Enemy* below = Spawn("Prefabs/Chunk/SimpleEnemy", {10, 0, 0});
  // The upper enemy shares x and z with the lower one, 1.9 above it, so what lies beneath its feet
  // is a character. That does not count as a floor, while the lower enemy lives through the same
  // two steps.
  Game::Enemy* above = Spawn("Prefabs/Chunk/SimpleEnemy", {10, 1.9f, 0});
  below->Activate();
  above->Activate();
  Step(0);
  Step(0);
  EXPECT_TRUE(below->IsAlive());
  EXPECT_TRUE(above->IsKilled());
}

TEST_F(WalksTest, FlightsLoopBackAndForthAndKilledFlyersFlyOn) {
  Game::Enemy* flyer = Spawn("Prefabs/Chunk/SimpleEnemy", {0, 0, 0});
  // Without this the fall check could kill the flyer, and the kill below has to come from the hit.
  flyer->SetIsKillByGravity(false);
  auto* air = flyer->GetGameObject().AddComponent<Game::AirEnemyMovement>();
  // The linear curve runs from 0 to 1 in half a second, so 15 ticks cover half of the 6 units and
  // z reads 3. The next 15 bring it to 6, and after the turn another 15 bring it back to about 3.
  air->Set({0, 0, 6}, Platform::AnimationCurve::Linear(0, 0, 0.5f, 1), true, false);
  Step(0);  // the flight's start point is taken on its first frame
  flyer->Activate();
  Tick(15);
  EXPECT_NEAR(flyer->GetTransform().Position().z, 3, 0.3f);
  Hit(*flyer, 1000);
  ASSERT_TRUE(flyer->IsKilled());
  Tick(15);
  EXPECT_NEAR(flyer->GetTransform().Position().z, 6, 0.3f);
  Tick(2);  // the rest at the far end, then back
  Tick(15);
  EXPECT_NEAR(flyer->GetTransform().Position().z, 3, 0.5f);
}

TEST_F(WalksTest, AFlightCurveWithoutKeysNeverFlies) {
  // Log capture starts before the empty curve is set, so the warning is caught whether Set or a
  // later frame raises it.
  LogLines log;
  Game::Enemy* flyer = Spawn("Prefabs/Chunk/SimpleEnemy", {0, 0, 0});
  auto* air = flyer->GetGameObject().AddComponent<Game::AirEnemyMovement>();
  air->Set({0, 0, 6}, Platform::AnimationCurve{}, false, false);
  Step(0);
  flyer->Activate();
  Tick(30);
  EXPECT_FALSE(air->IsFlying());
  EXPECT_NEAR(flyer->GetTransform().Position().z, 0, 1e-5f);
  EXPECT_NE(log.Warnings().find("no keys"), std::string::npos);
}

}  // namespace
