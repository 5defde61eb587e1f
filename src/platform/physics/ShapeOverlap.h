#pragma once
// Yes/no answers of whether Bullet shapes meet, from GJK distances alone: no
// contact points and no penetration depth, which is most of what a full
// contact costs (internal).
#include "platform/physics/BulletConvert.h"

namespace Platform {

// The convex parts of a Bullet object: its own shape, or each child of its
// compound shape.
class ConvexParts {
 public:
  explicit ConvexParts(const btCollisionObject& object) noexcept;
  // 0 when a part is not convex (a triangle mesh): such objects need Bullet's
  // full algorithms.
  [[nodiscard]] int Count() const noexcept { return _count; }
  [[nodiscard]] bool IsCompound() const noexcept { return _compound != nullptr; }
  [[nodiscard]] const btConvexShape& Shape(int i) const noexcept;
  [[nodiscard]] btTransform Pose(int i) const noexcept;

 private:
  const btCollisionObject& _object;
  const btCompoundShape* _compound = nullptr;
  int _count = 0;
};

// True when the shapes come within `gap` metres of each other (0: they touch
// or overlap). Margins count as part of the shapes, as in Bullet's contacts.
[[nodiscard]] bool ConvexWithin(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                const btTransform& poseB, btScalar gap) noexcept;

// Whether the parts' bounding boxes, the first grown by `pad`, overlap: the
// broadphase only tells that of whole objects.
[[nodiscard]] bool BoxesMeet(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                             const btTransform& poseB, btScalar pad) noexcept;

}  // namespace Platform
