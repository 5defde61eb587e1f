// The cover level root at run time: kill counts, checkpoints saved and
// resumed, the finish, and what it reports to analytics.
#include <gtest/gtest.h>

#include "../CoverLevelFixture.h"
#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "cover/level/CoverPatternController.h"
#include "cover/level/LevelFinish.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "shooting/enemies/Enemy.h"
#include "skins/sources/SkinSources.h"

using namespace ChunkSaveSystem;
using namespace CoverTests;

namespace {

// Bus events raised during a test, by class.
struct Heard {
  int restores = 0;
  std::vector<int> checkpoints;
  std::vector<Platform::GameObject*> finishes;
  // The handlers are static functions with no object of their own, so they reach the running
  // test's record through this pointer. It must be set before the first dispatch and stay set
  // while they are registered, since each handler dereferences it unchecked.
  static inline Heard* current = nullptr;
  static void Restore(const Game::RestoreFromCheckpointEvent&) { ++current->restores; }
  static void Checkpoint(const Game::CoverCheckpointTakenEvent& e) { current->checkpoints.push_back(e.Number); }
  static void Finish(const Game::AgentReachedFinish& e) { current->finishes.push_back(e.Agent.GetAlive()); }
};

// Base of the run tests. A test calls Load to build the level, then StartLevel if it wants the run
// to begin or resume, and drives triggers and kills by hand. Checkpoint keys and the heard events
// outlive Unload, so a test can restart the level and still see what the earlier run left behind.
class CoverLevelRunTest : public CoverLevelTest {
 protected:
  void SetUp() override {
    CoverLevelTest::SetUp();
    // The saved checkpoint is global and would carry over from an earlier test, making StartLevel
    // resume instead of starting fresh.
    Game::Var::ResetCoverCheckpoint();
    Heard::current = &heard;
    auto& bus = Game::GlobalEventDispatcher::Instance();
    bus.AddListener(&Heard::Restore);
    bus.AddListener(&Heard::Checkpoint);
    bus.AddListener(&Heard::Finish);
  }
  void TearDown() override {
    // The bus is emptied before the pointer is nulled, so no late event can reach a handler that
    // has no record to write to.
    Game::GlobalEventDispatcher::Instance().Clear();
    Heard::current = nullptr;
    CoverLevelTest::TearDown();
  }

  // Builds the level, lets its checkpoints find the root and gives the
  // hostage a collider tagged as running agents are.
  Game::CoverPatternController* Load(ChunkFile f = Level()) {
    // Half a metre above the floor on purpose: the resume test expects the hostage at height 0
    // within 0.3, so a hostage left at the checkpoint's own 0.5 would fail.
    f.objects[kCheck1]._positionX = 2, f.objects[kCheck1]._positionY = 0.5f, f.objects[kCheck1]._positionZ = 3;
    f.objects[kCheck2]._positionX = 40;  // far from the 10 m floor
    // A second Load in the same test would otherwise keep transforms that Unload has destroyed.
    objects.clear();
    ChunkBuildResult r = BuildLevel(f, objects);
    EXPECT_TRUE(r.Ok()) << r.error;
    if (!r.Ok()) return nullptr;
    Frames(1);
    Platform::GameObject& agent = objects[kAgent]->GetGameObject();
    agent.SetTag(Game::Tags::RunningAgent);
    hostageCollider = agent.AddComponent<Platform::BoxCollider>();
    return r.root->GetComponent<Game::CoverPatternController>();
  }
  void Unload() {
    // The list is copied first because destroying a child changes the parent's own list while the
    // loop walks it.
    const std::vector<Platform::Transform*> built = root->GetTransform().Children();
    for (Platform::Transform* t : built) engine->DestroyImmediate(&t->GetGameObject());
    Game::GlobalEventDispatcher::Instance().Clear();  // as a scene end does
    // Clearing the bus dropped the test's handlers too, so they are added again. The counts
    // already in the record are kept.
    auto& bus = Game::GlobalEventDispatcher::Instance();
    bus.AddListener(&Heard::Restore);
    bus.AddListener(&Heard::Checkpoint);
    bus.AddListener(&Heard::Finish);
  }
  Game::CoverModeCheckpoint* Checkpoint(uint16_t id) { return On<Game::CoverModeCheckpoint>(objects, id); }
  // An enemy of `type` goes down.
  void Kill(Game::HealthType type) {
    // The type is set before the event goes out, because the level sorts the kill into ordinary or
    // big while handling it.
    auto* enemy = Make("Enemy")->AddComponent<Game::Enemy>();
    enemy->SetHealthType(type);
    Game::GlobalEventDispatcher::Instance().Dispatch(Game::EnemyDownEvent{&enemy->GetGameObject(), 0});
  }
  // Another running agent: a secondary hostage when `spawnerId` is set.
  Platform::Collider* Runner(const char* name, int spawnerId = -1) {
    Platform::GameObject* go = Make(name);
    go->SetTag(Game::Tags::RunningAgent);
    // Zero is a usable spawner id, so only a negative one means a runner without the secondary
    // hostage component.
    if (spawnerId >= 0) go->AddComponent<Game::Skins::SecondaryHostage>()->SetSpawnerId(spawnerId);
    return go->AddComponent<Platform::BoxCollider>();
  }

