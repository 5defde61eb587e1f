// The light cover-crowd enemy: always defeated, numbers for every hit, one
// down event per kill, and the same fall check.
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "core/pool/PoolManager.h"
#include "platform/ui/Text.h"
#include "shooting/display/HitValueObject.h"
#include "shooting/enemies/SimpleEnemy.h"

using namespace ShootingTest;

namespace {

class SimpleEnemyTest : public ShootingFixture {
 protected:
  Game::SimpleEnemy* Crowd(Platform::Vector3 at = {0, 0, 0}) {
    Platform::GameObject* go = Make("Crowd", chunkObject);
    // The object stays switched off while it is placed and given its health type, so its first
    // active moment already finds both in place. Activate comes last, on an object that is
    // switched on.
    go->SetActive(false);
    go->GetTransform().SetPosition(at);
    auto* enemy = go->AddComponent<Game::SimpleEnemy>();
    enemy->SetHealthType(Game::HealthType::Simple);
    go->SetActive(true);
    enemy->Activate();
    return enemy;
  }
};

TEST_F(SimpleEnemyTest, ShowsANumberForEveryHitAndCountsItsKillOnce) {
  SetHealth({{Game::HealthType::Simple, 2}});
  DownEvents downs;
  Game::SimpleEnemy* enemy = Crowd();
  EXPECT_TRUE(enemy->IsDefeated());
  Hit(*enemy, 0);
  std::vector<Game::HitValueObject*> numbers;
  engine->FindObjectsOfType(numbers, false);
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->GetGameObject()->GetComponent<Platform::Text>()->GetText(), "0");
  Hit(*enemy, 2);
  // Simple health is 2, so the first hit of 2 already used it up and this one lands on a killed
  // enemy. It must not raise a second down event.
  Hit(*enemy, 2);
  EXPECT_TRUE(enemy->IsKilled());
  EXPECT_EQ(downs.count, 1);
  enemy->StunEnable(1);
  EXPECT_FALSE(enemy->IsStun());
}

TEST_F(SimpleEnemyTest, FallsWithoutAFloorAndLeavesQuietlyByDifficulty) {
  DownEvents downs;
  Game::SimpleEnemy* falling = Crowd({0, 5, 0});
  Game::SimpleEnemy* filtered = Crowd({2, 0, 0});
  Step(0);
  EXPECT_TRUE(falling->IsKilled());
  EXPECT_EQ(downs.lastCause, static_cast<int>(Game::DamageCause::Fall));
  filtered->DeactivateByDifficulty();
  EXPECT_TRUE(filtered->IsKilled());
  EXPECT_FALSE(filtered->GetGameObject().ActiveSelf());
  // Still one event, the one from the fall. Leaving by difficulty marks the enemy killed and
  // switches its object off, but raises no down event.
  EXPECT_EQ(downs.count, 1);
}

}  // namespace
