// Enemies in a running chunk allocate nothing per frame: a steady frame with
// thirty active enemies (states, fall checks, bars) allocates no more than
// the same frame without them.
#include "../../support/CountingAllocator.h"

#include <gtest/gtest.h>

#include "../ShootingFixture.h"

using namespace ShootingTest;

namespace {

class EnemyFramesTest : public ShootingFixture {};

TEST_F(EnemyFramesTest, ThirtyEnemiesAddNoAllocationsToASteadyFrame) {
  MakePlayer();
  const long empty = TestSupport::CountAllocations([&] { Step(0.5f); });
  std::vector<Game::Enemy*> enemies;
  for (int i = 0; i < 30; ++i) {
    Game::Enemy* enemy = Spawn("Prefabs/Chunk/ArmoredEnemy", {3.0f * static_cast<float>(i % 6), 0, 3.0f * static_cast<float>(i / 6)});
    enemy->SetAttentionPercent(0.1f);
    enemy->SetShootPercent(0.2f);
    enemy->Activate();
    enemies.push_back(enemy);
  }
  // Noticed, turned, shot: then cycling for the rest of the chunk.
  for (int i = 0; i < 20; ++i) Step(0.15f);
  Step(0.25f);
  const long withEnemies = TestSupport::CountAllocations([&] { Step(0.5f); }, 30);
  EXPECT_LE(withEnemies, empty);
  for (Game::Enemy* enemy : enemies) {
    EXPECT_TRUE(enemy->IsAlive());
    EXPECT_TRUE(enemy->IsShotMade());
    EXPECT_TRUE(enemy->CurrentHealthBar());
  }
}

}  // namespace
