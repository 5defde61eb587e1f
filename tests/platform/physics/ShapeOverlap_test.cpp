// Box on box answers by separating axes must be the answers GJK gives: fall
// checks on long floors, tilted and edge-on boxes, swept through the point
// where they start to touch.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/physics/ShapeOverlap.h"

namespace Platform::Testing {
namespace {

// The answer of GJK alone, with margins as part of the shapes.
bool GjkWithin(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB,
               btScalar gap) {
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
  if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result))
    return result.distance - a.getMargin() - b.getMargin() <= gap;
  if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  return btGjkEpaSolver2::Penetration(&a, poseA, &b, poseB, guess, result);
}

struct BoxCase {
  const char* name;
  btVector3 halfA, halfB;
  btQuaternion turnB;  // B's rotation; A stays axis-aligned
  btVector3 approach;  // B comes in along this direction towards A
};

// B swept in along its approach through the touch, in `step` metres.
void SweepAgainstGjk(const BoxCase& c, btScalar step) {
  btBoxShape a(c.halfA), b(c.halfB);
  // Margins as colliders and checks set them: a quarter of the thinnest side, at most 4 cm.
  for (btBoxShape* box : {&a, &b}) {
    const btVector3 half = box->getHalfExtentsWithMargin();
    box->setMargin(std::min(btScalar(0.04f), half[half.minAxis()] * 0.25f));
  }
  const btTransform poseA = btTransform::getIdentity();
  const btVector3 dir = c.approach.normalized();
  const btScalar start = c.halfA.length() + c.halfB.length() + 0.1f;
  int yes = 0, no = 0;
  for (btScalar s = start; s > 0; s -= step) {
    const btTransform poseB(c.turnB, dir * s + btVector3(0.013f, 0, -0.021f));
    for (btScalar gap : {btScalar(0), btScalar(0.01f)}) {
      // GJK's distance may come out a little long, and by the order of the
      // shapes: each order is held to its own answer.
      const bool expected = GjkWithin(a, poseA, b, poseB, gap);
      ASSERT_EQ(ConvexWithin(a, poseA, b, poseB, gap), expected) << "at " << s << " gap " << gap;
      ASSERT_EQ(ConvexWithin(b, poseB, a, poseA, gap), GjkWithin(b, poseB, a, poseA, gap))
          << "swapped, at " << s << " gap " << gap;
      (expected ? yes : no) += 1;
    }
  }
  // The sweep crossed the touch: both answers were asked.
  EXPECT_GT(yes, 20);
  EXPECT_GT(no, 20);
}

TEST(ShapeOverlapTest, BoxOnBoxAgreesWithGjkThroughTheTouch) {
  const btScalar quarter = SIMD_HALF_PI * 0.5f;
  const BoxCase cases[] = {
      {"check box on a long floor", {30, 0.5f, 30}, {0.22f, 0.11f, 0.18f}, btQuaternion(btVector3(0, 1, 0), 0.7f),
       {0, 1, 0}},
      {"check box tilted on a floor", {30, 0.5f, 30}, {0.22f, 0.11f, 0.18f}, btQuaternion(btVector3(1, 0, 1), 0.3f),
       {0.1f, 1, 0}},
      {"corner first", {1, 1, 1}, {0.5f, 0.5f, 0.5f}, btQuaternion(btVector3(1, 1, 0), quarter), {1, 1, 1}},
      {"edge on edge", {1, 0.2f, 1}, {1, 0.2f, 0.2f}, btQuaternion(btVector3(1, 0, 0), quarter), {0, 1, 0.3f}},
      {"face on face, turned", {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, btQuaternion(btVector3(0, 0, 1), 0.2f),
       {1, 0, 0}},
      {"thin plank side on", {2, 0.02f, 2}, {0.3f, 0.3f, 0.3f}, btQuaternion(btVector3(0, 1, 1), 1.1f), {0.2f, 1, 0}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    SweepAgainstGjk(c, 0.001f);
  }
  // Tumbled boxes from every side: edges meet edges at all angles.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<btScalar>(seed >> 8) / static_cast<btScalar>(1u << 24) * 2 - 1;
  };
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    const BoxCase c{"tumbled",
                    {0.3f + next() * 0.2f, 0.5f + next() * 0.3f, 0.4f + next() * 0.2f},
                    {0.3f + next() * 0.2f, 0.2f + next() * 0.1f, 0.6f + next() * 0.3f},
                    btQuaternion(btVector3(next(), next(), next() + 0.01f), next() * SIMD_PI),
                    {next(), next(), next() + 0.01f}};
    SweepAgainstGjk(c, 0.002f);
  }
}

// A runner turned almost back the way it came, its feet just in a street
// tile: its fall check must find the tile wherever on it the runner stands.
// The turn is the float basis such a runner was seen with (not quite
// orthonormal); edges all but parallel cross in an axis of almost no length.
TEST(ShapeOverlapTest, ACheckBoxTurnedAlmostHalfRoundStandsOnItsFloor) {
  btBoxShape floor(btVector3(5, 0.1f, 10)), check(btVector3(0.22f, 0.11f, 0.18f));
  floor.setMargin(0.025f);
  check.setMargin(0.0275f);
  const btTransform floorPose(btQuaternion::getIdentity(), btVector3(0, -0.1f, 30));
  const btScalar c = -0x1.fffff8p-1f, s = 0x1.c81d1cp-11f;
  for (const btVector3& at : {btVector3(4.36851406f, 0.099999994f, 37.9382095f), btVector3(-4.6f, 0.1f, 21.5f),
                              btVector3(0.3f, 0.1f, 39.5f), btVector3(2.1f, 0.05f, 25)})
    for (const btScalar turn : {s, -s}) {
      const btTransform pose(btMatrix3x3(c, 0, -turn, 0, 1, 0, turn, 0, c), at);
      SCOPED_TRACE(testing::Message() << "at " << at.x() << ", " << at.z() << " turned " << turn);
      EXPECT_TRUE(ConvexWithin(check, pose, floor, floorPose, 0));
      EXPECT_TRUE(ConvexWithin(floor, floorPose, check, pose, 0));
    }
}

}  // namespace
}  // namespace Platform::Testing
