/*
 * Checks how navigation agents plan, walk, stop and recover on small baked floors. A test adds
 * mesh data to the scene, makes an agent and gives it a destination or a ready path, then steps
 * the engine and watches position and remaining distance. Planning a destination happens during a
 * step, so tests wait for the path before reading its length. Walking loops have a frame limit, so
 * an agent that gets stuck fails a check instead of hanging the run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavTestScene.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"

using namespace Platform;
using NavTest::Scene;

namespace {

NavMeshAgent* MakeAgent(Scene& s, const char* name, const Vector3& at) {
  GameObject* go = s.engine.CreateGameObject(name);
  // The position is set before the component is added, so the agent starts out at this point and
  // need not be moved there.
  go->GetTransform().SetPosition(at);
  return go->AddComponent<NavMeshAgent>();
}

// Steps until the agent's path is known.
void WaitForPath(Scene& s, NavMeshAgent& agent) {
  // Gives up after 30 frames, so callers that depend on the path still have to check for it.
  for (int i = 0; i < 30 && agent.PathPending(); ++i) s.Frames(1);
}

TEST(NavigationAgent, ReachesAGoalRoundAWall) {
  Scene s;
  s.nav.AddData(NavTest::FloorData(true));
  NavMeshAgent* agent = MakeAgent(s, "Runner", {-5, 0, -5});
  agent->SetSpeed(4);
  agent->SetStoppingDistance(0.3f);
  ASSERT_TRUE(agent->IsOnNavMesh());
  const Vector3 goal{-5, 0, 5};
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_EQ(agent->Destination(), goal);
  WaitForPath(s, *agent);
  ASSERT_FALSE(agent->PathPending());
  ASSERT_TRUE(agent->HasPath());
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Complete);

  NavMeshPath planned;
  // An independent plan from the same start gives the length to compare with. The agent may have
  // moved a little while waiting, hence the wide tolerance.
  ASSERT_TRUE(s.nav.CalculatePath(agent->GetTransform().Position(), goal, planned));
  EXPECT_NEAR(agent->RemainingDistance(), planned.Length(), 0.5f);
  NavMeshPath ahead = agent->CurrentPath();
  EXPECT_EQ(ahead.status, NavMeshPathStatus::Complete);
  ASSERT_GE(ahead.corners.size(), 3u);  // start, round the wall's end, goal
  EXPECT_NEAR(ahead.Length(), agent->RemainingDistance(), 1e-3f);
  EXPECT_NEAR(ahead.corners.back().z, goal.z, 0.05f);

  float last = agent->RemainingDistance();
  bool crossedThroughWall = false;
  // Kept after the loop to check the time taken. Straight lines from (-5, -5) round x = 4 to (-5,
  // 5) are about 10.3 m each, so 20.6 m at 4 m/s takes at least about 5 s, where a straight 10 m
  // would take 2.5 s.
  int frames = 0;
  for (; frames < 60 * 20 && agent->RemainingDistance() >= agent->StoppingDistance(); ++frames) {
    s.Frames(1);
    Vector3 p = agent->GetTransform().Position();
    // The wall covers z from -0.2 to 0.2 and ends at x = 4. Stopping the test area at x = 3.5
    // leaves out an agent that rounds the end closely.
    if (std::abs(p.z) < 0.3f && p.x < 3.5f) crossedThroughWall = true;
    // Small rises are allowed while the route is adjusted, but a jump would mean that the agent
    // lost its way.
    EXPECT_LE(agent->RemainingDistance(), last + 0.2f);
    last = agent->RemainingDistance();
  }
  EXPECT_FALSE(crossedThroughWall);
  EXPECT_LT(agent->RemainingDistance(), agent->StoppingDistance());
  EXPECT_LT(glm::distance(agent->GetTransform().Position(), goal), 0.5f);
  // The path took about its length at the agent's speed, not a straight 10 m.
  EXPECT_GT(static_cast<float>(frames) / 60.0f, planned.Length() / 4.0f * 0.9f);
  // It keeps its path and comes to rest.
  s.Frames(60);
  EXPECT_TRUE(agent->HasPath());
  EXPECT_LT(glm::length(agent->Velocity()), 0.1f);
}

TEST(NavigationAgent, FollowsASetPathAndStopsOnRequest) {
  Scene s;
  s.nav.AddData(NavTest::FloorData(true));
  NavMeshAgent* agent = MakeAgent(s, "Hostage", {-5, 0, -5});
  NavMeshPath path;
  ASSERT_TRUE(s.nav.CalculatePath({-5, 0, -5}, {-5, 0, 5}, path));
  ASSERT_TRUE(agent->SetPath(path));
  EXPECT_TRUE(agent->HasPath());
  // A ready path needs no planning, so it counts at once, before any frame has run.
  EXPECT_FALSE(agent->PathPending());
  EXPECT_NEAR(agent->RemainingDistance(), path.Length(), 0.05f);

  s.Frames(60);
  const float before = agent->RemainingDistance();
  EXPECT_LT(before, path.Length() - 2.0f);
  agent->SetStopped(true);
  // Braking takes time, so the distance is sampled only after 90 frames; from then on it must hold
  // still.
  s.Frames(90);
  EXPECT_LT(glm::length(agent->Velocity()), 0.05f);
  EXPECT_TRUE(agent->HasPath());
  const float held = agent->RemainingDistance();
  s.Frames(30);
  // Stopping keeps the path, which is why the agent can go on below without a new one.
  EXPECT_NEAR(agent->RemainingDistance(), held, 0.01f);
  agent->SetStopped(false);
  for (int i = 0; i < 60 * 20 && agent->RemainingDistance() > 0.2f; ++i) s.Frames(1);
  EXPECT_LT(glm::distance(agent->GetTransform().Position(), Vector3{-5, 0, 5}), 0.5f);

  NavMeshPath invalid;
  // A path that was never calculated is refused.
  EXPECT_FALSE(agent->SetPath(invalid));
  agent->ResetPath();
  EXPECT_FALSE(agent->HasPath());
  // Without a path the distance reads 0, just as on arrival, so callers need HasPath to tell the
  // two apart.
  EXPECT_EQ(agent->RemainingDistance(), 0.0f);
  EXPECT_EQ(agent->CurrentPath().status, NavMeshPathStatus::Invalid);
}

TEST(NavigationAgent, GameTimeScaleDrivesMotion) {
  Scene s;
  s.nav.AddData(NavTest::FloorData(false));
  NavMeshAgent* agent = MakeAgent(s, "Runner", {-8, 0, 0});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  WaitForPath(s, *agent);
  s.Frames(30);
  // Turning from +z towards where it walks (+x) at 120 degrees/s: about 60 degrees in 0.5 s.
  EXPECT_NEAR(agent->GetTransform().Forward().x, std::sin(glm::radians(60.0f)), 0.08f);
  Time::SetTimeScale(0);
  Vector3 frozen = agent->GetTransform().Position();
  s.Frames(30);
  // Exact equality is meant: with no scaled time passing, not even a tiny drift is allowed.
  EXPECT_EQ(agent->GetTransform().Position(), frozen);
  Time::SetTimeScale(1);
  s.Frames(10);
  EXPECT_GT(agent->GetTransform().Position().x, frozen.x + 0.1f);
  s.Frames(20);
  // The quarter turn takes 90 / 120 = 0.75 s, and 30 + 10 + 20 unfrozen frames make 1 s, so it is
  // finished by now.
  EXPECT_GT(agent->GetTransform().Forward().x, 0.99f);

  // A new destination is planned on the next step; the old path is walked until then.
  ASSERT_TRUE(agent->SetDestination({8, 0, 5}));
  EXPECT_TRUE(agent->PathPending());
  EXPECT_TRUE(agent->HasPath());
  // Infinity while planning keeps a test such as "remaining < stopping distance" from reporting
  // arrival too early.
  EXPECT_EQ(agent->RemainingDistance(), std::numeric_limits<float>::infinity());
  s.Frames(1);
  EXPECT_FALSE(agent->PathPending());
  // The floor has no wall, so the new path is the straight line to the goal.
  EXPECT_NEAR(agent->RemainingDistance(), glm::distance(agent->GetTransform().Position(), Vector3{8, 0, 5}), 0.1f);
}

TEST(NavigationAgent, WarpVelocityAndTeleport) {
  Scene s;
  s.nav.AddData(NavTest::FloorData(false));
  NavMeshAgent* agent = MakeAgent(s, "Runner", {0, 0, 0});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  WaitForPath(s, *agent);

  // The target lies half a metre above the floor; the agent is put on the mesh below it and loses
  // its path.
  ASSERT_TRUE(agent->Warp({-6, 0.5f, -6}));
  EXPECT_FALSE(agent->HasPath());
  EXPECT_NEAR(agent->GetTransform().Position().x, -6, 0.05f);
  EXPECT_NEAR(agent->GetTransform().Position().y, 0, 0.2f);
  // The floor ends 10 m from its centre, so there is no mesh near this point.
  EXPECT_FALSE(agent->Warp({50, 0, 50}));

  agent->SetVelocity({0, 0, 3});
  // The velocity reads back at once, before a step can change it.
  EXPECT_NEAR(agent->Velocity().z, 3, 1e-4f);

  // Moving the object from outside keeps the path; the agent walks on from there.
  ASSERT_TRUE(agent->SetDestination({6, 0, 6}));
  WaitForPath(s, *agent);
  agent->GetTransform().SetPosition({6, 0, -6});
  s.Frames(1);
  EXPECT_TRUE(agent->HasPath());
  EXPECT_NEAR(agent->GetTransform().Position().x, 6, 0.3f);
  // From (6, -6) to (6, 6) is 12 m, so the distance is measured from the new place.
  EXPECT_NEAR(agent->RemainingDistance(), 12, 0.5f);
}

TEST(NavigationAgent, AvoidsAnObstacleSwitchedOnOnItsWay) {
  Scene s;
  s.nav.AddData(NavTest::FloorData(false));
  NavMeshAgent* agent = MakeAgent(s, "Enemy", {-8, 0, 0});
  GameObject* block = s.engine.CreateGameObject("SettledEnemy");
  block->GetTransform().SetPosition({0, 1, 0});
  auto* obstacle = block->AddComponent<NavMeshObstacle>();
  // Centred on the object at x = 0, the box covers x from -1 to 1 and z from -3 to 3, right across
  // the agent's line.
  obstacle->SetBox({0, 0, 0}, {2, 2, 6});
  // Off at first, so the agent plans the straight 14 m from x = -8 to x = 6.
  obstacle->SetEnabled(false);
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  WaitForPath(s, *agent);
  const float straight = agent->RemainingDistance();
  s.Frames(20);  // under way, heading straight through where the block will be
  obstacle->SetEnabled(true);
  // Two frames are enough for the obstacle to change the mesh and for the agent to plan again.
  s.Frames(2);
  EXPECT_GT(agent->RemainingDistance(), straight + 1.0f);  // the detour is longer than the whole straight way
  bool entered = false;
  for (int i = 0; i < 60 * 15 && agent->RemainingDistance() > 0.2f; ++i) {
    s.Frames(1);
    Vector3 p = agent->GetTransform().Position();
    // This is the box's own footprint, tested against the agent's centre.
    if (std::abs(p.x) < 1.0f && std::abs(p.z) < 3.0f) entered = true;
  }
  EXPECT_FALSE(entered);
  EXPECT_LT(glm::distance(agent->GetTransform().Position(), Vector3{6, 0, 0}), 0.5f);
}

TEST(NavigationAgent, BadInputGivesNoPath) {
  Scene s;
  // Made before any mesh exists, so it has nothing to stand on and its requests fail without
  // leaving a path.
  NavMeshAgent* early = MakeAgent(s, "Early", {0, 0, 0});
  EXPECT_FALSE(early->IsOnNavMesh());
  EXPECT_FALSE(early->SetDestination({1, 0, 1}));
  EXPECT_FALSE(early->HasPath());
  EXPECT_EQ(early->RemainingDistance(), 0.0f);
  EXPECT_EQ(early->Velocity(), Vec3::Zero);

  // Data added later places agents that were waiting for it.
  s.nav.AddData(NavTest::FloorData(false));
  // Placing a waiting agent takes one step after the data arrives.
  s.Frames(1);
  EXPECT_TRUE(early->IsOnNavMesh());

  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(early->SetDestination({kNaN, 0, 0}));
  EXPECT_FALSE(early->SetDestination({0, 0, 40}));  // far off the mesh
  EXPECT_FALSE(early->Warp({0, kNaN, 0}));
  early->SetVelocity({kNaN, 0, 0});
  early->SetSpeed(kNaN);
  // A NaN speed reads back as 0 and does not stay in the agent.
  EXPECT_EQ(early->Speed(), 0.0f);
  s.Frames(5);
  // Had a NaN got into the motion, these frames would have carried it into the position.
  EXPECT_TRUE(IsFinite(early->GetTransform().Position()));

  NavMeshAgent* outside = MakeAgent(s, "Outside", {40, 0, 40});
  EXPECT_FALSE(outside->IsOnNavMesh());
  EXPECT_FALSE(outside->SetDestination({0, 0, 0}));

  // Disabled agents leave the crowd; enabled again they start without a path.
  ASSERT_TRUE(early->SetDestination({5, 0, 5}));
  early->SetEnabled(false);
  EXPECT_FALSE(early->IsOnNavMesh());
  early->SetEnabled(true);
  EXPECT_TRUE(early->IsOnNavMesh());
  // The agent is back on the mesh without a step, but its destination from before is gone, so
  // callers must set it again.
  EXPECT_FALSE(early->HasPath());
}

}  // namespace
