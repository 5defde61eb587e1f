// The authored cover levels played headless, as the cover scene plays them:
// loaded through the chunk loader with the game's own templates and skins,
// the level services ticking before each frame, the level started, and no
// shot fired.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../AuthoredLevelFixture.h"
#include "chunks/blocks/ChunkEditor.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/configs/HealthConfig.h"
#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "cover/chunks/CoverModeExtension.h"
#include "cover/level/CoverPatternController.h"
#include "cover/reach/BookingManager.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/runners/RunnerController.h"
#include "cover/spawners/EnemySpawnedEvent.h"
#include "cover/runners/AgentAnimationsController.h"
#include "cover/templates/CoverRunnerTemplates.h"
#include "cover/tutorials/TutorialExtension.h"
#include "core/utils/Layers.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "skins/catalogs/MotionConfig.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Files.h"
#include "platform/engine/Transform.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"

namespace {

using namespace ChunkSaveSystem;
using Game::GlobalEventDispatcher;

// What the level told the bus, in order.
struct Journal : Game::HandlerOwner {
  std::vector<int> checkpoints;
  std::vector<Platform::GameObject*> finishes;
  struct Catch {
    Platform::GameObject* agent;
    Platform::GameObject* enemy;
  };
  std::vector<Catch> catches;
  int downs = 0;
  std::vector<Platform::Handle<Game::EnemyRunnerController>> spawned;

  Journal() {
    auto& bus = GlobalEventDispatcher::Instance();
    bus.AddListener(*this, &Journal::OnCheckpoint);
    bus.AddListener(*this, &Journal::OnFinish);
    bus.AddListener(*this, &Journal::OnCatch);
    bus.AddListener(*this, &Journal::OnDown);
    bus.AddListener(*this, &Journal::OnSpawned);
  }
  void OnCheckpoint(const Game::CoverCheckpointTakenEvent& e) { checkpoints.push_back(e.Number); }
  void OnFinish(const Game::AgentReachedFinish& e) { finishes.push_back(e.Agent.GetAlive()); }
  void OnCatch(const Game::EnemyReachedAgentEvent& e) { catches.push_back({e.Agent.GetAlive(), e.Enemy.GetAlive()}); }
  void OnDown(const Game::HostageDownEvent&) { ++downs; }
  void OnSpawned(const Game::EnemySpawnedEvent& e) { spawned.emplace_back(e.Enemy); }
};

class CoverLevelPlayTest : public CoverTests::AuthoredLevelTest {
 protected:
  void ForgetWatchers() override {
    journal.reset();
  }

  // Builds `name` and starts it; null when it does not build.
  Game::CoverPatternController* Start(const char* name) {
    auto bytes = Platform::Files::ReadBytes(Platform::DefaultAssetsRoot() / "ChunksData" / (std::string(name) + ".bytes"));
    EXPECT_TRUE(bytes) << name;
    if (!bytes) return nullptr;
    journal = std::make_unique<Journal>();
    Platform::GameObject* holder = Make("Level");
    ChunkBuildResult built = ChunkEditor::InstantiateChunk(*bytes, &holder->GetTransform());
    EXPECT_TRUE(built.Ok()) << built.error;
    if (!built.Ok()) return nullptr;
    auto* level = built.root->GetComponent<Game::CoverPatternController>();
    Tick(1);
    level->StartLevel();
    return level;
  }


