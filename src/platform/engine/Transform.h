#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
// World values are cached and recomputed after a change above or at this
// transform (a change marks the transform and its descendants stale).
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Platform {

class GameObject;

class Transform final {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& GetGameObject() const noexcept { return _owner; }

  // Hierarchy. Children keep their order; SetParent appends at the end.
  [[nodiscard]] Transform* Parent() const noexcept { return _parent; }
  // keepWorld: the world pose stays and the local pose is recomputed.
  void SetParent(Transform* parent, bool keepWorld = true);
  [[nodiscard]] size_t ChildCount() const noexcept { return Children().size(); }
  [[nodiscard]] Transform* GetChild(size_t index) const {
    const auto& c = Children();
    return index < c.size() ? c[index] : nullptr;
  }
  [[nodiscard]] const std::vector<Transform*>& Children() const noexcept {
    if (_childHoles) CompactChildren();
    return _children;
  }
  [[nodiscard]] size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Direct child by name, or a path of names joined by "/".
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] Transform* Root();
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

  // Local pose (relative to the parent).
  [[nodiscard]] const Vector3& LocalPosition() const noexcept { return _localPosition; }
  [[nodiscard]] const Quaternion& LocalRotation() const noexcept { return _localRotation; }
  [[nodiscard]] const Vector3& LocalScale() const noexcept { return _localScale; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  [[nodiscard]] Vector3 LocalEulerAngles() const { return EulerFromQuat(_localRotation); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(QuatFromEuler(e)); }
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  // World pose.
  [[nodiscard]] Vector3 Position() const;
  [[nodiscard]] Quaternion Rotation() const;
  [[nodiscard]] Vector3 LossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  [[nodiscard]] Vector3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(QuatFromEuler(e)); }

  [[nodiscard]] Vector3 Forward() const { return Rotation() * Vec3::Forward; }
  [[nodiscard]] Vector3 Right() const { return Rotation() * Vec3::Right; }
  [[nodiscard]] Vector3 Up() const { return Rotation() * Vec3::Up; }

  [[nodiscard]] const Matrix4& LocalToWorldMatrix() const {
    if (_worldDirty) UpdateWorld();
    return _world;
  }
  [[nodiscard]] const Matrix4& WorldToLocalMatrix() const;
  [[nodiscard]] Vector3 TransformPoint(const Vector3& p) const;
  [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& p) const;
  [[nodiscard]] Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

  void Translate(const Vector3& delta, bool worldSpace = false);
  // Euler degrees; local space unless worldSpace.
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vector3& target, const Vector3& up = Vec3::Up);

  // Grows on every pose or parent change of this transform or one above it;
  // physics and renderers compare it to find moved objects.
  [[nodiscard]] uint64_t ChangeStamp() const noexcept {
    // A clean world means nothing at or above here changed since it was worked
    // out, so the stamp kept then still holds.
    if (!_worldDirty) return _stampAtWorld;
    uint64_t s = _changeStamp;
    for (const Transform* t = _parent; t; t = t->_parent) s = std::max(s, t->_changeStamp);
    return s;
  }
  // A process-wide counter of pose changes (any transform).
  static uint64_t GlobalChangeCount() noexcept;
  // Grows each time the world matrix is worked out again, and no two
  // transforms share one: a cache of something made from the matrix compares it.
  [[nodiscard]] uint64_t WorldStamp() const {
    if (_worldDirty) UpdateWorld();
    return _worldStamp;
  }

 private:
  friend class GameObject;
  friend class Engine;
  void Touch();
  void MarkWorldStale();
  void UpdateWorld() const;
  void UpdateWorldRotationAndScale() const;
  void DetachFromParent();
  void CompactChildren() const;

  GameObject& _owner;
  Transform* _parent = nullptr;
  // Removal leaves a hole (null) unless it is the last child; holes are
  // filled on the next read, so detaching many children stays linear.
  mutable std::vector<Transform*> _children;
  mutable bool _childHoles = false;
  mutable size_t _siblingIndex = 0;
  Vector3 _localPosition{0, 0, 0};
  Quaternion _localRotation{1, 0, 0, 0};
  Vector3 _localScale{1, 1, 1};
  uint64_t _changeStamp = 0;
  // A stale transform's descendants are all stale too, so marking stops early.
  mutable bool _worldDirty = true;
  mutable bool _inverseDirty = true;
  // A parent's move leaves the local pose as it was: its matrix is kept.
  mutable bool _localDirty = true;
  // World rotation and scale are asked for far less often than the matrix.
  mutable bool _rotationScaleDirty = true;
  mutable Matrix4 _local{1.0f};
  mutable uint64_t _worldStamp = 0;
  // ChangeStamp() as it was when the world matrix was last worked out.
  mutable uint64_t _stampAtWorld = 0;
  mutable Matrix4 _world{1.0f};
  mutable Matrix4 _worldInverse{1.0f};
  mutable Quaternion _worldRotation{1, 0, 0, 0};
  mutable Vector3 _worldScale{1, 1, 1};
};

}  // namespace Platform
