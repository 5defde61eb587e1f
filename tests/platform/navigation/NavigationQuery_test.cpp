/*
 * Checks path and position queries against baked floors held by the scene's nav member. A test
 * adds mesh data, in some cases places a carving obstacle, then queries and compares corners,
 * status and distances with hand-worked geometry. Obstacles change the answers through their
 * component and transform, so the order of edit, frame and query is part of what is tested.
 * PathEntersBox supplies the check that a route keeps out of a blocked area, which a corner count
 * alone cannot show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavTestScene.h"
#include "platform/navigation/NavMeshObstacle.h"

using namespace Platform;
using NavTest::Scene;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// True when any sampled point of the path lies inside the box (x, z only).
bool PathEntersBox(const NavMeshPath& path, const Vector3& center, const Vector3& half) {
  // Starting at 1 pairs each corner with the one before it; a path of fewer than two corners has
  // no segment and gives false.
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (int s = 0; s <= 50; ++s) {
      // Both ends are sampled, so a segment gets 51 points: one 10 m long is tested every 0.2 m.
      Vector3 p = glm::mix(path.corners[i - 1], path.corners[i], static_cast<float>(s) / 50.0f);
      // The comparison is strict, so a path running exactly along a face does not count as
      // entering. Height is ignored, which is why callers can pass a half height of 0.
      if (std::abs(p.x - center.x) < half.x && std::abs(p.z - center.z) < half.z) return true;
    }
  return false;
}

TEST(NavigationQuery, PathGoesRoundTheWall) {
  Scene s;
  s.nav.AddData(NavTest::FloorData(true));
  NavMeshPath path;
  ASSERT_TRUE(s.nav.CalculatePath({-5, 0, -5}, {-5, 0, 5}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  // A straight line has two corners, so a detour needs at least one more.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -5, 0.05f);
  EXPECT_NEAR(path.corners.back().z, 5, 0.05f);
  // Round the wall's end at x = 4 and back: at least 2 * sqrt(9² + 5²).
  EXPECT_GT(path.Length(), 20.0f);
  // The box spans x from -10 to 4 and z from -0.2 to 0.2, which leaves the end at x = 4 as the way
  // round.
  EXPECT_FALSE(PathEntersBox(path, {-3, 0, 0}, {7, 0, 0.2f}));
}

TEST(NavigationQuery, SwitchedObstacleChangesThePath) {
  Scene s;
  s.nav.AddData(NavTest::FloorData(false));
  NavMeshPath open;
  ASSERT_TRUE(s.nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, open));
  // Two corners mean a straight 10 m line, the baseline that the later counts and lengths are
  // compared with.
  ASSERT_EQ(open.corners.size(), 2u);

  GameObject* block = s.engine.CreateGameObject("Block");
  block->GetTransform().SetPosition({0, 1, 0});
  auto* obstacle = block->AddComponent<NavMeshObstacle>();
  // The size is given in full lengths: 6 along z blocks z from -3 to 3, matching the half extents
  // of 1 and 3 checked below.
  obstacle->SetBox({0, 0, 0}, {2, 2, 6});
  EXPECT_TRUE(obstacle->IsCarving());

  NavMeshPath blocked;
  // No frame runs between adding the obstacle and this query, so the query itself has to see the
  // new carving.
  ASSERT_TRUE(s.nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, blocked));
  EXPECT_EQ(blocked.status, NavMeshPathStatus::Complete);
  EXPECT_GT(blocked.corners.size(), 2u);
  // Even hugging the box, the way by (-1, 3) and (1, 3) is 5 + 2 + 5 = 12 m against 10 m straight,
  // so a margin of 1 m holds.
  EXPECT_GT(blocked.Length(), open.Length() + 1.0f);
  EXPECT_FALSE(PathEntersBox(blocked, {0, 0, 0}, {1, 0, 3}));

  obstacle->SetEnabled(false);
  NavMeshPath again;
  ASSERT_TRUE(s.nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, again));
  EXPECT_EQ(again.corners.size(), 2u);

  // A moved obstacle carves where it now stands.
  obstacle->SetEnabled(true);
  // The box now covers z from 4 to 10, so the line at z = 0 is free again and the one at z = 7 is
  // blocked.
  block->GetTransform().SetPosition({0, 1, 7});
  s.Frames(1);
  ASSERT_TRUE(s.nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, again));
  EXPECT_EQ(again.corners.size(), 2u);
  ASSERT_TRUE(s.nav.CalculatePath({-5, 0, 7}, {5, 0, 7}, again));
  EXPECT_GT(again.corners.size(), 2u);
}

TEST(NavigationQuery, TurnedBoxCarvesAlongItsLength) {
  Scene s;
  s.nav.AddData(NavTest::FloorData(false));
  s.nav.Flush();
  GameObject* beam = s.engine.CreateGameObject("Beam");
  beam->GetTransform().SetPositionAndRotation({0, 1, 0}, AngleAxis(30, Vec3::Up));
  beam->AddComponent<NavMeshObstacle>()->SetBox({0, 0, 0}, {10, 2, 1});
  // The rotation is about the up axis, so both directions are level and the sampled points lie at
  // floor height although the beam sits at y = 1. Turned 30 degrees the wrong way, the beam would
  // miss the points along it by about 3.5 m.
  const Vector3 along = beam->GetTransform().Right() * 4.0f;
  const Vector3 across = beam->GetTransform().Forward() * 4.0f;
  NavMeshHit hit;
  // Four metres along is inside the half length of 5, and the 0.3 m reach is shorter than the half
  // width of 0.5, so no mesh beside the beam can be found. Four metres across is well clear of it.
  EXPECT_FALSE(s.nav.SamplePosition(along, hit, 0.3f));
  EXPECT_FALSE(s.nav.SamplePosition(-along, hit, 0.3f));
  EXPECT_TRUE(s.nav.SamplePosition(across, hit, 0.3f));
  EXPECT_TRUE(s.nav.SamplePosition(-across, hit, 0.3f));
}

TEST(NavigationQuery, SamplePosition) {
  Scene s;
  s.nav.AddData(NavTest::FloorData(false));
  // For a miss, expected repeats the source: the query must hand the asked position back in
  // hit.position.
  struct Case {
    const char* what;
    Vector3 source;
    float maxDistance;
    bool hit;
    Vector3 expected;
  };
  const Case cases[] = {
      {"above the floor", {2, 0.5f, 3}, 1, true, {2, 0, 3}},
      {"on the floor", {-4, 0, 4}, 0.1f, true, {-4, 0, 4}},
      {"beside the floor, too far", {13, 0, 0}, 1, false, {13, 0, 0}},
      // The mesh stops short of the floor's edge by the agent radius, rounded up to cells.
      {"beside the floor, in reach", {13, 0, 0}, 5, true, {9.3f, 0, 0}},
      {"far below", {0, -10, 0}, 2, false, {0, -10, 0}},
      {"zero distance", {0, 0, 0}, 0, false, {0, 0, 0}},
      {"non-finite distance", {0, 0, 0}, kNaN, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(s.nav.SamplePosition(c.source, hit, c.maxDistance), c.hit) << c.what;
    EXPECT_EQ(hit.hit, c.hit) << c.what;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f) << c.what;
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.25f) << c.what;
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f) << c.what;
    if (c.hit) {
      // The distance is the full 3D one, so the point 0.5 m above the floor reports about 0.5.
      EXPECT_NEAR(hit.distance, glm::distance(c.source, hit.position), 1e-4f) << c.what;
    }
  }
  NavMeshHit hit;
  EXPECT_FALSE(s.nav.SamplePosition({kNaN, 0, 0}, hit, 1));
  // Even a NaN source must not leak into the reported distance.
  EXPECT_TRUE(std::isfinite(hit.distance));
}

TEST(NavigationQuery, PathStatusPartialAndInvalid) {
  Scene s;
  s.nav.AddData(NavTest::IslandsData());
  struct Case {
    const char* what;
    Vector3 from, to;
    NavMeshPathStatus status;
  };
  // The goal in the gap is about 2.5 m from the near island's edge, too far to count as on the
  // mesh, so it gives Invalid. Partial needs both ends on the mesh but no link between them.
  const Case cases[] = {
      {"same island", {-8, 0, -2}, {-4, 0, 2}, NavMeshPathStatus::Complete},
      {"other island", {-8, 0, 0}, {8, 0, 0}, NavMeshPathStatus::Partial},
      {"start off the mesh", {0, 0, 30}, {8, 0, 0}, NavMeshPathStatus::Invalid},
      {"end off the mesh", {-8, 0, 0}, {0, 0, 30}, NavMeshPathStatus::Invalid},
      {"end in the gap", {-8, 0, 0}, {0, 0, 0}, NavMeshPathStatus::Invalid},
      {"non-finite end", {-8, 0, 0}, {kNaN, 0, 0}, NavMeshPathStatus::Invalid},
  };
  for (const Case& c : cases) {
    NavMeshPath path;
    path.corners.push_back({1, 2, 3});  // stale content must not survive
    bool found = s.nav.CalculatePath(c.from, c.to, path);
    EXPECT_EQ(path.status, c.status) << c.what;
    // A partial path counts as found; callers must read the status to learn whether the goal was
    // reached.
    EXPECT_EQ(found, c.status != NavMeshPathStatus::Invalid) << c.what;
    if (c.status == NavMeshPathStatus::Invalid) {
      EXPECT_TRUE(path.corners.empty()) << c.what;
    } else {
      EXPECT_GE(path.corners.size(), 2u) << c.what;
    }
  }
  NavMeshPath partial;
  s.nav.CalculatePath({-8, 0, 0}, {8, 0, 0}, partial);
  // Ends on the near island, at its edge facing the goal.
  EXPECT_NEAR(partial.corners.back().x, -2.5f, 0.3f);
}

TEST(NavigationQuery, DataPlacedAtAPoseAndRemoved) {
  Scene s;
  NavMeshHit hit;
  EXPECT_FALSE(s.nav.HasMesh());
  EXPECT_FALSE(s.nav.SamplePosition({0, 0, 0}, hit, 1));

  // A 20 x 4 strip along x, turned to run along z and moved to x = 100.
  NavMeshGeometry g;
  g.AddQuad({0, 0, 0}, 20, 4);
  auto strip = NavMeshData::Bake("Strip", std::move(g));
  ASSERT_TRUE(strip);
  // The quarter turn puts the strip at x from 98 to 102 and z from -10 to 10. If the rotation were
  // dropped, it would cover (108, 0, 0) and miss (100, 0, 8), so the next two checks would both
  // fail.
  NavMeshDataInstance id = s.nav.AddData(strip, {100, 0, 0}, AngleAxis(90, Vec3::Up));
  EXPECT_TRUE(s.nav.SamplePosition({100, 0, 8}, hit, 0.5f));
  EXPECT_FALSE(s.nav.SamplePosition({108, 0, 0}, hit, 0.5f));
  EXPECT_FALSE(s.nav.SamplePosition({0, 0, 0}, hit, 1));

  s.nav.RemoveData(id);
  s.nav.RemoveData(id);  // twice is harmless
  EXPECT_FALSE(s.nav.HasMesh());
  EXPECT_FALSE(s.nav.SamplePosition({100, 0, 8}, hit, 0.5f));
  // Null data is refused with id 0.
  EXPECT_EQ(s.nav.AddData(nullptr), 0u);
}

}  // namespace
