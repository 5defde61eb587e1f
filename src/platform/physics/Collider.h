#pragma once
// Base of the collider shapes. A collider registers with the physics world
// while it is active and enabled. It belongs to the nearest enabled Rigidbody
// on its object or an ancestor (and moves with it); without one it is static
// and follows its object's pose at each physics step or SyncTransforms.
// Size changes take effect at once; a collider with a non-positive size or a
// non-finite pose is left out of the world (logged once) and is never hit.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;
class btCollisionObject;

namespace Platform {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
 public:
  ~Collider() override;

  [[nodiscard]] bool IsTrigger() const noexcept { return _trigger; }
  void SetTrigger(bool trigger);

  // World axis-aligned box of the shape; an empty box at the object's
  // position while the collider is not in the world.
  [[nodiscard]] Bounds GetBounds() const;
  // The point of the shape nearest to `point`; `point` itself when inside.
  // Without a valid shape, the object's position.
  [[nodiscard]] Vector3 ClosestPoint(const Vector3& point) const;
  // The body this collider moves with, or null for a static collider.
  [[nodiscard]] Rigidbody* AttachedRigidbody() const noexcept { return _body; }
  [[nodiscard]] int Layer() const;
  [[nodiscard]] const std::string& Tag() const;
  // True while the collider is part of the simulation and queries.
  [[nodiscard]] bool InWorld() const noexcept { return _shape != nullptr && _registered; }

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;

  // The shape for the object's absolute world scale, or null with `error` set.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, std::string& error) = 0;
  // The shape's centre in the object's local (scaled) space.
  [[nodiscard]] virtual Vector3 LocalCenter() const = 0;
  // Closest point on the built shape, in the shape's own unscaled frame.
  [[nodiscard]] virtual Vector3 ClosestPointInShape(const Vector3& p) const = 0;
  // Subclasses call this when their size changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  // World pose of the shape frame (object pose moved to the scaled centre).
  void ShapePose(Vector3& position, Quaternion& rotation) const;

  std::unique_ptr<btCollisionShape> _shape;
  // Own collision object: static colliders and triggers.
  std::unique_ptr<btCollisionObject> _object;
  Rigidbody* _body = nullptr;
  int _childIndex = -1;  // slot in the body's compound shape
  int _worldIndex = -1;  // slot in the world's collider list
  uint64_t _seenStamp = 0;
  Vector3 _builtScale{1, 1, 1};
  bool _trigger = false;
  bool _registered = false;
  bool _warnedShape = false;
  bool _warnedPose = false;
};

}  // namespace Platform
