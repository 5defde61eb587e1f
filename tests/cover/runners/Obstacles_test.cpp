// Obstacles hold the hostages at their zone until the button is used; the
// bridge opens, the elevator boards, rides and lets them out one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "RunnerFixture.h"
#include "cover/level/CoverModeGameplayConfig.h"
#include "platform/camera/CameraStages.h"
#include "platform/camera/VirtualCamera.h"
#include "shooting/explosions/Explosive.h"
#include "platform/physics/BoxCollider.h"
#include "cover/obstacles/ObstacleLogicElevator.h"
#include "cover/obstacles/Obstacles.h"
#include "platform/animation/AnimatorController.h"
#include "skins/sources/SkinSources.h"

namespace RunnerTests {
namespace {

using Changed = Game::RunBlocker::RunnerBlockedStateChanged;

// Shared set-up for the obstacle tests: one main hostage registered as the level root's agent,
// with a trigger zone and a button that belong to no obstacle yet. Each test adds its own obstacle
// logic, wires it with Setup(zone, button), then drives it by calling Reach and Shoot directly, so
// no physics contact or aimed shot is needed.
class ObstacleTest : public RunnerTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp runs, so the base already sees it while it builds the scene.
    coverScene = true;
    RunnerTest::SetUp();
    level = Make("Level");
    root = level->AddComponent<Game::CoverPatternController>();
    main = Hostage({0, 0, 0}, {}, 3);
    root->SetAgent(main);
    // The count of running hostages is kept by hand here and in Secondary. The elevator tests
    // depend on it, because the enter door stays open while another hostage is still expected.
    root->SetRunningHostages(1);
    finish = Make("Finish");
    finish->GetTransform().SetPosition({0, 0, 15});
    zone = Make("Zone", level)->AddComponent<Game::ObstacleTrigger>();
    button = Make("Button", level)->AddComponent<Game::ButtonAnyActivated>();
  }
  // One controller serves bridges, doors and buttons, since it declares all four triggers they
  // fire. It has a single looping state and no transitions, so nothing uses up a trigger: it stays
  // set over later frames until Fired clears it.
  static Platform::Animator* Doors(const char* name, Platform::Engine& e) {
    auto* animator = e.CreateGameObject(name)->AddComponent<Platform::Animator>();
    animator->SetController(std::make_shared<const Platform::AnimatorController>(Platform::AnimatorController::Parse(
        nlohmann::json::parse(R"({"parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Close", "type": "Trigger"},
                                                 {"name": "Start", "type": "Trigger"},
                                                 {"name": "ButtonPress", "type": "Trigger"}],
                                  "states": [{"name": "Shut", "loop": true}]})"),
        "test")));
    return animator;
  }
  // Reads the trigger and clears it in the same call, so asking twice about one firing gives true,
  // then false. A later true therefore means that the trigger was set again since the last check.
  static bool Fired(Platform::Animator* a, const char* trigger) {
    const bool set = a->IsTriggerSet(Platform::Animator::StringToHash(trigger));
    a->ResetTrigger(trigger);
    return set;
  }
  // Hands the hostage's collider straight to the zone, wherever the hostage stands. The hostage
  // must have a collider, as the pointer is dereferenced unchecked.
  void Reach(Game::AgentRunnerController* h) {
    zone->OnTriggerEnter(*h->GetGameObject().GetComponent<Platform::Collider>());
  }
  // A secondary hostage standing `behind` metres behind the main one.
  Game::AgentRunnerController* Secondary(float behind) {
    Game::AgentRunnerController* h = Hostage(main->GetTransform().Position() + Vector3{0, 0, -behind});
    h->GetGameObject().AddComponent<Game::Skins::SecondaryHostage>();
    root->AddSecondaryHostage(h);
    // A test that wants a different total must call SetRunningHostages after this, not before.
    root->SetRunningHostages(root->RunningHostages() + 1);
    return h;
  }

  Platform::GameObject* level = nullptr;
  Game::CoverPatternController* root = nullptr;
  Game::AgentRunnerController* main = nullptr;
  Platform::GameObject* finish = nullptr;
  Game::ObstacleTrigger* zone = nullptr;
  Game::ButtonAnyActivated* button = nullptr;
};

