/*
 * Builds a Bullet capsule along a chosen local axis from an overall height and a radius, and finds
 * the nearest point on it. BuildShape records the scaled radius and half segment, and
 * ClosestPointInShape reads those, so its answers match the shape as built rather than the latest
 * settings.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"

namespace Platform {

void CapsuleCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Error("CapsuleCollider on '{}': direction {} is not 0, 1 or 2", Name(), axis);
    return;
  }
  _direction = axis;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale, std::string& error) {
  Vector3 s = glm::abs(scale);
  float along = s[_direction];
  // The section must stay round, so the larger cross scale wins: scale (1, 2, 3) with direction 1
  // gives along 2 and across 3.
  float across = std::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
  float r = _radius * across;
  float h = _height * along;
  // Written as !(x > 0) so that NaN fails too.
  if (!(_radius > 0) || !(_height > 0) || !(r > 0) || !(h > 0) || !std::isfinite(r) || !std::isfinite(h) ||
      !IsFinite(_center)) {
    error = "capsule radius and height must be positive";
    return nullptr;
  }
  // A height below the diameter leaves a sphere.
  float halfSegment = std::max(0.0f, h * 0.5f - r);
  // Height 2 and radius 0.5 leave a half segment of 0.5; Bullet is given 1, the distance between
  // cap centres, not the overall height.
  _builtRadius = r;
  _builtHalfSegment = halfSegment;
  switch (_direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, halfSegment * 2);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, halfSegment * 2);
    default: return std::make_unique<btCapsuleShape>(r, halfSegment * 2);
  }
}

Vector3 CapsuleCollider::ClosestPointInShape(const Vector3& p) const {
  Vector3 onAxis{0, 0, 0};
  onAxis[_direction] = std::clamp(p[_direction], -_builtHalfSegment, _builtHalfSegment);
  Vector3 d = p - onAxis;
  float len = glm::length(d);
  // A point on the axis has len 0 and returns here as inside, before the division.
  return len <= _builtRadius ? p : onAxis + d * (_builtRadius / len);
}

}  // namespace Platform
