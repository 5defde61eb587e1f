// Catches, warning cones and the places the booking hands out round a caught
// hostage; the enemy kinds' chase, slowdown, finish run and crowding.
#include <gtest/gtest.h>

#include <memory>

#include "RunnerFixture.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/KillableEvents.h"
#include "platform/engine/Random.h"

namespace RunnerTests {
namespace {

// Adds a reach controller to the runner scene. It starts with no agents, so it catches and warns
// about nobody until a test calls AddAgent.
class ReachTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    reach = std::make_unique<Game::EnemyReachController>();
  }
  void TearDown() override {
    // The controller goes before the base takes down the scene it works on.
    reach.reset();
    RunnerTest::TearDown();
  }
  // Steps one frame at a time and stops at the first catch, so the scene is left as it was in that
  // frame. The limit is 60 frames a second, so 15 s allows 900 steps; a catch already recorded
  // returns true without a step.
  bool RunUntilCaught(const Heard<Game::EnemyReachedAgentEvent>& caught, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && caught.events.empty(); ++i) Tick(1);
    return !caught.events.empty();
  }
  std::unique_ptr<Game::EnemyReachController> reach;
};

// Two enemies stand 0.5 m either side of the hostage, within catching range, and three more wait
// about 8 m off. Both catches are reported in the same frame, and all five enemies, catchers
// included, are then given places.
TEST_F(ReachTest, TwoCatchesInOneFrameNameTheirPairsAndTheBookingPlacesEveryoneOnce) {
  Heard<Game::EnemyReachedAgentEvent> caught;
  Game::AgentRunnerController* h = Hostage({0, 0, 0});
  reach->AddAgent(h);
  auto* near1 = Enemy({0.5f, 0, 0});
  auto* near2 = Enemy({-0.5f, 0, 0});
  std::vector<Game::EnemyRunnerController*> far = {Enemy({0, 0, 8}), Enemy({3, 0, 8}), Enemy({-3, 0, 8})};
  Tick(1);
  ASSERT_EQ(caught.events.size(), 2u);
  EXPECT_EQ(caught.events[0].Enemy.GetAlive(), &near1->GetGameObject());
  EXPECT_EQ(caught.events[1].Enemy.GetAlive(), &near2->GetGameObject());
  for (const auto& e : caught.events) EXPECT_EQ(e.Agent.GetAlive(), &h->GetGameObject());
  EXPECT_FALSE(reach->IsTesting());
  // The booking empties its set once the places are handed out.
  EXPECT_EQ(Game::BookingManager::Instance().EnemyCount(), 0u);
  EXPECT_EQ(Game::BookingManager::Instance().CircleIndex(), 1) << "five enemies, one ring";
  // The ring is centred on where the hostage ends up after falling, not on where it stood.
  const Vector3 centre = h->GetTransform().Position() + h->FallOffset();
  far.push_back(near1);
  far.push_back(near2);
  for (Game::EnemyRunnerController* e : far) {
    EXPECT_TRUE(e->Crowding());
    EXPECT_TRUE(e->CrowdingDrawGun());
    EXPECT_NEAR(Flat(e->GetDestination(), centre), 1, 0.05f) << "on the first half ring";
  }
  // The two catchers are given three more frames to show that no further catch is reported.
  Tick(3);
  EXPECT_EQ(caught.events.size(), 2u) << "testing stopped with the first catch";
}

// A runner downed in the frame it spawned, before its first update, hears no
// Killed of its own: it must still stop where it fell, leave the booking, and
// never run on to catch the hostage as a corpse.
TEST_F(ReachTest, AnEnemyDownedBeforeItsFirstFrameStopsWhereItFellAndCatchesNobody) {
  Heard<Game::EnemyReachedAgentEvent> caught;
  Heard<Game::EnemyKilled> killed;
  Game::AgentRunnerController* h = Hostage({0, 0, 0});
  reach->AddAgent(h);
  // At speed 4 it could cover 16 m in the four seconds below, twice the distance to the hostage,
  // so a corpse that kept running would have had time for a catch.
  auto* enemy = Enemy({0, 0, 8}, h, 4);
  Killable(enemy)->Kill();
  Seconds(4);
  EXPECT_TRUE(caught.events.empty());
  EXPECT_EQ(killed.events.size(), 1u);
  EXPECT_LT(Flat(enemy->GetTransform().Position(), {0, 0, 8}), 0.1f) << "it stays where it fell";
  EXPECT_EQ(Game::BookingManager::Instance().EnemyCount(), 0u);
}