// Both orders run through one body. With the hostage first, a Blocked event comes on reaching the
// zone and a Run event on the shot; with the button first, the obstacle is already finished and no
// event is sent at all.
TEST_F(ObstacleTest, TheBridgeHoldsTheHostageUntilItsButtonIsShotOrOpensAtOnceWhenShotFirst) {
  struct Case {
    const char* name;
    bool shotFirst;
  } cases[] = {{"hostage first", false}, {"button first", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that each case counts its events from zero.
    Heard<Changed> changes;
    Platform::Animator* bridgeAnimator = Doors("BridgeAnimator", *engine);
    Platform::GameObject* hidden = Make("Hidden");
    auto* bridge = Make("Bridge", level)->AddComponent<Game::ObstacleLogicBridge>();
    bridge->Setup(zone, button);
    bridge->SetBridge(hidden, bridgeAnimator);
    Tick(1);
    EXPECT_FALSE(hidden->ActiveSelf());
    main->StartMoving(&finish->GetTransform());
    // The hostage is already under way when it reaches the zone, so a stopped agent afterwards is
    // the zone's doing.
    Seconds(0.5f);
    if (c.shotFirst) {
      button->Shoot(1, {}, {0, 0, 1});
      EXPECT_TRUE(Fired(bridgeAnimator, "Start"));
      EXPECT_TRUE(bridge->IsFinished());
    }
    Reach(main);
    EXPECT_EQ(main->NavMeshAgent()->IsStopped(), !c.shotFirst);
    if (!c.shotFirst) {
      ASSERT_EQ(changes.events.size(), 1u);
      EXPECT_EQ(changes.events[0].State, Game::BlockedState::Blocked);
      Seconds(0.5f);
      button->Shoot(1, {}, {0, 0, 1});
      EXPECT_TRUE(Fired(bridgeAnimator, "Start"));
      ASSERT_EQ(changes.events.size(), 2u);
      EXPECT_EQ(changes.events[1].State, Game::BlockedState::Run);
      // The Run event arrives within the Shoot call, but the agent's release and the removal of
      // its RunBlocker are checked one frame later.
      Tick(1);
      EXPECT_FALSE(main->NavMeshAgent()->IsStopped()) << "released";
      EXPECT_EQ(main->GetGameObject().GetComponent<Game::RunBlocker>(), nullptr);
    } else {
      EXPECT_TRUE(changes.events.empty());
    }
    // Fired has already cleared Start in both branches, so a set trigger here could come only from
    // this second shot.
    button->Shoot(1, {}, {0, 0, 1});
    EXPECT_FALSE(Fired(bridgeAnimator, "Start")) << "a second shot does nothing";
    // The zone is kept, but the bridge and its used button are replaced and the hostage is warped
    // back to the origin, so the second case starts with an unshot button and nobody held.
    engine->Destroy(&bridge->GetGameObject());
    engine->Destroy(&button->GetGameObject());
    button = Make("Button", level)->AddComponent<Game::ButtonAnyActivated>();
    main->NavMeshAgent()->Warp({0, 0, 0});
    Tick(1);
  }
}

// Blasts activate both buttons that take them, bullets only the one that
// takes any hit; the press animation plays for that one; a disabled button
// ignores both.
TEST_F(ObstacleTest, ButtonsActivateOnTheHitsTheyTakeUntilDisabled) {
  auto* bomb = Make("Bomb")->AddComponent<Game::Explosive>();
  const struct {
    const char* name;
    // A row with shot set must also set any: the bullet goes through a static_cast to
    // ButtonAnyActivated, which is valid only when that class was created.
    bool any, shot, disabled;
    int activations;
  } kCases[] = {
      {"blast on the explosion button", false, false, false, 1},
      {"blast on the any-hit button", true, false, false, 1},
      {"bullet on the any-hit button", true, true, false, 1},
      {"blast on a disabled button", false, false, true, 0},
      {"bullet on a disabled button", true, true, true, 0},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.name);
    Platform::GameObject* go = Make("Button");
    go->AddComponent<Platform::BoxCollider>();
    Platform::Animator* animator = Doors("ButtonAnimator", *engine);
    Game::ButtonExplosionActivated* b = nullptr;
    if (k.any) {
      auto* any = go->AddComponent<Game::ButtonAnyActivated>();
      any->SetAnimator(animator);
      b = any;
    } else {
      b = go->AddComponent<Game::ButtonExplosionActivated>();
    }
    struct Count : Game::HandlerOwner {
      int n = 0;
      void On() { ++n; }
    } count;
    b->Activated().Add(Game::Handler<>::Bind(count, &Count::On));
    // Disabled after the handler is bound, so a count of zero means the button stayed silent and
    // not that nobody was listening.
    if (k.disabled) b->Disable();
    if (k.shot)
      static_cast<Game::ButtonAnyActivated*>(b)->Shoot(1, {}, {0, 0, 1});
    else
      b->Explode(*bomb, 3);
    EXPECT_EQ(count.n, k.activations);
    // The animator is given to the any-hit button alone, so the first row activates and still
    // expects no press animation.
    EXPECT_EQ(animator->IsTriggerSet(Platform::Animator::StringToHash("ButtonPress")), k.any && k.activations > 0);
    // The counter dies at the end of this iteration while the button object lives on, so the
    // handler is taken off first.
    b->Activated().RemoveLast(Game::Handler<>::Bind(count, &Count::On));
  }
}

