/*
 * Turns a size and a centre into a Bullet box and answers nearest-point queries against the half
 * extents of the last box built. The setters store values unchecked and leave rejection to
 * BuildShape.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/physics/BulletConvert.h"

namespace Platform {

namespace {
// Bullet keeps a collision margin inside boxes; thin boxes need a thinner one.
inline constexpr float kBoxMargin = 0.04f;  // metres
}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  _size = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, std::string& error) {
  Vector3 half = glm::abs(_size * scale) * 0.5f;
  // abs would hide a negative size, so _size is tested as well as the scaled half extents, which a
  // zero scale flattens.
  if (!IsFinite(half) || !IsFinite(_center) || _size.x <= 0 || _size.y <= 0 || _size.z <= 0 || half.x <= 0 ||
      half.y <= 0 || half.z <= 0) {
    error = "box size must be positive";
    return nullptr;
  }
  _halfExtents = half;
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // A 1 m cube keeps 0.04; a box 0.08 thick has a half extent of 0.04 and gets 0.01.
  shape->setMargin(std::min(kBoxMargin, std::min({half.x, half.y, half.z}) * 0.25f));
  return shape;
}

Vector3 BoxCollider::ClosestPointInShape(const Vector3& p) const { return glm::clamp(p, -_halfExtents, _halfExtents); }

}  // namespace Platform