// A runner shot down lies where it fell, often on the hostage's way: the
// hostage walks past the body with neither a catch nor a warning slowing time.
TEST_F(ReachTest, TheHostageWalksPastADeadRunnerUncaughtAndUnwarned) {
  Heard<Game::EnemyReachedAgentEvent> caught;
  Heard<Game::EnemyReachedWarningDistance> entered;
  Game::AgentRunnerController* h = Hostage({0, 0, -6});
  reach->AddAgent(h);
  auto* e = Enemy({0.3f, 0, 0}, nullptr, 3.5f);
  // With its agent off, the body stays 0.3 m beside the hostage's line.
  e->NavMeshAgent()->SetEnabled(false);
  Killable(e)->Kill();
  Tick(1);
  // At -2 the hostage is about 2.02 m from the body, inside the 3 m warning distance; at 0 it is
  // 0.3 m away, closer than the 0.5 m at which a living enemy catches.
  for (const float z : {-2.0f, -0.5f, 0.0f, 0.5f}) {
    h->GetTransform().SetPosition({0, 0, z});
    Tick(1);
  }
  EXPECT_TRUE(caught.events.empty());
  EXPECT_TRUE(entered.events.empty());
  EXPECT_TRUE(reach->IsTesting()) << "the living are still tested";
}

// A hostage standing still (held at an obstacle, or stopped) is caught by the
// runner chasing it with the crowd on; a slow runner used to be held off it
// for good by the crowd's push, and the round never ended.
TEST_F(ReachTest, ARunnerChasingAStandingHostageCatchesIt) {
  struct Case {
    const char* name;
    bool armored;
    float speed;
  };
  // The slowed runner starts about 10.05 m away and needs some 8.4 s at 1.2 m/s, so the 15 s limit
  // leaves room for the slowest case.
  for (const Case& c : {Case{"simple", false, 3.5f}, Case{"armored", true, 4}, Case{"armored, slowed", true, 1.2f}}) {
    SCOPED_TRACE(c.name);
    Heard<Game::EnemyReachedAgentEvent> caught;
    Game::AgentRunnerController* h = Hostage({0, 0, 0});
    h->NavMeshAgent()->SetStopped(true);
    // Testing ends with a catch, so each case needs a new controller.
    reach = std::make_unique<Game::EnemyReachController>();
    reach->AddAgent(h);
    Game::EnemyRunnerController* e = nullptr;
    if (c.armored) {
      auto* armored = Enemy<Game::EnemyArmoredRunnerController>({1, 0, 10});
      armored->Init(h, nullptr, c.speed, 600);
      e = armored;
    } else {
      e = Enemy({1, 0, 10}, h, c.speed);
    }
    ASSERT_TRUE(RunUntilCaught(caught, 15))
        << "held off " << glm::distance(e->GetTransform().Position(), h->GetTransform().Position()) << " m away";
    EXPECT_EQ(caught.events[0].Enemy.GetAlive(), &e->GetGameObject());
    EXPECT_EQ(caught.events[0].Agent.GetAlive(), &h->GetGameObject());
    // Both are switched off so that this pair plays no part in the next case.
    h->GetGameObject().SetActive(false);
    e->GetGameObject().SetActive(false);
  }
}

