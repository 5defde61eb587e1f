/*
 * Checks two promises of the transform tree: children keep their order and indices through
 * removals and moves, and cached world poses follow changes made higher up. The order test
 * compares the joined child names with the expected string. The pose test changes a chain of three
 * objects step by step and compares the leaf with a matrix worked out afresh from the local
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

using namespace Platform;
using TestSupport::EngineTest;

namespace {

class TransformTest : public EngineTest {
 protected:
  static std::string Names(const Transform& t) {
    std::string s;
    for (Transform* c : t.Children()) s += c->GetGameObject().Name();
    return s;
  }
};

TEST_F(TransformTest, ChildrenKeepTheirOrderAndIndicesWhenSomeAreRemoved) {
  struct Case {
    // Letters are destroyed from left to right, so "fedcb" removes from the back and "abcde" from
    // the front.
    const char* removed;  // names of the children destroyed
    const char* left;
  };
  const Case cases[] = {
      {"a", "bcdef"}, {"c", "abdef"}, {"f", "abcde"}, {"ace", "bdf"}, {"abcde", "f"}, {"abcdef", ""}, {"fedcb", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    GameObject* parent = Make("P");
    std::vector<GameObject*> kids;
    for (char n : std::string("abcdef")) kids.push_back(Make(std::string(1, n).c_str(), parent));
    // The letter gives the creation index ('c' - 'a' = 2). That stays right after removals because
    // kids itself is not shortened; its pointers to destroyed objects must not be used again.
    for (char n : std::string(c.removed)) engine->DestroyImmediate(kids[static_cast<size_t>(n - 'a')]);
    Transform& p = parent->GetTransform();
    EXPECT_EQ(Names(p), c.left);
    ASSERT_EQ(p.ChildCount(), std::string(c.left).size());
    for (size_t i = 0; i < p.ChildCount(); ++i) {
      EXPECT_EQ(p.GetChild(i)->GetSiblingIndex(), i);
      EXPECT_EQ(p.GetChild(i)->GetGameObject().Name(), std::string(1, c.left[i]));
    }
    // Moving and adding after holes keep the indices true.
    if (p.ChildCount() > 1) {
      // Moves the last child to the front, which shifts the index of every other child: "abdef"
      // becomes "fabde".
      p.GetChild(p.ChildCount() - 1)->SetAsFirstSibling();
      std::string moved = std::string(1, c.left[std::string(c.left).size() - 1]) +
                          std::string(c.left).substr(0, std::string(c.left).size() - 1);
      EXPECT_EQ(Names(p), moved);
    }
    GameObject* late = Make("z", parent);
    EXPECT_EQ(late->GetTransform().GetSiblingIndex(), p.ChildCount() - 1);
    EXPECT_EQ(p.Find("z"), &late->GetTransform());
    // Takes the remaining children along, so the next case starts with a new parent.
    engine->DestroyImmediate(parent);
  }
}

TEST_F(TransformTest, CachedWorldPosesFollowEveryChangeAbove) {
  GameObject* a = Make("A");
  GameObject* b = Make("B", a);
  GameObject* c = Make("C", b);
  Transform& ta = a->GetTransform();
  Transform& tb = b->GetTransform();
  Transform& tc = c->GetTransform();
  tb.SetLocalPosition({0, 1, 0});
  tc.SetLocalPosition({0, 0, 2});
  // Multiplies root, middle and leaf in that order from their local values and reads no cached
  // world matrix, so a stale cache shows up as a difference.
  auto expected = [&] {
    return TRS(ta.LocalPosition(), ta.LocalRotation(), ta.LocalScale()) *
           TRS(tb.LocalPosition(), tb.LocalRotation(), tb.LocalScale()) *
           TRS(tc.LocalPosition(), tc.LocalRotation(), tc.LocalScale());
  };
  auto near = [](const Matrix4& m, const Matrix4& n) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        if (std::abs(m[i][j] - n[i][j]) > 1e-4f) return false;
    return true;
  };
  struct Step {
    const char* change;
    std::function<void()> apply;
  };
  // The steps build on each other: each one starts from the pose the earlier ones left.
  const Step steps[] = {
      {"root moved", [&] { ta.SetPosition({5, 0, 0}); }},
      {"middle turned", [&] { tb.SetLocalEulerAngles({0, 90, 0}); }},
      {"root scaled", [&] { ta.SetLocalScale({2, 2, 2}); }},
      {"leaf moved", [&] { tc.SetLocalPosition({1, 0, 0}); }},
      {"root turned and moved", [&] { ta.SetPositionAndRotation({-1, 3, 0}, QuatFromEuler({0, 0, 45})); }},
  };
  EXPECT_TRUE(near(tc.LocalToWorldMatrix(), expected()));  // fills the caches
  for (const Step& s : steps) {
    SCOPED_TRACE(s.change);
    const uint64_t stamp = tc.ChangeStamp();
    s.apply();
    // Read before any world pose is asked for, so the stamp has to rise through the change alone,
    // even when only an ancestor was touched.
    const uint64_t moved = tc.ChangeStamp();
    EXPECT_GT(moved, stamp);
    EXPECT_TRUE(near(tc.LocalToWorldMatrix(), expected()));
    EXPECT_EQ(tc.ChangeStamp(), moved);  // the same once the world is worked out
    // Column 3 of a glm matrix holds the translation.
    EXPECT_NEAR(glm::distance(tc.Position(), Vector3(expected()[3])), 0.0f, 1e-4f);
    EXPECT_TRUE(near(tc.WorldToLocalMatrix(), glm::inverse(expected())));
    // Multiplying the rotations alone is valid here because the only scale in the chain is
    // uniform.
    const Quaternion r = ta.LocalRotation() * tb.LocalRotation() * tc.LocalRotation();
    // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(tc.Rotation(), r)), 1.0f, 1e-4f);
  }
  // Out from under the chain: its world pose stays, and further moves above no longer reach it.
  const Vector3 world = tc.Position();
  // Passing true keeps the world pose, so the leaf's local values are rewritten to equal it now
  // that it has no parent.
  tc.SetParent(nullptr, true);
  EXPECT_NEAR(glm::distance(tc.Position(), world), 0.0f, 1e-4f);
  const uint64_t stamp = tc.ChangeStamp();
  ta.SetPosition({100, 0, 0});
  EXPECT_EQ(tc.ChangeStamp(), stamp);
  EXPECT_NEAR(glm::distance(tc.Position(), world), 0.0f, 1e-4f);
  // And back under the chain without keeping the pose: it follows again.
  tc.SetParent(&tb, false);
  // The local values still hold the old world pose but now count relative to the middle object, so
  // the leaf has jumped; expected() reads the same values and must agree.
  EXPECT_TRUE(near(tc.LocalToWorldMatrix(), expected()));
}

}  // namespace