// The held camera's sway grows in over 0.3 s along the configured sine, and
// on release fades out over 0.3 s and leaves 0.3 s later.
TEST_F(ObstacleTest, TheCameraSwayRampsInFollowsItsSineAndFadesOutOnRelease) {
  Platform::GameObject* camera = Make("LevelCamera");
  auto* vc = camera->AddComponent<Platform::VirtualCamera>();
  Platform::TrackedDollyBody* dolly = vc->SetBody<Platform::TrackedDollyBody>();
  auto* sway = camera->AddComponent<Game::ObstacleCameraAnimator>();
  const auto& config = Game::CoverModeGameplayConfig::Get();
  // With a zero amplitude every expected offset would be zero and the comparisons below would pass
  // without any sway.
  ASSERT_GT(glm::length(config.PauseCameraAmplitude), 0.0f);
  // Each axis is ramp * amplitude * sin(phase + t * frequency), with the ramp capped at 1. After 9
  // frames t is 0.15 s and the ramp 0.5; after 18 it is 0.3 s and 1; after 48 it is 0.8 s and
  // still 1.
  const auto expected = [&](float t) {
    const float ramp = std::min(t, 0.3f) / 0.3f;
    Vector3 v;
    for (int i = 0; i < 3; ++i)
      v[i] = ramp * config.PauseCameraAmplitude[i] *
             std::sin(config.PauseCameraPhase[i] + t * config.PauseCameraFrequency[i]);
    return v;
  };
  int played = 0;
  for (int frames : {9, 9, 30}) {  // half the ramp, its end, well past it
    Tick(frames);
    played += frames;
    const Vector3 want = expected(static_cast<float>(played) * TestSupport::kFrame);
    SCOPED_TRACE(played);
    for (int i = 0; i < 3; ++i) {
      // The component's own offset and the one it writes to the dolly are checked apart, because
      // they differ once the fade begins.
      EXPECT_NEAR(sway->PathOffset()[i], want[i], 1e-4f);
      EXPECT_NEAR(dolly->pathOffset[i], want[i], 1e-4f);
    }
  }
  sway->StopAnimator();
  Tick(9);
  // During the fade the component's own offset stays larger than what reaches the dolly, so it
  // serves as the measure of an unfaded sway.
  const float full = glm::length(sway->PathOffset());
  ASSERT_GT(full, 0.0f);
  EXPECT_GT(glm::length(dolly->pathOffset), 0.0f) << "fading, not gone";
  EXPECT_LT(glm::length(dolly->pathOffset), full);
  Tick(12);  // 0.35 s after the release
  EXPECT_LT(glm::length(dolly->pathOffset), 1e-6f) << "faded out";
  EXPECT_TRUE(camera->GetComponent<Game::ObstacleCameraAnimator>()) << "still there until 0.6 s";
  // 9 + 12 + 18 = 39 frames, or 0.65 s after the release, which is just past the 0.3 s fade and
  // the further 0.3 s before removal.
  Tick(18);  // 0.65 s
  EXPECT_FALSE(camera->GetComponent<Game::ObstacleCameraAnimator>());
}

