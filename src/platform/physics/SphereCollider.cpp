/*
 * Builds a Bullet sphere from radius and scale, and answers closest-point queries against the last
 * one built.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"

namespace Platform {

void SphereCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale, std::string& error) {
  // Absolute values keep mirrored scales positive: radius 0.5 at scale (1, -3, 2) gives 1.5.
  float r = _radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  // Negated comparisons also reject a NaN radius; failure leaves _builtRadius unchanged.
  if (!(_radius > 0) || !(r > 0) || !std::isfinite(r) || !IsFinite(_center)) {
    error = "sphere radius must be positive";
    return nullptr;
  }
  _builtRadius = r;
  return std::make_unique<btSphereShape>(r);
}

Vector3 SphereCollider::ClosestPointInShape(const Vector3& p) const {
  float d = glm::length(p);
  // Outside, d exceeds a positive radius, so the division is safe from zero.
  return d <= _builtRadius ? p : p * (_builtRadius / d);
}

}  // namespace Platform
