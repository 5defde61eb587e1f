// Runners of a cover level on a small floor: routes, resumes, destinations,
// floor probes and falls, the avoidance changer, the hostage kinds and chase.
#include <gtest/gtest.h>

#include <cmath>

#include "../../support/LogLines.h"
#include "RunnerFixture.h"
#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/KillableEvents.h"
#include "core/reports/CustomExceptionEvent.h"
#include "cover/runners/ChaseBehaviour.h"
#include "cover/obstacles/Obstacles.h"
#include "cover/runners/AgentAnimationsController.h"
#include "cover/runners/RunnerCompanions.h"
#include "skins/sources/SkinSources.h"

namespace RunnerTests {
namespace {

// Exposes the steering step of the base runner.
class SteeredRunner final : public Game::RunnerController {
 public:
  using RunnerController::FindPath;
};

TEST_F(RunnerTest, ARouteRunsEachWaypointInTurnAndCompletesAtTheLast) {
  struct Case {
    const char* name;
    std::vector<Vector3> route;
  } cases[] = {
      {"one waypoint", {{0, 0, 6}}},
      {"a bent route", {{0, 0, 4}, {4, 0, 4}, {4, 0, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The saved index is global and StartMoving begins from it, so it has to be zero for a run
    // from the first waypoint.
    Game::Var::SetCurrentHostageWaypointIndex(0);
    Game::AgentRunnerController* h = Hostage({0, 0, 0}, c.route);
    Tick(2);
    h->StartMoving(nullptr);
    // The bent route is three legs of 4 m, 12 m in all, or about 4 seconds at speed 3. The rest of
    // the time covers acceleration and turns.
    Seconds(8);
    Game::RunnerWaypoints* route = h->Waypoints();
    ASSERT_NE(route, nullptr);
    // The index stays on the last waypoint rather than stepping past it: three waypoints end at 2.
    EXPECT_EQ(route->CurrentWaypointIndex(), static_cast<int>(c.route.size()) - 1);
    EXPECT_TRUE(h->PathComplete());
    EXPECT_LT(Flat(h->GetTransform().Position(), c.route.back()), 0.35f) << "within the stopping distance";
    EXPECT_TRUE(h->NavMeshAgent()->IsStopped());
    EXPECT_EQ(route->PlannedPaths(), c.route.size()) << "every leg planned, one a step";
    // The hostage is removed and a tick passes, so the next case does not start with another agent
    // standing on its spot.
    engine->Destroy(&h->GetGameObject());
    Tick(1);
  }
}

// The saved index picks the waypoint the run heads for. An index outside the route is brought to
// the nearest end with a warning: on three waypoints 99 becomes 2 and -3 becomes 0.
TEST_F(RunnerTest, AResumedRunHeadsForTheSavedWaypointAtOnceAndAnIndexOffTheRouteIsClamped) {
  const std::vector<Vector3> route = {{0, 0, 4}, {4, 0, 4}, {4, 0, 8}};
  struct Case {
    int saved;
    int heading;
    bool warned;
  } cases[] = {{1, 1, false}, {2, 2, false}, {99, 2, true}, {-3, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // Clears the reports kept from earlier cases, so the check for an empty list below speaks for
    // this case alone.
    Analytics::CustomExceptionEvent::ForgetSent();
    TestSupport::LogLines log;
    Game::Var::SetCurrentHostageWaypointIndex(c.saved);
    // Placed on the checkpoint before the previous waypoint, as a revive does.
    Game::AgentRunnerController* h = Hostage(c.heading > 0 ? route[static_cast<size_t>(c.heading - 1)] : Vector3{0, 0, 0}, route);
    Tick(1);  // started: only the first leg can be planned yet
    h->StartMoving(nullptr);
    EXPECT_EQ(h->Waypoints()->CurrentWaypointIndex(), c.heading);
    EXPECT_EQ(Flat(h->Waypoints()->CurrentWaypointTransform()->Position(), route[static_cast<size_t>(c.heading)]), 0);
    EXPECT_TRUE(Analytics::CustomExceptionEvent::Sent().empty()) << "the leg is planned when it is needed";
    // Compares in both directions: a missing warning fails the clamped cases, and an unexpected
    // one fails the valid indices.
    EXPECT_EQ(log.Warnings().find("off the route") != std::string::npos, c.warned) << log.Warnings();
    Seconds(6);
    EXPECT_TRUE(h->PathComplete());
    EXPECT_LT(Flat(h->GetTransform().Position(), route.back()), 0.35f);
    engine->Destroy(&h->GetGameObject());
    Tick(1);
  }
  // The last case leaves -3 in the shared value, which would make a later route test start with a
  // clamped index.
  Game::Var::SetCurrentHostageWaypointIndex(0);
}

// A runner holds a transform and a position side by side. The transform wins while its object
// lives, and the position set earlier is kept underneath as the fallback.
TEST_F(RunnerTest, DestinationsFollowTheTransformWhileItLivesThenThePosition) {
  Platform::GameObject* go = Make("Runner");
  auto* runner = go->AddComponent<SteeredRunner>();
  EXPECT_FALSE(runner->HasDestination());
  // With nothing set the destination reads as the origin, which is also a valid place, so
  // HasDestination is needed to tell the two apart.
  EXPECT_EQ(runner->GetDestination(), Vector3(0, 0, 0));
  runner->SetDestinationPosition(Vector3{1, 0, 2});
  EXPECT_EQ(runner->GetDestination(), Vector3(1, 0, 2));
  Platform::GameObject* target = Make("Target");
  target->GetTransform().SetPosition({5, 0, 5});
  runner->SetDestinationTransform(&target->GetTransform());
  EXPECT_EQ(runner->GetDestination(), Vector3(5, 0, 5));
  engine->Destroy(target);
  Tick(1);
  EXPECT_TRUE(runner->HasDestination()) << "the position is still set";
  EXPECT_EQ(runner->GetDestination(), Vector3(1, 0, 2));
  // Clearing the position removes the last source, since the transform's object is already gone.
  runner->SetDestinationPosition(std::nullopt);
  EXPECT_FALSE(runner->HasDestination());
}

TEST_F(RunnerTest, SteeringToTheSameDestinationPlansNoNewPath) {
  Platform::GameObject* go = Make("Runner");
  go->SetActive(false);
  auto* agent = AddAgent(go, 0.4f, 0.3f, 3);
  auto* runner = go->AddComponent<SteeredRunner>();
  // No body is passed because this test exercises the steering alone.
  runner->Setup(agent, nullptr);
  go->SetActive(true);
  Tick(1);
  runner->FindPath({0, 0, 8});
  EXPECT_TRUE(agent->PathPending());
  // The path is worked out during engine steps, so the request stays pending until some ticks have
  // passed.
  Tick(2);
  ASSERT_TRUE(agent->HasPath());
  // The pending flag must be down here, or the check after the repeated request could not tell an
  // ignored request from an unfinished one.
  ASSERT_FALSE(agent->PathPending());
  runner->FindPath({0, 0, 8});
  EXPECT_FALSE(agent->PathPending()) << "the same destination is not asked for again";
  // Moving the goal by 3 m on x is a different destination, so a new request has to show up as
  // pending.
  runner->FindPath({3, 0, 8});
  EXPECT_TRUE(agent->PathPending());
}

TEST_F(RunnerTest, AFloorGoneUnderARunnerDropsItAndKillsAnEnemyOnceUnlessItCannotFall) {
  struct Case {
    const char* name;
    bool canFall;
  } cases[] = {{"falls", true}, {"cannot fall", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Heard<Game::EnemyKilled> killed;
    auto* enemy = Enemy({0, 0, 0});
    // Set before the first tick, so that a runner that cannot fall has never probed and its floor
    // normal is still the zero vector.
    enemy->SetCanFall(c.canFall);
    Tick(3);
    EXPECT_FALSE(enemy->Fallen()) << "the floor is there";
    EXPECT_EQ(enemy->FloorNormal(), c.canFall ? Vector3(0, 1, 0) : Vector3(0, 0, 0)) << "probed only when it can fall";
    // The collider goes but the navigation mesh remains, so the drop has to come from the floor
    // probe and not from the agent losing its mesh.
    floor->SetActive(false);
    Tick(3);
    EXPECT_EQ(enemy->Fallen(), c.canFall);
    EXPECT_EQ(enemy->Rigidbody()->IsKinematic(), !c.canFall);
    // Three ticks pass without a floor, so exactly one full damage shows that the fall is handled
    // once and not on each frame.
    EXPECT_EQ(Killable(enemy)->fullDamages, c.canFall ? 1 : 0);
    if (c.canFall) {
      EXPECT_EQ(Killable(enemy)->lastCause, Game::DamageCause::Fall);
    }
    EXPECT_EQ(killed.events.size(), c.canFall ? 1u : 0u);
    // In the falling case the enemy is already dead and the count has to stay at 1. In the other
    // case this is the first death and takes the count from 0 to 1.
    Killable(enemy)->Annihilate(false, Game::DamageCause::Other);
    EXPECT_EQ(killed.events.size(), 1u) << "killed and annihilated: one event";
    // The floor is shared by both cases, so it has to be back before the next enemy is placed.
    floor->SetActive(true);
    engine->Destroy(&enemy->GetGameObject());
    Tick(1);
  }
}

// Completion needs the remaining distance strictly below the stopping
// distance: a runner held exactly at it has not arrived.
TEST_F(RunnerTest, ARemainingDistanceEqualToTheStoppingDistanceIsNotComplete) {
  Platform::GameObject* goal = Make("Goal");
  goal->GetTransform().SetPosition({0, 0, 6});
  Game::AgentRunnerController* h = Hostage({0, 0, 0});
  Tick(1);
  h->StartMoving(&goal->GetTransform());
  Seconds(0.5f);
  // Pausing part way freezes the remaining distance, which turns it into a fixed number the
  // stopping distance can be set against.
  h->PauseMoving();
  Seconds(0.5f);
  Platform::NavMeshAgent* agent = h->NavMeshAgent();
  ASSERT_TRUE(agent->HasPath());
  const float remaining = agent->RemainingDistance();
  // More than a metre is left, so the runner is plainly not at its goal and the stopping distance
  // alone decides the result.
  ASSERT_GT(remaining, 1.0f);
  agent->SetStoppingDistance(remaining);
  Tick(3);
  ASSERT_FLOAT_EQ(agent->RemainingDistance(), remaining) << "held still";
  EXPECT_FALSE(h->PathComplete());
  // The next float above the remaining distance is the smallest change that makes the strict
  // comparison true, so completion has to follow on the next tick.
  agent->SetStoppingDistance(std::nextafter(remaining, 100.0f));
  Tick(1);
  EXPECT_TRUE(h->PathComplete());
}

TEST_F(RunnerTest, AFallenKilledEnemyIsDestroyedBelowTwentyMetres) {
  auto* enemy = Enemy({0, 0, 0});
  // Gravity has no effect while the body is kinematic. It takes hold once the runner loses its
  // floor and the flag is cleared.
  enemy->Rigidbody()->SetUseGravity(true);
  Tick(2);
  floor->SetActive(false);
  // A handle, because the object is destroyed during the test and a plain pointer could not be
  // asked whether it still lives.
  const Platform::Handle<Platform::GameObject> go(&enemy->GetGameObject());
  // At a gravity of 9.81 a second of free fall covers about 5 m and 20 m takes about 2 seconds.
  // The enemy is thus still present after one second and well past the limit after four.
  Seconds(1);
  EXPECT_NE(go.GetAlive(), nullptr) << "still falling";
  Seconds(3);
  EXPECT_EQ(go.GetAlive(), nullptr);
}

TEST_F(RunnerTest, TheSnapTiltsTheVisualToTheFloorAndLeansForwardOverNothing) {
  Platform::GameObject* body = Make("Body");
  Platform::GameObject* visual = Make("Visual", body);
  auto* snap = visual->AddComponent<Game::RunnerSnapToFloor>();
  // The two offsets cast one ray 0.3 m ahead and one 0.3 m behind, so the slope along the running
  // direction can be read from where they land.
  snap->Setup(8, {{0, 0, 0.3f}, {0, 0, -0.3f}});
  Seconds(1);
  EXPECT_NEAR(glm::dot(visual->GetTransform().Up(), Vector3(0, 1, 0)), 1, 1e-3f) << "flat floor: upright";
  floor->SetActive(false);
  Seconds(2);
  // The body is not rotated, so its forward is world z. The visual's up vector has swung a quarter
  // turn from y to z, and the 0.99 bound leaves a little room for a turn that is still settling.
  EXPECT_GT(glm::dot(visual->GetTransform().Up(), Vector3(0, 0, 1)), 0.99f) << "every ray misses: leans to forward";
}

TEST_F(RunnerTest, TheAvoidanceChangerRemembersTheFirstEntryAndRestoresOnce) {
  Platform::GameObject* zone = Make("Zone");
  auto* box = zone->AddComponent<Platform::BoxCollider>();
  box->SetTrigger(true);
  box->SetSize({2, 2, 2});
  auto* changer = zone->AddComponent<Game::ObstacleAvoidanceChanger>();
  changer->Setup(Game::LayerMaskCustom::Hostage, Platform::ObstacleAvoidanceType::None);
  // The hostage stands at 5, 5, outside the 2 m box at the origin, and no tick runs in this test.
  // The entries and exits are therefore exactly the handler calls made below.
  Game::AgentRunnerController* h = Hostage({5, 0, 5});
  Platform::NavMeshAgent* agent = h->NavMeshAgent();
  agent->SetAvoidanceQuality(Platform::ObstacleAvoidanceType::MedQuality);
  auto* collider = h->GetGameObject().GetComponent<Platform::CapsuleCollider>();
  changer->OnTriggerEnter(*collider);
  // A second entry must not store the current quality again: that is None by now, and the exit
  // would then restore None instead of MedQuality.
  changer->OnTriggerEnter(*collider);
  EXPECT_EQ(agent->AvoidanceQuality(), Platform::ObstacleAvoidanceType::None);
  EXPECT_EQ(changer->HeldAgents(), 1u);
  changer->OnTriggerExit(*collider);
  EXPECT_EQ(agent->AvoidanceQuality(), Platform::ObstacleAvoidanceType::MedQuality);
  // A third value makes a second restore visible. If the exit still remembered the agent, the
  // quality would jump back to MedQuality.
  agent->SetAvoidanceQuality(Platform::ObstacleAvoidanceType::LowQuality);
  changer->OnTriggerExit(*collider);
  EXPECT_EQ(agent->AvoidanceQuality(), Platform::ObstacleAvoidanceType::LowQuality) << "restored once only";
  // The changer was set up with the Hostage mask, so the same collider stops matching once its
  // object moves to the Enemy layer.
  h->GetGameObject().SetLayer(Game::LayerIndex(Game::Layers::Enemy));
  changer->OnTriggerEnter(*collider);
  EXPECT_EQ(changer->HeldAgents(), 0u) << "a layer off the mask is ignored";
}

TEST_F(RunnerTest, AHostageStopsWhenCaughtUnlessItReachedTheFinishFirst) {
  struct Case {
    const char* name;
    bool finishFirst;
  } cases[] = {{"caught", false}, {"at the finish, then caught", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game::AgentRunnerController* h = Hostage({0, 0, 0});
    Platform::GameObject* finish = Make("Finish");
    finish->GetTransform().SetPosition({0, 0, 10});
    Tick(1);
    h->StartMoving(&finish->GetTransform());
    Seconds(0.5f);
    const Platform::Handle<Platform::GameObject> go(&h->GetGameObject());
    auto& bus = Game::GlobalEventDispatcher::Instance();
    if (c.finishFirst) {
      bus.Dispatch(Game::AgentReachedFinish{go});
      EXPECT_TRUE(h->FinishReached());
      bus.Dispatch(Game::AgentReachedFinish{go});  // a second entry changes nothing
      // With the agent enabled again, a catch that was wrongly handled would switch it off, so the
      // check below can tell the difference.
      h->NavMeshAgent()->SetEnabled(true);          // as if something let it walk on
    }
    bus.Dispatch(Game::EnemyReachedAgentEvent{go});
    EXPECT_EQ(h->NavMeshAgent()->IsEnabled(), c.finishFirst) << "a catch after the finish is ignored";
    // False in both cases, even where the agent was enabled again by hand, so the runner's answer
    // does not follow the agent's enabled flag.
    EXPECT_EQ(h->IsOnNavMesh(), false);
    EXPECT_TRUE(h->Rigidbody()->IsKinematic());
    engine->Destroy(&h->GetGameObject());
    engine->Destroy(finish);
    Tick(1);
  }
}

TEST_F(RunnerTest, AChaserTakesOnTheTargetsSpeedWhenCloseAndKeepsIt) {
  Game::AgentRunnerController* main = Hostage({0, 0, 0}, {}, 2);
  Game::AgentRunnerController* chaser = Hostage({-8, 0, 0}, {}, 1);
  Platform::GameObject* finish = Make("Finish");
  finish->GetTransform().SetPosition({0, 0, 15});
  Tick(1);
  main->StartMoving(&finish->GetTransform());
  auto* chase = chaser->GetGameObject().AddComponent<Game::ChaseBehaviour>();
  // The 6 is the chasing speed, applied at once over the hostage's own speed of 1. The 4 is the
  // distance at which the chaser switches to the target's speed.
  chase->Init(main, 6, 4);
  EXPECT_EQ(chaser->NavMeshAgent()->Speed(), 6);
  EXPECT_EQ(chaser->NavMeshAgent()->Radius(), Game::ChaseBehaviour::kObstacleAvoidanceRadius);
  // The target covers about 8 of its 15 m in this time, so it is still running when the chaser
  // comes within range.
  Seconds(4);
  EXPECT_EQ(chaser->NavMeshAgent()->Speed(), 2) << "matched once within 4";
  // The target is moved far off and given speed 5. Returning to 6 would mean that distance undoes
  // the match, and reading 5 would mean the speed is still being copied.
  main->NavMeshAgent()->Warp({15, 0, 15});
  main->NavMeshAgent()->SetSpeed(5);
  Tick(2);
  EXPECT_EQ(chaser->NavMeshAgent()->Speed(), 2) << "never given back, not followed from afar";
}

}  // namespace
}  // namespace RunnerTests

namespace RunnerTests {
namespace {

using Changed = Game::RunBlocker::RunnerBlockedStateChanged;

// Adds hostages dressed with a help balloon and a fail camera, the two objects the animations
// controller switches in answer to bus events.
class AnimationsTest : public RunnerTest {
 protected:
  // Plain pointers into one hostage: the balloon and camera are its children, so destroying the
  // runner's object ends the use of the whole set.
  struct Dressed {
    Game::AgentRunnerController* runner;
    Game::AgentAnimationsController* animations;
    Platform::GameObject* balloon;
    Platform::GameObject* failCamera;
  };
  Dressed Dress(Vector3 at, bool secondary) {
    Game::AgentRunnerController* h = Hostage(at);
    // The marker is attached ahead of the animations controller, so it is already present when the
    // controller joins the object.
    if (secondary) h->GetGameObject().AddComponent<Game::Skins::SecondaryHostage>();
    Platform::GameObject* balloon = Make("Balloon", &h->GetGameObject());
    Platform::GameObject* camera = Make("FailCamera", &h->GetGameObject());
    // Both start hidden, so a later active state can be put down to the controller.
    balloon->SetActive(false);
    camera->SetActive(false);
    auto* animations = h->GetGameObject().AddComponent<Game::AgentAnimationsController>();
    animations->Setup(balloon, camera);
    return {h, animations, balloon, camera};
  }
};

TEST_F(AnimationsTest, OnlyAHeldMainHostageAsksForHelpUntilItRunsAgain) {
  Dressed main = Dress({0, 0, 0}, false);
  Dressed second = Dress({2, 0, 0}, true);
  Tick(2);
  auto& bus = Game::GlobalEventDispatcher::Instance();
  // Both hostages get the same event, so the different outcome rests on the secondary marker
  // alone.
  for (const Dressed* d : {&main, &second}) bus.Dispatch(Changed{*d->runner, Game::BlockedState::Blocked});
  EXPECT_TRUE(main.balloon->ActiveSelf());
  EXPECT_EQ(main.balloon->GetTransform().LocalScale(), Vector3(1.5f));
  EXPECT_FALSE(second.balloon->ActiveSelf());
  // Longer than the two seconds after which a banner shown by ShowHelpBanner goes away, which
  // shows that a held hostage's balloon is not on that timer.
  Seconds(3);
  EXPECT_TRUE(main.balloon->ActiveSelf()) << "no time limit while held";
  bus.Dispatch(Changed{*main.runner, Game::BlockedState::Run});
  EXPECT_FALSE(main.balloon->ActiveSelf());
  // Hiding also resets the scale, so the 1.5 of the held state does not carry over to the next
  // banner.
  EXPECT_EQ(main.balloon->GetTransform().LocalScale(), Vector3(1));
}

TEST_F(AnimationsTest, ASecondBannerWithinTheDelayIsEndedByTheFirstsHide) {
  Dressed main = Dress({0, 0, 0}, false);
  Tick(1);
  main.animations->ShowHelpBanner(1);
  Seconds(1);
  // The second banner takes the new scale but does not push back the hide already under way. The
  // first is shown at 0 and this one at 1 second; the check comes at 2.1 seconds, when a hide
  // counted from the second would still be almost a second off.
  main.animations->ShowHelpBanner(1.5f);
  EXPECT_EQ(main.balloon->GetTransform().LocalScale(), Vector3(1.5f));
  Seconds(1.1f);
  EXPECT_FALSE(main.balloon->ActiveSelf()) << "hidden two seconds after the first";
}

TEST_F(AnimationsTest, TheFailCameraComesOnForTheCaughtOrDownedHostageOnly) {
  struct Case {
    const char* name;
    bool down;
  } cases[] = {{"caught", false}, {"down", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dressed lost = Dress({0, 0, 0}, false);
    Dressed other = Dress({3, 0, 0}, true);
    Tick(1);
    // Both events name the hostage by its object, and the other hostage hears them too. It has to
    // compare the handle with its own object and keep its camera off.
    const Platform::Handle<Platform::GameObject> go(&lost.runner->GetGameObject());
    if (c.down)
      Game::GlobalEventDispatcher::Instance().Dispatch(Game::HostageDownEvent{go, Game::DamageCause::Shot});
    else
      Game::GlobalEventDispatcher::Instance().Dispatch(Game::EnemyReachedAgentEvent{go});
    EXPECT_TRUE(lost.failCamera->ActiveSelf());
    EXPECT_FALSE(other.failCamera->ActiveSelf());
    // The finish event is still taken by a hostage that has already been lost.
    Game::GlobalEventDispatcher::Instance().Dispatch(Game::AgentReachedFinish{go});
    EXPECT_TRUE(lost.animations->FinishStarted());
    engine->Destroy(&lost.runner->GetGameObject());
    engine->Destroy(&other.runner->GetGameObject());
    Tick(1);
  }
}

TEST_F(RunnerTest, TheTriggerActivatorSwitchesItsPartsForARunningAgentOnly) {
  Platform::GameObject* on = Make("On");
  Platform::GameObject* off = Make("Off");
  on->SetActive(false);
  // ChaseBehaviour serves here just as a component with an enabled flag. It gets no Init and no
  // tick runs, so it does not chase.
  auto* lamp = Make("Lamp")->AddComponent<Game::ChaseBehaviour>();
  lamp->SetEnabled(false);
  auto* fan = Make("Fan")->AddComponent<Game::ChaseBehaviour>();
  auto* activator = Make("Activator")->AddComponent<Game::AgentTriggerActivator>();
  // The order is components to enable, components to disable, objects to activate and objects to
  // deactivate. Each starts in the opposite state, so each switch can be seen.
  activator->Setup({lamp}, {fan}, {on}, {off});
  // The stranger has a collider but no RunningAgent tag, while Hostage sets that tag on the runner
  // that enters next.
  Platform::GameObject* stranger = Make("Stranger");
  activator->OnTriggerEnter(*stranger->AddComponent<Platform::BoxCollider>());
  EXPECT_FALSE(on->ActiveSelf());
  Game::AgentRunnerController* h = Hostage({0, 0, 0});
  activator->OnTriggerEnter(*h->GetGameObject().GetComponent<Platform::Collider>());
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());
  EXPECT_TRUE(lamp->IsEnabled());
  EXPECT_FALSE(fan->IsEnabled());
}

}  // namespace
}  // namespace RunnerTests
