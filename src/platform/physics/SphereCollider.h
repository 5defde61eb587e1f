/*
 * Holds a sphere's settings and the scaled radius its queries use; the setters store values
 * unchecked, and BuildShape refuses bad ones.
 */
#pragma once
// A sphere of `radius` around `center`; the largest scale axis scales it.
#include "platform/physics/Collider.h"

namespace Platform {

class SphereCollider final : public Collider {
 public:
  [[nodiscard]] const Vector3& Center() const noexcept { return _center; }
  void SetCenter(const Vector3& center);
  [[nodiscard]] float Radius() const noexcept { return _radius; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, std::string& error) override;
  [[nodiscard]] Vector3 LocalCenter() const override { return _center; }
  [[nodiscard]] Vector3 ClosestPointInShape(const Vector3& p) const override;

 private:
  Vector3 _center{0, 0, 0};
  float _radius = 0.5f;
  // Scaled radius from the last successful BuildShape; after SetRadius it keeps the old size until
  // the next build.
  float _builtRadius = 0.5f;
};

}  // namespace Platform