  std::unique_ptr<Journal> journal;
};

// Without enemies the hostage runs its whole route, saving at both
// checkpoints in turn, and ends at the finish.
TEST_F(CoverLevelPlayTest, WithoutTerroristsTheHostageRunsThroughBothCheckpointsToTheFinish) {
  Game::GlobalSettings::Switches.DisableTerrorists = true;
  Game::CoverPatternController* level = Start("cover_level_1");
  ASSERT_TRUE(level);
  Game::AgentRunnerController* hostage = level->Agent();
  ASSERT_TRUE(hostage);
  ASSERT_TRUE(RunUntil(90, [&] { return !journal->finishes.empty(); })) << "the hostage never reached the finish";
  EXPECT_EQ(journal->finishes.front(), &hostage->GetGameObject());
  EXPECT_EQ(journal->checkpoints, (std::vector<int>{1, 2}));
  EXPECT_EQ(Game::Var::CurrentCoverCheckpoint(), 2);
  EXPECT_TRUE(hostage->FinishReached());
  EXPECT_FALSE(hostage->Fallen());
  EXPECT_TRUE(journal->catches.empty());
  EXPECT_TRUE(journal->spawned.empty()) << "the switch removes every spawner";
}

// The street under the running hostage gives way: it falls off its agent,
// goes down by the fall (its death handling takes the body over), and its
// fail camera comes on.
TEST_F(CoverLevelPlayTest, AHostageWhoseFloorGoesFallsAndIsDownByTheFall) {
  Game::GlobalSettings::Switches.DisableTerrorists = true;
  Game::CoverPatternController* level = Start("cover_level_1");
  ASSERT_TRUE(level);
  Game::AgentRunnerController* hostage = level->Agent();
  ASSERT_TRUE(hostage);
  struct Down : Game::HandlerOwner {
    std::vector<Game::DamageCause> causes;
    void On(const Game::HostageDownEvent& e) { causes.push_back(e.Cause); }
  } down;
  GlobalEventDispatcher::Instance().AddListener(down, &Down::On);
  Tick(2 * 60);
  Platform::RaycastHit hit;
  ASSERT_TRUE(Platform::Physics::Raycast(hostage->GetTransform().Position() + Platform::Vector3{0, 1, 0}, {0, -1, 0},
                                         hit, 3, Game::LayerMaskCustom::CoverModeFloor,
                                         Platform::QueryTriggerInteraction::Ignore));
  Platform::GameObject* fail = hostage->GetTransform().Find("FailCamera")
                                   ? &hostage->GetTransform().Find("FailCamera")->GetGameObject()
                                   : nullptr;
  ASSERT_TRUE(fail);
  EXPECT_FALSE(fail->ActiveSelf());
  hit.GetCollider()->GetGameObject().SetActive(false);
  Tick(3);
  EXPECT_TRUE(hostage->Fallen());
  EXPECT_FALSE(hostage->IsOnNavMesh());
  EXPECT_FALSE(hostage->NavMeshAgent()->IsEnabled());
  EXPECT_EQ(down.causes, std::vector<Game::DamageCause>{Game::DamageCause::Fall});
  EXPECT_TRUE(fail->ActiveSelf()) << "the lost hostage's camera";
  GlobalEventDispatcher::Instance().RemoveListener(down, &Down::On);
}

// With its runners and nobody shooting: the spawners release real enemy
// runners, one of them catches the hostage, and the rest crowd round it at
// the places the booking gives them.
TEST_F(CoverLevelPlayTest, UnshotRunnersCatchTheHostageAndTheRestTakeTheirPlaces) {
  Game::CoverPatternController* level = Start("cover_level_1");
  ASSERT_TRUE(level);
  Game::AgentRunnerController* hostage = level->Agent();
  ASSERT_TRUE(hostage);
  ASSERT_TRUE(RunUntil(90, [&] { return !journal->catches.empty(); })) << "no enemy ever caught the hostage";
  ASSERT_EQ(journal->catches.size(), 1u) << "the first catch ends the test";
  EXPECT_EQ(journal->catches[0].agent, &hostage->GetGameObject());
  ASSERT_TRUE(journal->catches[0].enemy);
  EXPECT_TRUE(journal->catches[0].enemy->GetComponent<Game::EnemyRunnerController>());
  EXPECT_TRUE(journal->finishes.empty());
  EXPECT_FALSE(hostage->IsOnNavMesh()) << "a caught hostage stops";
  ASSERT_GT(journal->spawned.size(), 1u);
  for (const auto& h : journal->spawned) {
    Game::EnemyRunnerController* enemy = h.GetAlive();
    if (!enemy || !enemy->GetGameObject().ActiveInHierarchy()) continue;
    EXPECT_TRUE(enemy->Crowding()) << enemy->GetGameObject().Name() << " was given no place";
  }
  // Three seconds on they all stand round the caught hostage (the light ones
  // keep pressing in while near it).
  Tick(3 * 60);
  const Platform::Vector3 caught = hostage->GetTransform().Position();
  for (const auto& h : journal->spawned) {
    Game::EnemyRunnerController* enemy = h.GetAlive();
    if (!enemy || !enemy->GetGameObject().ActiveInHierarchy()) continue;
    SCOPED_TRACE(enemy->GetGameObject().Name());
    EXPECT_TRUE(enemy->Crowding());
    EXPECT_LT(glm::distance(enemy->GetTransform().Position(), caught), 6.0f);
  }
}

// Every runner template the cover links and configs name builds a runner
// whose run can end: its agent stops short of its destination (at a stopping
// distance of 0 the remaining distance is never below it).
TEST_F(CoverLevelPlayTest, EveryRunnerTemplateBuildsARunnerWhoseRunCanEnd) {
  const struct {
    const char* path;
    bool hostage;
    float radius, stopping;
  } kCases[] = {
      {"Prefabs/Chunk/CoverHostage", true, 0.4f, 0.3f},
      {CoverMode::kSecondaryHostageTemplate, true, 0.4f, 0.3f},
      {CoverMode::kSimpleRunnerTemplate, false, 0.35f, 0.2f},
      {CoverMode::kArmoredRunnerTemplate, false, 0.35f, 0.2f},
      {CoverMode::kCockroachRunnerTemplate, false, 0.35f, 0.2f},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.path);
    Platform::GameObject* go = engine->Instantiate(Platform::Template{k.path});
    ASSERT_TRUE(go);
    auto* runner = go->GetComponent<Game::RunnerController>();
    ASSERT_TRUE(runner);
    ASSERT_TRUE(runner->Rigidbody());
    EXPECT_TRUE(runner->Rigidbody()->IsKinematic()) << "the agent drives it";
    Tick(1);  // started and dressed; with no floor here, an enemy falls
    ASSERT_TRUE(runner->NavMeshAgent());
    EXPECT_FLOAT_EQ(runner->NavMeshAgent()->Radius(), k.radius);
    EXPECT_FLOAT_EQ(runner->NavMeshAgent()->StoppingDistance(), k.stopping);
    if (k.hostage) {
      EXPECT_TRUE(go->CompareTag(Game::Tags::RunningAgent));
      EXPECT_TRUE(dynamic_cast<Game::AgentRunnerController*>(runner));
      auto* capsule = go->GetComponent<Platform::CapsuleCollider>();
      ASSERT_TRUE(capsule);
      EXPECT_TRUE(capsule->IsTrigger()) << "the root takes triggers, not shots";
      EXPECT_TRUE(capsule->IsEnabled()) << "the dressed hostage still meets the level's gates";
      EXPECT_TRUE(go->GetComponent<Game::AgentAnimationsController>());
    } else {
      auto* enemy = dynamic_cast<Game::EnemyRunnerController*>(runner);
      ASSERT_TRUE(enemy);
      EXPECT_TRUE(enemy->Enemy()) << "the runner drives its killable";
      EXPECT_FLOAT_EQ(enemy->KillDistance(), 0.9f);
      EXPECT_EQ(go->Layer(), Game::LayerIndex(Game::Layers::Enemy));
      auto* obstacle = go->GetComponent<Platform::NavMeshObstacle>();
      ASSERT_TRUE(obstacle);
      EXPECT_FALSE(obstacle->IsEnabled()) << "the obstacle comes on only in a settled crowd";
    }
    engine->DestroyImmediate(go);
  }
  EXPECT_TRUE(dynamic_cast<Game::EnemyArmoredRunnerController*>(
      engine->Instantiate(Platform::Template{CoverMode::kArmoredRunnerTemplate})->GetComponent<Game::RunnerController>()));
  EXPECT_EQ(Game::Skins::MotionConfigWrapper::Instance().Config().Cockroach.Load().path,
            CoverMode::kCockroachRunnerTemplate)
      << "the motion config names the cockroach runner";
}

}  // namespace