  Heard heard;
  std::vector<Platform::Transform*> objects;
  Platform::Collider* hostageCollider = nullptr;
};

// The first run has 5 ordinary and 2 big kills before the checkpoint and 3 ordinary ones after it,
// giving 8 and 2. The restart brings back only the 5 ordinary kills saved at the checkpoint; 3 new
// ones make 8 again, while the big count starts over at 0.
TEST_F(CoverLevelRunTest, KillsCountUntilACheckpointAndResumeFromIt) {
  auto* level = Load();
  ASSERT_TRUE(level);
  for (int i = 0; i < 5; ++i) Kill(Game::HealthType::Simple);
  for (int i = 0; i < 2; ++i) Kill(Game::HealthType::CoverModeArmored);
  Checkpoint(kCheck1)->OnTriggerEnter(*hostageCollider);
  for (int i = 0; i < 3; ++i) Kill(Game::HealthType::Simple);
  EXPECT_EQ(level->KilledEnemies(), 8);
  EXPECT_EQ(level->KilledBigEnemies(), 2);
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::EnemyDownEvent{Make("NotAnEnemy"), 0});
  EXPECT_EQ(level->KilledEnemies() + level->KilledBigEnemies(), 10) << "a downed object that is no enemy counts nothing";

  Unload();  // a restart at checkpoint 1
  level = Load();
  ASSERT_TRUE(level);
  // Building the level does not resume anything; the saved checkpoint is applied here, which is
  // when the restore event is heard.
  level->StartLevel();
  EXPECT_EQ(heard.restores, 1);
  EXPECT_TRUE(Checkpoint(kCheck1)->IsTaken()) << "the resumed checkpoint does not save again";
  for (int i = 0; i < 3; ++i) Kill(Game::HealthType::Simple);
  EXPECT_EQ(level->KilledEnemies(), 8);
  EXPECT_EQ(level->KilledBigEnemies(), 0);
}

TEST_F(CoverLevelRunTest, OnlyTheMainHostageTakesACheckpointAndTakingItSavesTheRun) {
  auto* level = Load();
  ASSERT_TRUE(level);
  auto* secondary = Make("Secondary");
  secondary->AddComponent<Game::Skins::SecondaryHostage>()->SetSpawnerId(7);
  // Only hostages registered with the level are saved. This one's id 7 appears in the saved list
  // below, while the runner with id 3 merely touches the trigger and does not.
  level->AddSecondaryHostage(secondary->AddComponent<Game::AgentRunnerController>());
  Kill(Game::HealthType::Simple);
  // Renaming after the build shows that the checkpoint saves the root's name as it is when taken,
  // not the one it was built with.
  level->GetGameObject().SetName("cover_level_1");  // as the level generator renames the root

  Checkpoint(kCheck1)->OnTriggerEnter(*Runner("SecondaryRunner", 3));
  Checkpoint(kCheck1)->OnTriggerEnter(*Make("Untagged")->AddComponent<Platform::BoxCollider>());
  EXPECT_FALSE(Checkpoint(kCheck1)->IsTaken());
  EXPECT_EQ(Game::Var::CurrentCoverCheckpoint(), 0);

  Checkpoint(kCheck1)->OnTriggerEnter(*hostageCollider);
  EXPECT_TRUE(Checkpoint(kCheck1)->IsTaken());
  EXPECT_EQ(Game::Var::CurrentCoverCheckpoint(), 1);
  EXPECT_EQ(Game::Var::CurrentCoverCheckpointChunk(), "cover_level_1");
  EXPECT_EQ(Game::Var::KillsOnCheckpoint(), 1);
  // StartLevel was not called, so neither the camera nor the hostage has moved along its path and
  // both values are still zero.
  EXPECT_EQ(Game::Var::CameraPathTime(), 0);
  EXPECT_EQ(Game::Var::CurrentHostageWaypointIndex(), 0);
  EXPECT_EQ(Game::Var::RunningSecondaryHostagesOnCheckpoint(), std::vector<int32_t>{7});
  EXPECT_EQ(heard.checkpoints, std::vector<int>{1}) << "the level bar hears the number";

  // Had the second touch saved again, the stored kills would read 2 instead of 1.
  Kill(Game::HealthType::Simple);
  Checkpoint(kCheck1)->OnTriggerEnter(*hostageCollider);
  EXPECT_EQ(Game::Var::KillsOnCheckpoint(), 1) << "a taken checkpoint never saves again";
  EXPECT_EQ(heard.checkpoints.size(), 1u);
}