// The gaps along the line are 0.8, 0.8 and 2.4 m. The first two hostages join the queue and the
// last is too far back to be held.
TEST_F(ObstacleTest, SecondaryHostagesQueueBehindTheStoppedOneWithinTheStandDistance) {
  auto* bridge = Make("Bridge", level)->AddComponent<Game::ObstacleLogicBridge>();
  bridge->Setup(zone, button);
  Game::AgentRunnerController* near = Secondary(0.8f);
  Game::AgentRunnerController* next = Secondary(1.6f);
  Game::AgentRunnerController* far = Secondary(4);
  Tick(1);
  Reach(near);
  EXPECT_TRUE(bridge->Blockers().empty()) << "the zone stops only the main hostage";
  Reach(main);
  // The queue forms over the following frames and not inside the Reach call.
  Tick(3);
  EXPECT_EQ(bridge->Blockers().size(), 3u) << "main, then a line of two";
  EXPECT_NE(near->GetGameObject().GetComponent<Game::RunBlocker>(), nullptr);
  EXPECT_NE(next->GetGameObject().GetComponent<Game::RunBlocker>(), nullptr);
  EXPECT_EQ(far->GetGameObject().GetComponent<Game::RunBlocker>(), nullptr);
  button->Shoot(1, {}, {0, 0, 1});
  // The hold on secondary hostages ends within the shot itself, while their RunBlocker components
  // are checked a frame later.
  EXPECT_FALSE(bridge->HoldsSecondaryLogic());
  Tick(1);
  EXPECT_EQ(near->GetGameObject().GetComponent<Game::RunBlocker>(), nullptr);
}

