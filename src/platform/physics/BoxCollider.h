#pragma once
// An oriented box, `size` across, centred on `center` in the object's local space.
#include "platform/physics/Collider.h"

namespace Platform {

class BoxCollider final : public Collider {
 public:
  [[nodiscard]] const Vector3& Center() const noexcept { return _center; }
  void SetCenter(const Vector3& center);
  [[nodiscard]] const Vector3& Size() const noexcept { return _size; }
  void SetSize(const Vector3& size);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, std::string& error) override;
  [[nodiscard]] Vector3 LocalCenter() const override { return _center; }
  [[nodiscard]] Vector3 ClosestPointInShape(const Vector3& p) const override;

 private:
  Vector3 _center{0, 0, 0};
  Vector3 _size{1, 1, 1};
  Vector3 _halfExtents{0.5f, 0.5f, 0.5f};  // as built, in metres
};

}  // namespace Platform
