#pragma once
// A capsule `height` long overall (caps included) along local axis
// `direction` (0 = X, 1 = Y, 2 = Z), of `radius`, around `center`.
#include "platform/physics/Collider.h"

namespace Platform {

class CapsuleCollider final : public Collider {
 public:
  [[nodiscard]] const Vector3& Center() const noexcept { return _center; }
  void SetCenter(const Vector3& center);
  [[nodiscard]] float Radius() const noexcept { return _radius; }
  void SetRadius(float radius);
  [[nodiscard]] float Height() const noexcept { return _height; }
  void SetHeight(float height);
  [[nodiscard]] int Direction() const noexcept { return _direction; }
  // Values outside 0..2 are logged and ignored.
  void SetDirection(int axis);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, std::string& error) override;
  [[nodiscard]] Vector3 LocalCenter() const override { return _center; }
  [[nodiscard]] Vector3 ClosestPointInShape(const Vector3& p) const override;

 private:
  Vector3 _center{0, 0, 0};
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
  float _builtRadius = 0.5f;
  float _builtHalfSegment = 0.5f;  // half the length between the cap centres
};

}  // namespace Platform
