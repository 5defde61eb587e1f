// The crowd debug switches applied to a scene's spawners at the start of an attempt.
#include <gtest/gtest.h>

#include "../../support/EngineFixture.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/settings/GlobalSettings.h"
#include "cover/props/CoverProps.h"
#include "cover/runners/RunnerController.h"
#include "cover/services/CoverMotionService.h"
#include "cover/spawners/EnemySpawnedEvent.h"
#include "cover/spawners/Spawner.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Fixture for tests that flip process-wide crowd switches. TearDown puts both flags back and
// empties the shared dispatcher before the base teardown, so a later test starts with neither
// crowd mode on and no leftover listeners.
class CoverMotionServiceTest : public TestSupport::EngineTest {
 protected:
  void TearDown() override {
    Game::GlobalSettings::Switches.HugeCrowds = false;
    Game::GlobalSettings::Switches.EnemiesSpawnCountX2 = false;
    // A failed ASSERT leaves the test body before DeInit is reached, so the service's listener
    // could otherwise stay registered after the local service is gone.
    Game::GlobalEventDispatcher::Instance().Clear();
    EngineTest::TearDown();
  }
  // Three plain spawners of 4 waves of 2 and an armored one of 5 waves of 1.
  std::vector<Game::Spawner*> Spawners() {
    std::vector<Game::Spawner*> out;
    for (int i = 0; i < 3; ++i) {
      out.push_back(Make("Point")->AddComponent<Game::Spawner>());
      out.back()->SetupSpawnCount(4, 2);
    }
    out.push_back(Make("ArmoredPoint")->AddComponent<Game::SpawnerArmored>());
    out.back()->SetupSpawnCount(5, 1);
    return out;
  }
};

TEST_F(CoverMotionServiceTest, HugeCrowdsShareTheCrowdOverEverySpawnerButOnlyPlainOnesRelease) {
  const auto spawners = Spawners();
  Game::GlobalSettings::Switches.HugeCrowds = true;
  Game::GlobalSettings::Switches.EnemiesSpawnCountX2 = true;  // only the first switch on applies
  Game::GlobalSettings::Switches.CrowdSize = 1000;
  Game::CoverMotionService service;
  service.Init();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(spawners[i]->SpawnCount(), 1) << i;
    // The crowd is divided by all four spawners, the armored one included: 1000 / 4 = 250. The
    // three plain ones then release 750 in one wave each, while the armored one keeps its 5 waves
    // and gets no path.
    EXPECT_EQ(spawners[i]->SpawnEnemiesCount(), 250) << i;
    EXPECT_TRUE(spawners[i]->GetGameObject().GetComponent<Game::SpawnerPath>()) << i;
  }
  EXPECT_EQ(spawners[3]->SpawnCount(), 5);
  EXPECT_FALSE(spawners[3]->GetGameObject().GetComponent<Game::SpawnerPath>());

  // Cohort numbers are handed out from a shared counter, so it must restart here for the first
  // enemy to get 0 and the second 1.
  Game::AnimatorDistanceController::ResetCohorts();
  Platform::GameObject* enemy = Make("Runner");
  auto* body = enemy->AddComponent<Platform::Rigidbody>();
  auto* runner = enemy->AddComponent<Game::EnemyRunnerController>();
  runner->Setup(nullptr, body);
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::EnemySpawnedEvent{*runner});
  EXPECT_FALSE(runner->CanFall());
  // Each spawned enemy of the crowd takes the next cohort of the far-animator check.
  Platform::GameObject* second = Make("Runner");
  auto* secondRunner = second->AddComponent<Game::EnemyRunnerController>();
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::EnemySpawnedEvent{*secondRunner});
  auto* culling = enemy->GetComponent<Game::AnimatorDistanceController>();
  auto* secondCulling = second->GetComponent<Game::AnimatorDistanceController>();
  ASSERT_TRUE(culling && secondCulling) << "every crowd enemy checks its animator's distance";
  EXPECT_EQ(culling->Cohort(), 0);
  EXPECT_EQ(secondCulling->Cohort(), 1);
  // The body is looked for after a frame has run, so its removal need not take effect during the
  // dispatch itself.
  Frames(1);
  EXPECT_FALSE(enemy->GetComponent<Platform::Rigidbody>()) << "crowds run without bodies";
  service.DeInit();
  EXPECT_EQ(Game::GlobalEventDispatcher::Instance().ListenerCount<Game::EnemySpawnedEvent>(), 0u);
}

TEST_F(CoverMotionServiceTest, DoubledCountsDoubleThePlainSpawnersWaves) {
  const auto spawners = Spawners();
  Game::GlobalSettings::Switches.EnemiesSpawnCountX2 = true;
  Game::CoverMotionService service;
  service.Init();
  for (int i = 0; i < 3; ++i) {
    // The doubling goes into the number of waves, 4 * 2 = 8, and leaves the wave size at 2, so a
    // plain spawner releases 16 enemies instead of 8.
    EXPECT_EQ(spawners[i]->SpawnCount(), 8) << i;
    EXPECT_EQ(spawners[i]->SpawnEnemiesCount(), 2) << i;
  }
  EXPECT_EQ(spawners[3]->SpawnCount(), 5);
  service.DeInit();
}

}  // namespace