// The warning event is sent in both cases, but the mark over the enemy appears only with slow
// motion on, and the catch only when the hostage is not immortal.
TEST_F(ReachTest, WarningsAndMarksFollowTheSwitchesAndCatchesTheImmortalSwitch) {
  struct Case {
    const char* name;
    bool immortal, slomo;
  } cases[] = {{"immortal hostage", true, true}, {"slow motion off", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both switches are global and are set before the controller, hostage and enemy of this case
    // exist.
    Game::GlobalSettings::Switches.ImmortalHostage = c.immortal;
    Game::GlobalSettings::Switches.CoverModeSlomo = c.slomo;
    // The fixture's own controller has no agents in this test, so every event heard comes from
    // this one.
    auto local = std::make_unique<Game::EnemyReachController>();
    Heard<Game::EnemyReachedAgentEvent> caught;
    Heard<Game::EnemyReachedWarningDistance> entered;
    Heard<Game::EnemyLeftWarningDistance> left;
    Game::AgentRunnerController* h = Hostage({0, 0, 0});
    local->AddAgent(h);
    auto* e = Enemy({0, 0, -2}, nullptr, 3.5f);
    e->NavMeshAgent()->SetEnabled(false);  // stands where it is put, facing the hostage
    Tick(1);
    EXPECT_EQ(entered.events.size(), 1u);
    EXPECT_EQ(Killable(e)->marksShown, c.slomo ? 1 : 0);
    EXPECT_EQ(local->GetClosestAgent(e), h);
    EXPECT_NEAR(local->GetDistanceToClosestAgent(e), 2, 1e-4f);
    // The enemy is moved by hand through the distances: 2 m warns, 0.5 m catches and 5 m leaves
    // the warning.
    e->GetTransform().SetPosition({0, 0, -0.5f});
    Tick(1);
    EXPECT_EQ(caught.events.size(), c.immortal ? 0u : 1u);
    e->GetTransform().SetPosition({0, 0, -5});
    Tick(1);
    // Leaving is checked only for the immortal hostage, since in the other case the catch has
    // already ended the testing.
    if (c.immortal) {
      EXPECT_EQ(left.events.size(), 1u);
      EXPECT_GE(Killable(e)->marksHidden, 1) << "leaving hides the mark";
    }
    // The controller is dropped before the hostage it was given is destroyed.
    local.reset();
    engine->Destroy(&h->GetGameObject());
    engine->Destroy(&e->GetGameObject());
    Tick(1);
  }
}

// Warnings are kept per pair of hostage and enemy. The first enemy is about 2.06 m from both
// hostages, so it causes two events.
TEST_F(ReachTest, AnEnemyInTwoConesEntersEachAndAtExactlyTheDistanceNeitherEntersNorLeaves) {
  Heard<Game::EnemyReachedWarningDistance> entered;
  Game::AgentRunnerController* a = Hostage({0, 0, 0});
  Game::AgentRunnerController* b = Hostage({1, 0, 0});
  reach->AddAgent(a);
  reach->AddAgent(b);
  auto* e = Enemy({0.5f, 0, -2});
  e->NavMeshAgent()->SetEnabled(false);
  Tick(1);
  EXPECT_EQ(entered.events.size(), 2u);
  EXPECT_TRUE(reach->InWarning(a, e));
  EXPECT_TRUE(reach->InWarning(b, e));
  auto* edge = Enemy({0, 0, 10});
  edge->NavMeshAgent()->SetEnabled(false);
  edge->GetTransform().SetPosition({0, 0, -3});  // exactly the warning distance from a, facing it
  Tick(1);
  EXPECT_FALSE(reach->InWarning(a, edge));
  // Being outside the warning does not hide an enemy from the distance query: it is 3 m from the
  // first hostage and about 3.16 m from the second.
  EXPECT_EQ(reach->GetClosestAgent(edge), a);
  // A null enemy gives the largest float, so it compares as farther than any real distance.
  EXPECT_EQ(reach->GetDistanceToClosestAgent(nullptr), std::numeric_limits<float>::max());
}

// Ten enemies left after a catch take ring 1 (5 places) then 5 of ring 2's 10.
TEST_F(ReachTest, TenEnemiesOverTwoRingsEachPlaceToItsNearestAndTheSameOnEveryRun) {
  std::vector<std::vector<Vector3>> runs;
  for (int run = 0; run < 2; ++run) {
    // The same seed and a rebuilt booking give both runs the same starting state, which the exact
    // comparison at the end needs.
    Platform::Random::InitState(7);
    Game::BookingManager::DeInit();
    Game::BookingManager::Instance().Init();
    Game::AgentRunnerController* h = Hostage({0, 0, 0});
    std::vector<Game::EnemyRunnerController*> enemies;
    for (int i = 0; i < 10; ++i) {
      auto* e = Enemy({-9.0f + 2.0f * static_cast<float>(i), 0, 10});
      // With the agents off nobody drifts, so the places depend on the starting positions alone.
      e->NavMeshAgent()->SetEnabled(false);
      enemies.push_back(e);
    }
    // The event is dispatched directly and names only the hostage, so the booking is tested
    // without a real catch.
    Game::GlobalEventDispatcher::Instance().Dispatch(
        Game::EnemyReachedAgentEvent{Platform::Handle<Platform::GameObject>(&h->GetGameObject())});
    EXPECT_EQ(Game::BookingManager::Instance().CircleIndex(), 2);
    int inner = 0;
    for (auto* e : enemies) {
      EXPECT_TRUE(e->Crowding());
      // Only places on the inner ring let an enemy draw its gun, so this counts the five that got
      // one.
      inner += e->CrowdingDrawGun() ? 1 : 0;
    }
    EXPECT_EQ(inner, 5);
    std::vector<Vector3> places;
    for (auto* e : enemies) places.push_back(e->GetDestination());
    runs.push_back(places);
    for (auto* e : enemies) engine->Destroy(&e->GetGameObject());
    engine->Destroy(&h->GetGameObject());
    Tick(1);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// The hostage stands at (100, 100), off the walkable mesh, so no place can be given. The enemy is
// not set crowding, and the booking is still emptied instead of holding it for later.
TEST_F(ReachTest, AFirstRingOffTheMeshSendsNobodyAndClearsTheSet) {
  Game::AgentRunnerController* h = Hostage({100, 0, 100});
  h->SetCanFall(false);
  auto* e = Enemy({0, 0, 0});
  Game::GlobalEventDispatcher::Instance().Dispatch(
      Game::EnemyReachedAgentEvent{Platform::Handle<Platform::GameObject>(&h->GetGameObject())});
  EXPECT_FALSE(e->Crowding());
  EXPECT_EQ(Game::BookingManager::Instance().EnemyCount(), 0u);
}

// The second hit comes at 0.4 s and the speed is checked at 0.65 s. The 0.6 s slowdown from the
// first hit is over by then, whereas one restarted by the second hit would last until 1.0 s.
TEST_F(RunnerTest, AnArmoredEnemySlowsOnceForItsTimeAndAChangedSpeedIsLeftAlone) {
  Game::AgentRunnerController* h = Hostage({0, 0, 0});
  auto* e = Enemy<Game::EnemyArmoredRunnerController>({0, 0, 15});
  e->SetSlowdown(1.2f, 0.6f);
  e->Init(h, nullptr, 4, 600);
  EXPECT_EQ(Killable(e)->MaxHealth(), 600);
  Tick(1);
  Killable(e)->Hit();
  EXPECT_EQ(e->NavMeshAgent()->Speed(), 1.2f);
  Seconds(0.4f);
  Killable(e)->Hit();  // already slowed: not extended
  Seconds(0.25f);
  EXPECT_FALSE(e->SlowdownEnabled());
  EXPECT_EQ(e->NavMeshAgent()->Speed(), 4);
  // Differs from the default of 4 by only 0.1, which is enough for the hit to leave it alone.
  e->NavMeshAgent()->SetSpeed(3.9f);
  Killable(e)->Hit();
  EXPECT_EQ(e->NavMeshAgent()->Speed(), 3.9f) << "only the exact default speed slows";
}

TEST_F(RunnerTest, HugeCrowdsStopTheSimpleChaseOnlyAndAFinishSendsEveryEnemyOn) {
  // Switched on before the enemies are made, because whether they chase is checked straight after
  // their creation.
  Game::GlobalSettings::Switches.HugeCrowds = true;
  Game::AgentRunnerController* h = Hostage({0, 0, 0});
  Platform::GameObject* level = Make("Level");
  auto* root = level->AddComponent<Game::CoverPatternController>();
  Platform::GameObject* finish = Make("Finish");
  finish->GetTransform().SetPosition({0, 0, 10});
  root->SetFinish(&finish->GetTransform());
  auto* simple = Enemy({5, 0, 5}, h, 3.5f, root);
  auto* armored = Enemy<Game::EnemyArmoredRunnerController>({-5, 0, 5}, h, 3.5f, root);
  EXPECT_FALSE(simple->ChaseRunning());
  EXPECT_TRUE(armored->ChaseRunning());
  Seconds(1);
  // The hostage that finishes is not the one being chased, yet both enemies are sent to the
  // finish.
  Game::AgentRunnerController* secondary = Hostage({0, 0, 3});
  Game::GlobalEventDispatcher::Instance().Dispatch(
      Game::AgentReachedFinish{Platform::Handle<Platform::GameObject>(&secondary->GetGameObject())});
  // The casts give both entries one pointer type, without which the list in braces has no common
  // element type.
  for (Game::EnemyRunnerController* e : {static_cast<Game::EnemyRunnerController*>(simple),
                                         static_cast<Game::EnemyRunnerController*>(armored)}) {
    EXPECT_TRUE(e->CanStop());
    EXPECT_FALSE(e->CanReachAgent());
    EXPECT_EQ(e->GetDestination(), Vector3(0, 0, 10));
  }
  Seconds(1);
  EXPECT_FALSE(armored->ChaseRunning()) << "the chase ends at its next step";
  // At 3.5 m/s the remaining way of roughly 8 m takes under 2.5 s, so these four seconds in all
  // bring the armored enemy to the finish.
  Seconds(3);
  ASSERT_TRUE(armored->PathComplete());
  const Vector3 at = armored->GetTransform().Position();
  Seconds(0.5f);
  EXPECT_GT(glm::distance(armored->GetTransform().Position(), at), 0.5f) << "glides on past the finish";
}

// At 0.5 m/s the place nearly 16 m off would take over 30 s to reach, so it can only settle by
// running out of time: not yet at 1.8 s, but done at 2.2 s.
TEST_F(RunnerTest, ASimpleEnemyCrowdingFarFromTheHostageRunsTwoSecondsThenSettles) {
  Game::AgentRunnerController* h = Hostage({0, 0, 0});
  auto* e = Enemy({0, 0, 18}, h, 0.5f);
  Seconds(0.5f);
  e->SetCrowding({0, 0, 2}, false);
  Seconds(1.8f);
  EXPECT_FALSE(e->CrowdingFinished());
  Seconds(0.4f);
  EXPECT_TRUE(e->CrowdingFinished());
  // A settled enemy gives up its agent and leaves the mesh.
  EXPECT_FALSE(e->NavMeshAgent()->IsEnabled());
  EXPECT_FALSE(e->IsOnNavMesh());
}

}  // namespace
}  // namespace RunnerTests

namespace RunnerTests {
namespace {

// Enemies sent to their places all at once wait for the paths the crowd
// plans, none reads the wait as a lost path, and each settles at its place
// or, jostled short of it, gives up there after two seconds.
TEST_F(RunnerTest, EnemiesSentTogetherWaitForTheirPathsAndSettleAtTheirPlaces) {
  Game::AgentRunnerController* h = Hostage({0, 0, -18});
  std::vector<Game::EnemyArmoredRunnerController*> enemies;
  // Forty enemies stand 1 m apart in x, and their z steps from -4 to -5.5 in a pattern that
  // repeats every four. The half second of chasing that follows puts them all in motion before
  // they are sent off.
  for (int i = 0; i < 40; ++i)
    enemies.push_back(Enemy<Game::EnemyArmoredRunnerController>(
        {-19.0f + static_cast<float>(i), 0, -4.0f - 0.5f * static_cast<float>(i % 4)}, h, 6));
  Seconds(0.5f);
  for (size_t i = 0; i < enemies.size(); ++i)
    enemies[i]->SetCrowding({-19.0f + static_cast<float>(i), 0, -15}, i % 2 == 0);
  // Three frames are far short of the two-second limit, so an enemy finished by now would have
  // mistaken a path still being planned for a lost one.
  Tick(3);
  int settled = 0;
  for (auto* e : enemies) settled += e->CrowdingFinished() ? 1 : 0;
  EXPECT_EQ(settled, 0) << "none gave up while its path was planned";
  // With the three frames above this makes 2.15 s, just past the two seconds after which an enemy
  // stops trying.
  Seconds(2.1f);
  int aiming = 0;
  for (size_t i = 0; i < enemies.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(enemies[i]->CrowdingFinished());
    // The 2 m allowance covers enemies that were pushed about and settled short of their place.
    EXPECT_LT(Flat(enemies[i]->GetTransform().Position(), {-19.0f + static_cast<float>(i), 0, -15}), 2.0f);
    EXPECT_FALSE(enemies[i]->IsOnNavMesh());
    EXPECT_FALSE(enemies[i]->NavMeshAgent()->IsEnabled());
    // Weapons are expected of some enemies only, since odd indices have no inner place and an even
    // one may stop short of its own.
    aiming += Killable(enemies[i])->weapons ? 1 : 0;
  }
  EXPECT_GT(aiming, 0) << "an inner-ring place reached shows the weapons";
  (void)h;
}

}  // namespace
}  // namespace RunnerTests
