/*
 * Checks a SmoothPath component that runs a curve through waypoints and answers for position,
 * tangent, roll and orientation along it. A place on the path is given in native units that count
 * waypoints, in distance along the curve, or as a fraction of the whole length. The fixture
 * creates every path as a game object in its own Engine, open or looped, and the tests compare the
 * answers with lines and circles whose geometry is known.
 */
#include "platform/camera/SmoothPath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"

namespace Platform {
namespace {

constexpr float kPi = 3.14159265f;

class SmoothPathTest : public ::testing::Test {
 protected:
  Engine engine;
  // The path lives in the fixture's engine, so the returned pointer is good only as long as that
  // engine and the test must not delete it.
  SmoothPath* Make(std::vector<SmoothPath::Waypoint> points, bool looped = false) {
    auto* p = engine.CreateGameObject("path")->AddComponent<SmoothPath>();
    p->SetWaypoints(std::move(points));
    p->SetLooped(looped);
    return p;
  }
  SmoothPath* Circle(float radius, int count) {
    std::vector<SmoothPath::Waypoint> pts;
    for (int i = 0; i < count; ++i) {
      // The angle runs from +Z towards +X: with 8 points, i = 2 gives (radius, 0, 0) and i = 4
      // gives (0, 0, -radius). The point at the full turn is left out because looping closes the
      // gap.
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
      pts.push_back({{radius * std::sin(a), 0, radius * std::cos(a)}, 0});
    }
    return Make(pts, true);
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
  EXPECT_NEAR(glm::length(a - b), 0, tol) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                          << b.y << ", " << b.z << ")";
}

TEST_F(SmoothPathTest, StraightPathInEveryPositionUnit) {
  // Uneven spacing: path units are not distances, the distance unit is.
  SmoothPath* p = Make({{{0, 0, 0}, 0}, {{0, 0, 2}, 0}, {{0, 0, 10}, 0}, {{0, 0, 30}, 0}});
  // Four waypoints on an open path make three segments. A looped path has one more, back to the
  // start, so the circle of 8 below ends at 8.
  EXPECT_FLOAT_EQ(p->MaxPos(), 3);
  EXPECT_NEAR(p->PathLength(), 30, 0.01);
  ExpectNear(p->EvaluatePosition(1), {0, 0, 2}, 1e-5f);
  ExpectNear(p->EvaluatePosition(2), {0, 0, 10}, 1e-5f);
  for (float d : {0.0f, 1.0f, 6.0f, 17.5f, 30.0f}) {
    ExpectNear(p->EvaluatePosition(d, PathPositionUnits::Distance), {0, 0, d}, 0.02f);
    // Distance 6 lies between the waypoints at z = 2 and z = 10, so its native position falls
    // between 1 and 2, and converting back must give 6 again.
    float native = p->ToNativePathUnits(d, PathPositionUnits::Distance);
    EXPECT_NEAR(p->FromPathNativeUnits(native, PathPositionUnits::Distance), d, 0.01);
  }
  // Half of the length is z = 15. Half of the native range would be 1.5, between z = 2 and z = 10,
  // so normalized positions follow length.
  ExpectNear(p->EvaluatePosition(0.5f, PathPositionUnits::Normalized), {0, 0, 15}, 0.02f);
  // Beyond the ends: clamped.
  ExpectNear(p->EvaluatePosition(-4), {0, 0, 0}, 1e-5f);
  ExpectNear(p->EvaluatePosition(99, PathPositionUnits::Distance), {0, 0, 30}, 1e-4f);
  // Nearest position to a point beside the path.
  float nearest = p->FindClosestPoint({3, 1, 6});
  ExpectNear(p->EvaluatePosition(nearest), {0, 0, 6}, 0.01f);
  // Orientation along +Z with the path's up.
  Quaternion q = p->EvaluateOrientation(1.5f);
  ExpectNear(q * Vec3::Forward, Vec3::Forward, 1e-4f);
  ExpectNear(q * Vec3::Up, Vec3::Up, 1e-4f);
}

TEST_F(SmoothPathTest, LoopedCircleIsSmoothAndWraps) {
  SmoothPath* p = Circle(10, 8);
  EXPECT_FLOAT_EQ(p->MaxPos(), 8);
  EXPECT_NEAR(p->PathLength(), 2 * kPi * 10, 0.5);
  // The steps also sample between waypoints. Straight chords would dip to 10 * cos(22.5°) = 9.24
  // halfway, well outside the tolerance, so this shows that the curve bulges out to the circle.
  for (float u = 0; u < 8; u += 0.125f) EXPECT_NEAR(glm::length(p->EvaluatePosition(u)), 10, 0.15) << u;
  ExpectNear(p->EvaluatePosition(8.5f), p->EvaluatePosition(0.5f), 1e-4f);
  ExpectNear(p->EvaluatePosition(-0.5f), p->EvaluatePosition(7.5f), 1e-4f);
  // A quarter of the way round is the third waypoint, by symmetry.
  ExpectNear(p->EvaluatePosition(0.25f, PathPositionUnits::Normalized), {10, 0, 0}, 0.02f);
  ExpectNear(p->EvaluatePosition(0.5f, PathPositionUnits::Normalized), {0, 0, -10}, 0.02f);
  // Tangent at the start points along +X (clockwise seen from above).
  ExpectNear(glm::normalize(p->EvaluateTangent(0)), Vec3::Right, 1e-4f);
  float nearest = p->FindClosestPoint({14, 3, 0.5f});
  // Waypoint 2 is at (10, 0, 0), and the point lies slightly towards +Z, so the nearest place
  // comes just before it. One native unit is about 7.85 of arc, which gives 2 - 0.5 / 7.85 =
  // 1.936; the tolerance absorbs the curvature this estimate ignores.
  EXPECT_NEAR(nearest, 2.0f - 0.5f / (2 * kPi * 10 / 8), 0.02f);
}

TEST_F(SmoothPathTest, RollTurnsTheOrientationAboutTheDirection) {
  SmoothPath* p = Make({{{0, 0, 0}, 0}, {{0, 0, 10}, 90}, {{0, 0, 20}, 0}});
  EXPECT_NEAR(p->EvaluateRoll(1), 90, 1e-4);
  Quaternion q = p->EvaluateOrientation(1);
  ExpectNear(q * Vec3::Forward, Vec3::Forward, 1e-4f);
  // Comparing with a turn of +90 degrees about Forward fixes the direction of the roll as well as
  // its size.
  ExpectNear(q * Vec3::Up, AngleAxis(90, Vec3::Forward) * Vec3::Up, 1e-4f);
  EXPECT_GT(p->EvaluateRoll(0.5f), 0);
  EXPECT_LT(p->EvaluateRoll(0.5f), 90);
}

TEST_F(SmoothPathTest, TransformMovesThePathAndWaypointChangesInvalidateTheCache) {
  SmoothPath* p = Make({{{0, 0, 0}, 0}, {{0, 0, 10}, 0}});
  p->GetTransform().SetPosition({5, 0, 0});
  p->GetTransform().SetEulerAngles({0, 90, 0});
  // The yaw of 90 degrees takes (0, 0, 10) to (10, 0, 0), and the offset then makes it (15, 0, 0).
  ExpectNear(p->EvaluatePosition(1), {15, 0, 0}, 1e-4f);
  // Asking for the length before the waypoints are replaced matters: a length remembered from here
  // would come back as 10 instead of 4.
  EXPECT_NEAR(p->PathLength(), 10, 1e-3);
  p->SetWaypoints({{{0, 0, 0}, 0}, {{0, 0, 4}, 0}});
  EXPECT_NEAR(p->PathLength(), 4, 1e-3);
}

TEST_F(SmoothPathTest, DegenerateAndBadPaths) {
  SmoothPath* empty = Make({});
  ExpectNear(empty->EvaluatePosition(3), Vec3::Zero, 0);
  EXPECT_EQ(empty->PathLength(), 0);
  EXPECT_EQ(empty->FindClosestPoint({1, 2, 3}), 0);
  SmoothPath* one = Make({{{1, 2, 3}, 0}});
  ExpectNear(one->EvaluatePosition(0.5f, PathPositionUnits::Normalized), {1, 2, 3}, 0);
  SmoothPath* bad = Make({{{0, 0, 0}, 0}, {{NAN, 0, 0}, 0}, {{0, 0, 5}, 0}});
  // The waypoint with the NaN coordinate is dropped when the list is set, so two of the three
  // remain.
  EXPECT_EQ(bad->Waypoints().size(), 2u);
  EXPECT_TRUE(IsFinite(bad->EvaluatePosition(NAN)));
}

}  // namespace
}  // namespace Platform