// The cable sits at the midpoint, and its local z scale is half the distance: ends 4 m apart give
// a scale of 2. Ends that meet give no direction, and a vertical one is parallel to the up axis,
// so in both cases the old rotation has to survive.
TEST_F(RunnerTest, ACableCentresBetweenItsEndsAndKeepsItsTurnWhenTheyMeetOrStandAboveEachOther) {
  struct Case {
    const char* name;
    Vector3 end;
    Vector3 position;
    float length;
    bool turned;
  } cases[] = {
      {"level", {4, 0, 0}, {2, 0, 0}, 4, true},
      {"same point", {0, 0, 0}, {0, 0, 0}, 0, false},
      {"straight above", {0, 6, 0}, {0, 3, 0}, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::GameObject* s = Make("S");
    Platform::GameObject* e = Make("E");
    e->GetTransform().SetPosition(c.end);
    Platform::GameObject* cable = Make("Cable");
    // A 30 degree turn instead of identity lets the test tell a kept rotation from one reset to
    // identity, whose dot product with it would be about 0.966.
    const Platform::Quaternion before = Platform::AngleAxis(30, {0, 1, 0});
    cable->GetTransform().SetRotation(before);
    cable->AddComponent<Game::CableScaler>()->Setup(&s->GetTransform(), &e->GetTransform());
    Tick(1);
    EXPECT_LT(glm::distance(cable->GetTransform().Position(), c.position), 1e-4f);
    EXPECT_NEAR(cable->GetTransform().LocalScale().z, c.length / 2, 1e-4f);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    const bool kept = glm::abs(glm::dot(cable->GetTransform().Rotation(), before)) > 0.9999f;
    EXPECT_EQ(kept, !c.turned);
    if (c.turned) {
      EXPECT_GT(glm::dot(cable->GetTransform().Forward(), glm::normalize(c.end)), 0.9999f);
    }
  }
}

class ElevatorTest : public ObstacleTest {
 protected:
  // The base comes first because the level, zone and button are made there. The cabin starts at
  // height 0 and z 4, rises 3 m to the stop, and the exit lies 4 m further on. Begin is a child of
  // the cabin, so it rides along.
  void SetUp() override {
    ObstacleTest::SetUp();
    enterDoor = Doors("EnterDoor", *engine);
    exitDoor = Doors("ExitDoor", *engine);
    Platform::GameObject* cabin = Make("Cabin", level);
    cabin->GetTransform().SetPosition({0, 0, 4});
    begin = Make("Begin", cabin);
    begin->GetTransform().SetPosition({0, 0, 4});
    end = Make("End", level);
    end->GetTransform().SetPosition({0, 3, 8});
    stop = Make("Stop", level);
    stop->GetTransform().SetPosition({0, 3, 4});
    elevator = Make("Elevator", level)->AddComponent<Game::ObstacleLogicElevator>();
    elevator->Setup(zone, button);
    elevator->SetParts({&begin->GetTransform(), &end->GetTransform(), &cabin->GetTransform(), &stop->GetTransform(),
                        enterDoor, exitDoor});
    // Boarding takes 0.5 s, the ride 1 s and leaving 0.5 s. The tests wait 0.05 s longer than each
    // stage, as in 0.55 and 1.05, to land just after it ends.
    elevator->SetEnterTime(0.5f);
    elevator->SetElevateTime(1);
    elevator->SetExitTime(0.5f);
    Tick(1);
  }
  Platform::Animator *enterDoor = nullptr, *exitDoor = nullptr;
  Platform::GameObject *begin = nullptr, *end = nullptr, *stop = nullptr;
  Game::ObstacleLogicElevator* elevator = nullptr;
};

// The exit is towards larger z, so the first place is at 4.8 and the last at 3.2, which is 0.8 m
// either side of the cabin's centre at 4. A lone hostage takes the centre and not the first place.
TEST_F(ElevatorTest, TheNinePlacesSortNearestTheExitFirstAndOneHostageStandsInTheMiddle) {
  const auto& places = elevator->PossibleElevatorPositions();
  ASSERT_EQ(places.size(), 9u);
  EXPECT_NEAR(places.front().z, 4.8f, 1e-4f);
  EXPECT_NEAR(places.back().z, 3.2f, 1e-4f);
  EXPECT_FALSE(stop->ActiveSelf());
  Reach(main);
  button->Shoot(1, {}, {0, 0, 1});
  EXPECT_TRUE(Fired(enterDoor, "Open"));
  Seconds(0.55f);
  EXPECT_LT(Flat(main->GetTransform().Position(), begin->GetTransform().Position()), 1e-3f) << "one hostage: the centre";
  // Parenting to the cabin is what carries the hostage up with it.
  EXPECT_EQ(main->GetTransform().Parent(), &elevator->StartElevatorTransform()->GetGameObject().GetTransform());
  EXPECT_TRUE(Fired(enterDoor, "Close"));
}

// The stages are followed on one clock: 0.55 s after the shot all are aboard, 1.05 s later the
// cabin is up, and another 0.55 s later only the main hostage has reached the exit.
TEST_F(ElevatorTest, ThreeWaitingHostagesBoardRideAndLeaveMainFirstThenResumeAtThePathPoint) {
  main->GetGameObject().AddComponent<Game::RunnerWaypoints>()->SetWaypoints({{0, 3, 9}, {0, 3, 12}, {0, 3, 14}});
  elevator->SetHostagePathPoint(99);  // off the route: clamped to the last waypoint
  Game::AgentRunnerController* a = Secondary(0.8f);
  Game::AgentRunnerController* b = Secondary(1.6f);
  Heard<Changed> changes;
  Reach(main);
  Tick(2);
  ASSERT_EQ(elevator->Blockers().size(), 3u);
  button->Shoot(1, {}, {0, 0, 1});
  EXPECT_EQ(elevator->WaitHostagesCount(), 3);
  Seconds(0.55f);
  const Vector3 exitPoint = end->GetTransform().Position();
  EXPECT_LT(Flat(main->GetTransform().Position(), elevator->PossibleElevatorPositions()[0]), 1e-3f)
      << "the main hostage takes the place nearest the exit (the cabin already rises)";
  // Events of other states are in the same list, so the Wait ones are counted instead of taking
  // its size.
  size_t waits = 0;
  for (const auto& e : changes.events) waits += e.State == Game::BlockedState::Wait ? 1 : 0;
  EXPECT_EQ(waits, 3u);
  Seconds(1.05f);  // the ride
  EXPECT_NEAR(elevator->StartElevatorTransform()->Position().y, 3, 1e-3f);
  EXPECT_TRUE(Fired(exitDoor, "Open"));
  Seconds(0.55f);
  EXPECT_LT(glm::distance(main->GetTransform().Position(), exitPoint), 0.3f) << "main out first";
  EXPECT_GT(glm::distance(a->GetTransform().Position(), exitPoint), 0.3f);
  EXPECT_GT(glm::distance(b->GetTransform().Position(), exitPoint), 0.3f);
  // The requested point 99 has become index 2, the last of the three waypoints.
  EXPECT_EQ(main->Waypoints()->CurrentWaypointIndex(), 2);
  Seconds(1.5f);
  EXPECT_EQ(a->GetGameObject().GetComponent<Game::RunBlocker>(), nullptr);
  EXPECT_EQ(b->GetGameObject().GetComponent<Game::RunBlocker>(), nullptr);
}

TEST_F(ElevatorTest, AButtonShotEarlyOpensTheDoorAndEachHostageWalksInAsItArrives) {
  // Two are announced while only the main hostage exists, so the door must stay open after it has
  // boarded.
  root->SetRunningHostages(2);
  Heard<Changed> changes;
  button->Shoot(1, {}, {0, 0, 1});
  EXPECT_TRUE(Fired(enterDoor, "Open"));
  Reach(main);
  EXPECT_FALSE(main->NavMeshAgent()->IsEnabled()) << "walks in by tween";
  Seconds(0.55f);
  EXPECT_FALSE(Fired(enterDoor, "Close")) << "one more is expected";
  Game::AgentRunnerController* late = Secondary(3);
  // Secondary has just raised the count from 2 to 3, so it is put back to the two hostages that
  // really come.
  root->SetRunningHostages(2);
  Reach(late);
  Seconds(0.55f);
  EXPECT_TRUE(Fired(enterDoor, "Close"));
  for (const auto& e : changes.events) EXPECT_NE(e.State, Game::BlockedState::Run) << "keeps its running animation";
}

TEST_F(ElevatorTest, WithFourHostagesTheExitDoorClosesExitTimePlusOnePointEightAfterItOpened) {
  Secondary(0.8f);
  Secondary(1.6f);
  Secondary(2.4f);
  Reach(main);
  Tick(3);
  ASSERT_EQ(elevator->Blockers().size(), 4u);
  button->Shoot(1, {}, {0, 0, 1});
  // Boarding and the ride add up to 1.5 s, and two more frames let the exit door open.
  Seconds(0.5f + 1.0f);
  Tick(2);
  ASSERT_TRUE(Fired(exitDoor, "Open"));
  // The door should close 2.3 s after opening. This wait ends about 2.23 s after it, and the next
  // 0.15 s carries the clock past the mark.
  Seconds(0.5f + 1.8f - 0.1f);
  EXPECT_FALSE(Fired(exitDoor, "Close"));
  Seconds(0.15f);
  EXPECT_TRUE(Fired(exitDoor, "Close"));
}

}  // namespace
}  // namespace RunnerTests
