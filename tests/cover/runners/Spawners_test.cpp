// Spawners release their waves once the main hostage passes the trigger and
// stop when the level is decided; annihilators remove the enemies left far
// behind; secondary hostages start from the same trigger.
#include <gtest/gtest.h>

#include <functional>

#include "../../support/LogLines.h"
#include "RunnerFixture.h"
#include "core/configs/HealthConfig.h"
#include "core/data/Var.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/KillableEvents.h"
#include "cover/runners/ChaseBehaviour.h"
#include "cover/spawners/Annihilator.h"
#include "cover/spawners/SecondaryHostageSpawner.h"
#include "cover/spawners/Spawner.h"
#include "platform/engine/Resources.h"
#include "shooting/enemies/Enemy.h"
#include "skins/catalogs/MotionConfig.h"
#include "skins/sources/SkinSources.h"

namespace RunnerTests {
namespace {

constexpr const char* kEnemyTemplate = "Prefabs/Test/CoverEnemy";
// Registered as a bare object, to see what a spawner does with a template that carries no enemy
// runner.
constexpr const char* kNoRunnerTemplate = "Prefabs/Test/NoRunner";
constexpr const char* kSecondaryTemplate = "Prefabs/Test/CoverSecondary";

// Adds a level with its main hostage and one spawn trigger, and registers the templates spawners
// draw from. Tests place spawners with Point and start them with Enter, so no hostage has to walk
// into the trigger.
class SpawnerTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    auto& r = Platform::Registry::Instance();
    // The builders capture nothing and ask for the current engine when they run, so an entry left
    // in the registry does not hold on to a finished test's engine.
    r.RegisterTemplate(kEnemyTemplate, [] {
      Platform::GameObject* go = Platform::Engine::Current().CreateGameObject("CoverEnemy");
      go->SetLayer(Game::LayerIndex(Game::Layers::Enemy));
      auto* agent = AddAgent(go, 0.35f, 0.2f, 3);
      auto* runner = go->AddComponent<Game::EnemySimpleRunnerController>();
      runner->Setup(agent, AddBody(go));
      runner->SetEnemyComponent(go->AddComponent<TestEnemy>());
      return go;
    });
    r.RegisterTemplate(kNoRunnerTemplate, [] { return Platform::Engine::Current().CreateGameObject("NoRunner"); });
    r.RegisterTemplate(kSecondaryTemplate, [] {
      Platform::GameObject* go = Platform::Engine::Current().CreateGameObject("Secondary");
      go->SetTag(Game::Tags::RunningAgent);
      auto* runner = go->AddComponent<Game::AgentRunnerController>();
      runner->Setup(AddAgent(go, 0.4f, 0.3f, 3), AddBody(go));
      return go;
    });
    level = Make("Level");
    root = level->AddComponent<Game::CoverPatternController>();
    hostage = Hostage({0, 0, 0});
    hostage->GetTransform().SetParent(&level->GetTransform());
    // The spawned enemies get this hostage as their chased agent, so it has to be set before a
    // wave is released.
    root->SetAgent(hostage);
    trigger = Make("Trigger", level)->AddComponent<Game::SpawnTrigger>();
  }

  // Places a spawner by default 12 m ahead of the main hostage. It is activated last, with
  // template, counts, period and trigger already set.
  template <class S = Game::Spawner>
  S* Point(int count, int perWave, float period, Game::SpawnTrigger* t, Vector3 at = {0, 0, 12}) {
    Platform::GameObject* go = Make("Point", level);
    go->SetActive(false);
    go->GetTransform().SetPosition(at);
    auto* s = go->AddComponent<S>();
    s->SetEnemyPrefab(Platform::Template{kEnemyTemplate});
    s->SetupSpawnCount(count, perWave);
    s->SetSpawnPeriodSeconds(period);
    s->SetTrigger(t);
    go->SetActive(true);
    return s;
  }
  // Calls the trigger's handler directly with the collider of the given runner, or of the main
  // hostage when none is given. The runner must carry a collider.
  void Enter(Game::AgentRunnerController* who = nullptr) {
    auto* c = (who ? who : hostage)->GetGameObject().GetComponent<Platform::Collider>();
    trigger->OnTriggerEnter(*c);
  }