TEST_F(CoverLevelRunTest, ResumingPutsTheHostageOnTheMeshNearTheCheckpointOrOnItself) {
  struct Case {
    const char* name;
    // The checkpoint number stored before the level loads, with 0 for none; then the restore
    // events expected and where the hostage should stand.
    int saved;
    int restores;
    Platform::Vector3 at;
  };
  const Case cases[] = {
      {"no checkpoint saved", 0, 0, {0, 0, 0}},
      {"an unknown number starts from the beginning", 7, 0, {0, 0, 0}},
      {"on the mesh within a metre", 1, 1, {2, 0, 3}},
      {"no mesh near: the checkpoint's own position", 2, 1, {40, 0, 0}},
  };
  for (const Case& c : cases) {
    Game::Var::SetCurrentCoverCheckpoint(c.saved);
    // The record survives Unload, so the count must start from zero for each case.
    heard.restores = 0;
    auto* level = Load();
    ASSERT_TRUE(level) << c.name;
    level->StartLevel();
    EXPECT_EQ(heard.restores, c.restores) << c.name;
    const Platform::Vector3 p = objects[kAgent]->Position();
    EXPECT_NEAR(p.x, c.at.x, 0.05f) << c.name;
    EXPECT_NEAR(p.y, c.at.y, 0.3f) << c.name;
    EXPECT_NEAR(p.z, c.at.z, 0.05f) << c.name;
    EXPECT_EQ(level->RunningHostages(), 1) << c.name;
    // Resuming reads the saved number without using it up, so a further restart would begin at the
    // same checkpoint.
    EXPECT_EQ(Game::Var::CurrentCoverCheckpoint(), c.saved) << c.name << ": the keys stay";
    Unload();
  }
}

TEST_F(CoverLevelRunTest, EveryRunningAgentEnteringTheFinishAnnouncesItself) {
  auto* level = Load();
  ASSERT_TRUE(level);
  auto* finish = On<Game::LevelFinish>(objects, kFinish);
  // With this switch off, a finish turns ForceHideBullets on. That one starts off here so the
  // check below can see it change.
  Game::GlobalSettings::Switches.ShootOnWinAnimation = false;
  Game::GlobalSettings::Switches.ForceHideBullets = false;
  Platform::Collider* secondary = Runner("Secondary", 1);
  finish->OnTriggerEnter(*Make("Crate")->AddComponent<Platform::BoxCollider>());
  EXPECT_TRUE(heard.finishes.empty()) << "only running agents count";
  finish->OnTriggerEnter(*hostageCollider);
  finish->OnTriggerEnter(*secondary);
  ASSERT_EQ(heard.finishes.size(), 2u);
  EXPECT_EQ(heard.finishes[0], &objects[kAgent]->GetGameObject());
  EXPECT_EQ(heard.finishes[1], &secondary->GetGameObject());
  EXPECT_TRUE(Game::GlobalSettings::Switches.ForceHideBullets);
  // The switches are global, so they are put back for the tests that follow.
  Game::GlobalSettings::Switches.ShootOnWinAnimation = true;
  Game::GlobalSettings::Switches.ForceHideBullets = false;
}

TEST_F(CoverLevelRunTest, AnalyticsSeesTheTemplatesPartsAndTheNameAsItIsNow) {
  auto* level = Load();
  ASSERT_TRUE(level);
  // Only the spawner its template carries existed when the root woke, with
  // its template's 10 waves of one; the block's spawners came later.
  EXPECT_EQ(level->GetEnemiesCount(), 10);
  EXPECT_EQ(level->GetExplosivesCount(), 0);
  EXPECT_FALSE(level->IsInactive());
  EXPECT_EQ(level->Checkpoints().size(), 2u);
  EXPECT_NE(level->LevelCamera(), nullptr);
  EXPECT_NE(level->PathAnimator(), nullptr);
  // The name is read from the object on each request; a copy kept from when the root woke would
  // still give the old one.
  level->GetGameObject().SetName("cover_level_2");
  EXPECT_EQ(level->GetName(), "cover_level_2");
}

}  // namespace
