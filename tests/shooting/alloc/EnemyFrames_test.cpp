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

// An enemy that aims again (a second phase, or after a walk) shows the mark
// it already has: one mark object for both aims, and showing it again makes
// nothing new.
TEST_F(EnemyFramesTest, AnEnemyThatAimsTwiceHoldsOneMark) {
  MakePlayer();
  Game::Enemy* enemy = Spawn("Prefabs/Chunk/ArmoredEnemy", {0, 0, 0});
  ASSERT_NE(enemy, nullptr);
  enemy->SetPhases({{0.1f, 0.2f, 0.4f, 0.5f}, {0.6f, 0.7f, 0.9f, 0.5f}});
  enemy->Activate();
  Platform::Handle<Platform::GameObject> first;
  bool shownInPhase[2] = {false, false};
  const int frames = 600;
  for (int i = 0; i <= frames; ++i) {
    const float p = static_cast<float>(i) / frames;
    Step(p);
    Platform::GameObject* mark = enemy->ExclamationMarkObject();
    if (!mark) continue;
    if (!shownInPhase[0] && !shownInPhase[1]) first = mark;
    ASSERT_EQ(first.GetAlive(), mark) << "a new mark at p " << p;
    shownInPhase[p < 0.5f ? 0 : 1] = true;
  }
  ASSERT_TRUE(enemy->IsAlive());
  EXPECT_TRUE(shownInPhase[0] && shownInPhase[1]) << "both aims show the mark";
  int marks = 0;
  for (Platform::Transform* child : enemy->GetTransform().Children())
    marks += child->GetGameObject().Name().starts_with("ExclamationMark");
  EXPECT_EQ(marks, 1);
  // Aiming again, frame by frame, costs no more than the frames alone.
  const long plain = TestSupport::CountAllocations([&] { Step(1); Step(1); }, 10, 30);
  const long aims = TestSupport::CountAllocations(
      [&] {
        enemy->HideExclamationMark();
        Step(1);
        enemy->ShowExclamationMark();
        Step(1);
      },
      10, 30);
  EXPECT_LE(aims, plain);
}

}  // namespace