  Platform::GameObject* level = nullptr;
  Game::CoverPatternController* root = nullptr;
  Game::AgentRunnerController* hostage = nullptr;
  Game::SpawnTrigger* trigger = nullptr;
};

TEST_F(SpawnerTest, WavesGoAtTheirPeriodFromTheFirstEntryAndACountBelowOneStillReleasesOne) {
  struct Case {
    // The count is a number of waves and perWave the enemies in each: 3 and 2 give 2, 4, then 6
    // enemies and no more. A count of 0 or -1 is raised to one wave.
    int count, perWave;
    std::vector<size_t> after;  // spawned at 0, 0.5, 1.0 and 2.0 s
  } cases[] = {{3, 2, {2, 4, 6, 6}}, {0, 2, {2, 2, 2, 2}}, {-1, 1, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Heard<Game::EnemySpawnedEvent> spawned;
    Game::Spawner* s = Point(c.count, c.perWave, 0.5f, trigger);
    Tick(1);
    EXPECT_TRUE(spawned.events.empty()) << "nothing before the trigger";
    Enter();
    EXPECT_EQ(spawned.events.size(), c.after[0]);
    // 33 ticks run just past the 0.5 second period, so the second wave is out. The next wait ends
    // at 1.05 seconds, just past the third.
    Seconds(0.55f);
    EXPECT_EQ(spawned.events.size(), c.after[1]);
    Seconds(0.5f);
    EXPECT_EQ(spawned.events.size(), c.after[2]);
    // Made after the last wave is due, so a restart would show up as more than the expected total
    // a second later.
    Enter();  // a second pass starts nothing more
    Seconds(1);
    EXPECT_EQ(spawned.events.size(), c.after[3]);
    for (const auto& e : spawned.events) {
      EXPECT_EQ(e.Enemy->ChasedAgent(), hostage);
      EXPECT_EQ(Killable(e.Enemy)->activations, 1);
      // Spawning hides the weapons; the test enemy starts with them shown.
      EXPECT_FALSE(Killable(e.Enemy)->weapons);
      // No range was set on this spawner, so 3 to 4 is its default, and the speed of 3 from the
      // template does not have to survive.
      const float speed = e.Enemy->NavMeshAgent()->Speed();
      EXPECT_TRUE(speed >= 3 && speed <= 4) << speed;
      engine->Destroy(&e.Enemy->GetGameObject());
    }
    engine->Destroy(&s->GetGameObject());
    Tick(1);
  }
}

TEST_F(SpawnerTest, ADecidedLevelEndsTheWavesAtTheNextEnemy) {
  struct Case {
    const char* name;
    std::function<void(Game::AgentRunnerController*)> decide;
  } cases[] = {
      {"caught", [](Game::AgentRunnerController* h) {
         Game::GlobalEventDispatcher::Instance().Dispatch(Game::EnemyReachedAgentEvent{&h->GetGameObject()});
       }},
      {"hostage down", [](Game::AgentRunnerController* h) {
         Game::GlobalEventDispatcher::Instance().Dispatch(Game::HostageDownEvent{&h->GetGameObject(), Game::DamageCause::Shot});
       }},
      {"at the finish", [](Game::AgentRunnerController* h) {
         Game::GlobalEventDispatcher::Instance().Dispatch(Game::AgentReachedFinish{&h->GetGameObject()});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Heard<Game::EnemySpawnedEvent> spawned;
    // Each case gets a new spawner. The hostage was already decided by the case before, yet the
    // new spawner still releases its waves, so the decision is kept per spawner.
    Game::Spawner* s = Point(5, 1, 0.3f, trigger);
    Tick(1);
    Enter();
    // With a period of 0.3 the first two enemies come at 0 and 0.3 seconds, and the third would be
    // due at 0.6.
    Seconds(0.35f);
    ASSERT_EQ(spawned.events.size(), 2u);
    c.decide(hostage);
    EXPECT_FALSE(s->CanSpawn());
    // Long enough for the three waves still owed, at 0.6, 0.9 and 1.2 seconds, so an unchanged
    // count means they were cancelled and not merely late.
    Seconds(2);
    EXPECT_EQ(spawned.events.size(), 2u);
    for (const auto& e : spawned.events) engine->Destroy(&e.Enemy->GetGameObject());
    engine->Destroy(&s->GetGameObject());
    Tick(1);
  }
}

TEST_F(SpawnerTest, AThrottledLevelReleasesFewerWavesOfOneByTheLiveEnemies) {
  // Turns on throttling by the number of live enemies. The base SetUp and TearDown both reset the
  // switches, so it does not reach other tests.
  Game::GlobalSettings::Switches.PerformanceTurnOff = true;
  struct Case {
    int live;
    // Unthrottled, 4 waves of 2 make 8. The rows sit on both sides of each limit: 30 live enemies
    // still give 8, 31 and 50 give 5, and 51 gives 3.
    size_t spawned;
  } cases[] = {{30, 8}, {31, 5}, {50, 5}, {51, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.live);
    // Starts the booking afresh, so the live count consists of this case's crowd and not of
    // enemies from the case before.
    Game::BookingManager::DeInit();
    Game::BookingManager::Instance().Init();
    std::vector<Platform::GameObject*> crowd;
    for (int i = 0; i < c.live; ++i) {
      Platform::GameObject* go = Make("Crowd");
      crowd.push_back(go);
      // The spawn event alone enters a runner into the booking, so the crowd needs no agents or
      // bodies.
      Game::GlobalEventDispatcher::Instance().Dispatch(
          Game::EnemySpawnedEvent{*go->AddComponent<Game::EnemySimpleRunnerController>()});
    }
    // Created after the crowd is announced, so the crowd's own spawn events are not counted as
    // releases.
    Heard<Game::EnemySpawnedEvent> spawned;
    Game::Spawner* s = Point(4, 2, 0.1f, trigger);
    Tick(1);
    Enter();
    Seconds(1.5f);
    EXPECT_EQ(spawned.events.size(), c.spawned);
    for (const auto& e : spawned.events) engine->Destroy(&e.Enemy->GetGameObject());
    for (auto* go : crowd) engine->Destroy(go);
    engine->Destroy(&s->GetGameObject());
    Tick(1);
  }
}

TEST_F(SpawnerTest, BadInputIsLoggedAndSpawnsOnlyWhatItCan) {
  TestSupport::LogLines log;
  Heard<Game::EnemySpawnedEvent> spawned;
  Game::Spawner* noRunner = Point(1, 2, 0.1f, trigger, {3, 0, 12});
  // Replaced after Point has activated the spawner, which works because the template is not used
  // until a wave is released.
  noRunner->SetEnemyPrefab(Platform::Template{kNoRunnerTemplate});
  Game::Spawner* noTrigger = Point(1, 1, 0.1f, nullptr, {-3, 0, 12});
  Game::Spawner* reversed = Point(1, 6, 0.1f, trigger, {0, 0, 12});
  // The range is given high to low. The speeds checked below still fall between 3 and 4, so the
  // order of the bounds does not matter.
  reversed->SetEnemySpeedRange({4, 3});
  Tick(1);
  Enter();
  Seconds(0.5f);
  // One wave of six from the reversed spawner. The one without a runner adds nothing, and the one
  // without a trigger is not started.
  EXPECT_EQ(spawned.events.size(), 6u) << "only the reversed range spawns";
  for (const auto& e : spawned.events) {
    const float speed = e.Enemy->NavMeshAgent()->Speed();
    EXPECT_TRUE(speed >= 3 && speed <= 4) << speed;
  }
  EXPECT_EQ(engine->Find("NoRunner"), nullptr) << "a template without a runner is dropped";
  EXPECT_NE(log.Warnings().find("has no enemy runner"), std::string::npos) << log.Warnings();
  EXPECT_NE(log.Warnings().find("no spawn trigger"), std::string::npos) << log.Warnings();
  // A missing trigger does not count as a decided level: the spawner is still able to spawn but
  // has nothing to start it.
  EXPECT_TRUE(noTrigger->CanSpawn());

  // The cockroach skin spawns the runner the motion config names, and the
  // usual enemy (logged) when it names none.
  auto& motion = Game::Skins::MotionConfigWrapper::Instance();
  // A copy of the current config, kept so that the shared wrapper can be given it back at the end.
  const Game::Skins::MotionConfig shipped = motion.Config();
  Platform::Registry::Instance().RegisterTemplate("Prefabs/Test/Cockroach", [] {
    // The same enemy under another name, so the name of the spawned clone tells which template the
    // spawner chose.
    Platform::GameObject* go = Platform::Engine::Current().Instantiate(Platform::Template{kEnemyTemplate});
    go->SetName("Cockroach");
    return go;
  });
  Game::Skins::MotionConfig named = shipped;
  // The link holds a full asset path while the template is registered by its resource name. The
  // two meet once the Assets/Resources prefix and the .prefab ending are dropped.
  named.Cockroach = ChunkSaveSystem::GameObjectLink{"Assets/Resources/Prefabs/Test/Cockroach.prefab"};
  motion.Replace(named);
  Game::DataStorage::Data::Preferences().SetEnemyCustomSkin(Game::Spawner::kCockroachSkin);
  Point(1, 1, 0.1f, trigger, {0, 0, 14});
  Tick(1);
  // This entry reaches the earlier spawners as well. They have released their waves already, so
  // the total grows by one, from 6 to 7.
  Enter();
  ASSERT_EQ(spawned.events.size(), 7u);
  EXPECT_EQ(spawned.events.back().Enemy->GetGameObject().Name(), "Cockroach(Clone)");

  Game::Skins::MotionConfig none = shipped;
  // An empty link stands for a config that names no runner while the cockroach skin is still
  // selected.
  none.Cockroach = {};
  motion.Replace(none);
  Point(1, 1, 0.1f, trigger, {0, 0, 16});
  Tick(1);
  Enter();
  ASSERT_EQ(spawned.events.size(), 8u) << "no cockroach runner named: the usual enemy";
  EXPECT_EQ(spawned.events.back().Enemy->GetGameObject().Name(), "CoverEnemy(Clone)");
  EXPECT_NE(log.Warnings().find("names no cockroach runner"), std::string::npos) << log.Warnings();
  EXPECT_EQ(log.Errors(), "");
  Game::DataStorage::Data::Preferences().SetEnemyCustomSkin("");
  // The wrapper is a shared instance, so without this a later test would run with the emptied
  // link.
  motion.Replace(shipped);
}

TEST_F(SpawnerTest, AnAnnihilatorRemovesTheEnemiesFartherThanItsDistanceWithoutReward) {
  struct Case {
    float distance;
    // The comparison is strict. At distance 3 the enemy exactly 3 m back stays and the one at 5
    // goes; at distance 0 the enemy on the hostage's own spot still stays.
    std::vector<bool> removed;  // enemies at 0, 2, 3 and 5 behind the hostage
  } cases[] = {{3, {false, false, false, true}}, {0, {false, true, true, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Game::BookingManager::DeInit();
    Game::BookingManager::Instance().Init();
    Heard<Game::EnemyKilled> killed;
    Heard<Game::EnemyDownEvent> downs;
    // With the agents off nobody moves during the tick, so the distances remain exactly the ones
    // listed.
    hostage->NavMeshAgent()->SetEnabled(false);
    std::vector<Game::EnemyRunnerController*> enemies;
    for (float z : {0.0f, -2.0f, -3.0f, -5.0f}) {
      auto* e = Enemy({0, 0, z});
      e->NavMeshAgent()->SetEnabled(false);
      enemies.push_back(e);
    }
    Tick(1);
    auto* annihilator = Make("Annihilator")->AddComponent<Game::Annihilator>();
    annihilator->SetDistance(c.distance);
    annihilator->OnTriggerEnter(*hostage->GetGameObject().GetComponent<Platform::Collider>());
    size_t removed = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
      EXPECT_EQ(Killable(enemies[i])->annihilations, c.removed[i] ? 1 : 0) << i;
      // A removed enemy is switched off as well as annihilated, and is not destroyed yet, which is
      // why it can still be asked here.
      EXPECT_EQ(enemies[i]->GetGameObject().ActiveSelf(), !c.removed[i]) << i;
      removed += c.removed[i] ? 1 : 0;
    }
    EXPECT_EQ(killed.events.size(), removed);
    // Annihilation is reported as EnemyKilled but not as EnemyDownEvent, which is what separates
    // it from a rewarded kill.
    EXPECT_TRUE(downs.events.empty());
    // Removed enemies leave the booking at once: distance 0 takes three of the four and leaves a
    // count of 1.
    EXPECT_EQ(Game::BookingManager::Instance().EnemyCount(), enemies.size() - removed);
    for (auto* e : enemies) engine->Destroy(&e->GetGameObject());
    engine->Destroy(&annihilator->GetGameObject());
    Tick(1);
  }
}

TEST_F(SpawnerTest, OneTriggerStartsSpawnerAndSecondaryHostageOnTheMainHostagesEntryOnly) {
  Heard<Game::EnemySpawnedEvent> spawned;
  Heard<Game::SecondaryHostageSpawner::SecondaryHostageRunStarted> started;
  Point(1, 1, 0.1f, trigger);
  Platform::GameObject* go = Make("SecondarySpawner", level);
  // Kept inactive so that the prefab, trigger and id are in place when the spawner starts.
  go->SetActive(false);
  go->GetTransform().SetPosition({2, 0, -3});
  auto* secondary = go->AddComponent<Game::SecondaryHostageSpawner>();
  secondary->SetHostagePrefab(Platform::Template{kSecondaryTemplate});
  secondary->SetTrigger(trigger);
  secondary->SetSpawnerId(4);
  go->SetActive(true);
  // The main hostage is entered by hand, so the two agents counted at the end are this one and the
  // secondary.
  root->ReachLogic()->AddAgent(hostage);
  Tick(2);
  // The secondary hostage already exists before the trigger is entered: the spawner creates it
  // early, and the trigger merely sets it running.
  Game::AgentRunnerController* spawnedHostage = secondary->SpawnedHostage();
  ASSERT_NE(spawnedHostage, nullptr);
  EXPECT_EQ(spawnedHostage->GetGameObject().GetComponent<Game::Skins::SecondaryHostage>()->SpawnerId(), 4);
  EXPECT_NE(spawnedHostage->GetGameObject().GetComponent<Game::Skins::HostageHealthTypeSecondary>(), nullptr);
  EXPECT_EQ(root->SecondaryHostages().size(), 1u);
  // The secondary template has no collider, and Enter needs one to hand to the trigger.
  spawnedHostage->GetGameObject().AddComponent<Platform::CapsuleCollider>()->SetTrigger(true);
  Enter(spawnedHostage);
  EXPECT_TRUE(spawned.events.empty()) << "a secondary hostage starts nothing";
  EXPECT_FALSE(secondary->Running());
  Enter();
  EXPECT_EQ(spawned.events.size(), 1u);
  ASSERT_EQ(started.events.size(), 1u);
  EXPECT_EQ(started.events[0].Hostage, spawnedHostage);
  // The chase component is added when the run starts, so it is how the secondary hostage follows
  // the main one.
  EXPECT_NE(spawnedHostage->GetGameObject().GetComponent<Game::ChaseBehaviour>(), nullptr);
  EXPECT_EQ(root->RunningHostages(), 1) << "the main hostage is counted when the level starts";
  EXPECT_EQ(root->ReachLogic()->Agents().size(), 2u);
}

TEST_F(SpawnerTest, ARestoredCheckpointStartsTheSavedSecondaryHostagesBehindTheMainOne) {
  struct Case {
    const char* name;
    // Spawner ids stored with the checkpoint. The spawner below has id 4, so a list holding just 3
    // must not start it.
    std::vector<int32_t> saved;
    Vector3 mainAt;
    bool running, behind;
  } cases[] = {
      {"saved", {3, 4}, {0, 0, 0}, true, true},
      {"not saved", {3}, {0, 0, 0}, false, false},
      {"no mesh behind: 1000 failed draws, from the spawn point", {4}, {100, 0, 100}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The agent is switched off before the move, so it cannot hold the hostage to the mesh when a
    // case places it at 100, 0, 100.
    hostage->NavMeshAgent()->SetEnabled(false);
    hostage->GetTransform().SetPosition(c.mainAt);
    Game::Var::SetRunningSecondaryHostagesOnCheckpoint(c.saved);
    Platform::GameObject* go = Make("SecondarySpawner", level);
    go->SetActive(false);
    go->GetTransform().SetPosition({6, 0, 6});
    auto* secondary = go->AddComponent<Game::SecondaryHostageSpawner>();
    secondary->SetHostagePrefab(Platform::Template{kSecondaryTemplate});
    // No trigger is set on this spawner, so a run can be started by the checkpoint event and
    // nothing else here.
    secondary->SetSpawnerId(4);
    secondary->SetDistanceForEqualSpeed(4);
    go->SetActive(true);
    Tick(1);
    Game::GlobalEventDispatcher::Instance().Dispatch(Game::RestoreFromCheckpointEvent{});
    EXPECT_EQ(secondary->Running(), c.running);
    const Vector3 at = secondary->SpawnedHostage()->GetTransform().Position();
    if (c.behind) {
      const float d = Flat(at, c.mainAt);
      // The lower bound adds 0.5 to the 0.4 agent radius, which gives 0.9 m. The upper one takes
      // the distance of 4 set above plus a metre, so the hostage lands between 0.9 and 5 m away.
      EXPECT_GE(d, 0.4f + 0.5f);
      EXPECT_LE(d, 4.0f + 1.0f);
      // The projection on the main hostage's forward is negative when the point lies behind it. Up
      // to 1 m ahead is accepted because the drawn point may be shifted onto the mesh.
      EXPECT_LE(glm::dot(at - c.mainAt, hostage->GetTransform().Forward()), 1.0f) << "behind, give or take the mesh";
    } else {
      // Covers the hostage that does not run and the one for which no place was found: both are
      // still at the spawner's position.
      EXPECT_LT(Flat(at, {6, 0, 6}), 1e-3f);
    }
    engine->Destroy(&secondary->SpawnedHostage()->GetGameObject());
    engine->Destroy(go);
    Tick(1);
  }
  // The saved ids are global, and leftover ones would start secondary hostages in a later restore.
  Game::Var::SetRunningSecondaryHostagesOnCheckpoint({});
}

TEST_F(SpawnerTest, ASpawnerPathFreesTheSpawnPointAndHandsItsEnemiesAPathToTheFinish) {
  TestSupport::LogLines log;
  Platform::GameObject* finish = Make("Finish");
  // The finish lies behind the hostage as seen from the spawn point, so an enemy sent there can be
  // told from one sent to the hostage at the origin.
  finish->GetTransform().SetPosition({0, 0, -15});
  root->SetFinish(&finish->GetTransform());
  Platform::GameObject* block = Make("Block");
  // One metre from the spawn point at 0, 0, 12, near enough for the path component to treat it as
  // blocking the spawn.
  block->GetTransform().SetPosition({1, 0, 12});
  block->AddComponent<Platform::BoxCollider>();
  auto* obstacle = block->AddComponent<Platform::NavMeshObstacle>();
  Game::Spawner* s = Point(1, 1, 0.1f, trigger);
  auto* path = s->GetGameObject().AddComponent<Game::SpawnerPath>();
  // The path has to be ready before the trigger is entered, as the enemy receives it on release.
  Tick(3);
  EXPECT_FALSE(obstacle->IsEnabled());
  ASSERT_NE(path->Path(), nullptr);
  // Two corners are the least a usable path can have: where it starts and where it ends.
  EXPECT_GE(path->Path()->corners.size(), 2u);
  Heard<Game::EnemySpawnedEvent> spawned;
  Enter();
  ASSERT_EQ(spawned.events.size(), 1u);
  EXPECT_LT(Flat(spawned.events[0].Enemy->NavMeshAgent()->Destination(), {0, 0, -15}), 0.5f);
}

// A cover armored enemy takes its health from its spawner, which the
// killable accepts only while its configured health reads -1.
TEST_F(SpawnerTest, TheArmoredCoverHealthRowLeavesTheHealthToTheSpawner) {
  auto config = engine->GetResources().Load<Game::HealthConfig>("Configs/HealthConfig");
  ASSERT_NE(config, nullptr);
  const auto row = config->GetHealthData(Game::HealthType::CoverModeArmored);
  ASSERT_TRUE(row.has_value());
  // Each of the four levels has to read -1. A real number at one of them would make the armored
  // enemy keep that and refuse its spawner's value there.
  for (int level = 0; level < 4; ++level) EXPECT_EQ(row->GetHealth(level), -1) << level;
}

}  // namespace
}  // namespace RunnerTests
