// middle_4 on easy: its Enemy_3 is left out on that difficulty and the chunk
// has no slow-motion segment to switch it off. The round's count and the
// enemies in play must agree, and downing those in play wins the round.
#include <gtest/gtest.h>

#include <vector>

#include "chunks/flow/PatternController.h"
#include "core/contracts/IEnemy.h"
#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"
#include "flow/game/GameController.h"
#include "flow/game/LevelController.h"
#include "integration/OneChunkRound.h"
#include "platform/engine/Engine.h"
#include "shooting/enemies/Enemy.h"
#include "support/InstalledGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class LeftOutEnemyRound : public ::testing::Test, protected TestSupport::InstalledGame {
 protected:
  LeftOutEnemyRound() : InstalledGame("vantage-left-out-round") {}
};

std::vector<Game::IEnemy*> InPlay(ChunkSaveSystem::PatternController& chunk) {
  std::vector<Game::IEnemy*> enemies, out;
  chunk.GetGameObject().GetComponentsInChildren(enemies);
  for (Game::IEnemy* e : enemies)
    if (!e->IsKilled()) out.push_back(e);
  return out;
}

TEST_F(LeftOutEnemyRound, OnEasyTheCountMatchesTheEnemiesInPlayAndTheirDownWinsTheRound) {
  Game::Var::SetCurrentLevel(4);
  Game::Var::SetGameDifficultyValue(10);
  ASSERT_EQ(Game::GlobalSettings::GetGameDifficulty(), Game::GlobalSettings::GameDifficulty::Easy);
  Game::GameController* controller = RoundTests::StartOneChunkRound(*engine, "middle_4.bytes", kFrame);
  ASSERT_TRUE(controller) << "the round on middle_4 did not start";
  const auto patterns = controller->Patterns();
  ASSERT_EQ(patterns.size(), 1u);

  const std::vector<Game::IEnemy*> inPlay = InPlay(*patterns[0]);
  const int32_t counted =
      controller->SimpleEnemiesCount() + controller->ArmoredEnemiesCount() + controller->BossEnemiesCount();
  EXPECT_EQ(static_cast<int32_t>(inPlay.size()), counted) << "an enemy the round does not count is in play";
  EXPECT_EQ(patterns[0]->GetEnemiesCount(), counted);

  for (Game::IEnemy* e : inPlay) {
    // Nobody fires: a shot at the player would end the round first.
    if (auto* enemy = dynamic_cast<Game::Enemy*>(e)) {
      enemy->SetPhases({});
      enemy->SetShootPercent(2);
    }
  }
  for (Game::IEnemy* e : inPlay) e->SetFullDamage(Game::DamageCause::Other);
  EXPECT_TRUE(InPlay(*patterns[0]).empty());
  // The win advances the level; the driver tears the controller down with it.
  for (int i = 0; i < 300 && Game::Var::CurrentLevel() == 4; ++i) engine->Step(kFrame);
  EXPECT_EQ(Game::Var::CurrentLevel(), 5) << "the round did not complete with every enemy in play down";
}

}  // namespace
