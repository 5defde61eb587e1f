// The walker of middle_4 played as the game plays it: its steps come with its
// template, and once the round's progress reaches a step it walks to the
// step's point of the floor plan and turns as the step says.
#include <gtest/gtest.h>

#include <vector>

#include "chunks/flow/PatternController.h"
#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"
#include "flow/game/GameController.h"
#include "flow/game/LevelController.h"
#include "integration/OneChunkRound.h"
#include "platform/engine/Engine.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/enemies/EnemyMovement.h"
#include "support/InstalledGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class WalkingEnemyRound : public ::testing::Test, protected TestSupport::InstalledGame {
 protected:
  WalkingEnemyRound() : InstalledGame("vantage-walker-round") {}
};

TEST_F(WalkingEnemyRound, TheWalkerOfMiddle4WalksToItsStepAndTurns) {
  Game::GameController* controller = RoundTests::StartOneChunkRound(*engine, "middle_4.bytes", kFrame);
  ASSERT_TRUE(controller) << "the round on middle_4 did not start";
  const auto patterns = controller->Patterns();
  ASSERT_EQ(patterns.size(), 1u);

  std::vector<Game::Enemy*> enemies;
  patterns[0]->GetGameObject().GetComponentsInChildren(enemies);
  Game::Enemy* walker = nullptr;
  for (auto* e : enemies) {
    if (e->GetGameObject().GetComponent<Game::EnemyMovement>()) walker = e;
    // Nobody fires: a shot at the player would end the round before the walk.
    e->SetPhases({});
    e->SetShootPercent(2);
  }
  ASSERT_TRUE(walker) << "middle_4 has no walking enemy";
  const auto* movement = walker->GetGameObject().GetComponent<Game::EnemyMovement>();
  ASSERT_EQ(movement->MovementSteps().size(), 1u);
  const Game::MovementStep step = movement->MovementSteps()[0];
  const Platform::Vector3 start = walker->GetTransform().Position();

  for (int i = 0; i < 60 * 60 && movement->CanMove(); ++i) engine->Step(kFrame);
  ASSERT_FALSE(movement->CanMove()) << "the walk never ended";
  const Platform::Vector3 end = walker->GetTransform().Position();
  EXPECT_NEAR(end.x, step.DestinationPoint.x, 1e-3f);
  EXPECT_NEAR(end.z, step.DestinationPoint.z, 1e-3f);
  EXPECT_NEAR(end.y, start.y, 1e-3f) << "a walker keeps its height";
  const Platform::Vector3 forward = walker->GetTransform().Forward();
  EXPECT_NEAR(forward.z, -1, 1e-3f) << "half a turn: it faces back into the tower";
}

}  // namespace
