#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
// World values are computed from the parent chain on demand.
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
  [[nodiscard]] size_t ChildCount() const noexcept { return _children.size(); }
  [[nodiscard]] Transform* GetChild(size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
  [[nodiscard]] const std::vector<Transform*>& Children() const noexcept { return _children; }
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

  [[nodiscard]] Matrix4 LocalToWorldMatrix() const;
  [[nodiscard]] Matrix4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  [[nodiscard]] Vector3 TransformPoint(const Vector3& p) const;
  [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& p) const;
  [[nodiscard]] Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

  void Translate(const Vector3& delta, bool worldSpace = false);
  // Euler degrees; local space unless worldSpace.
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vector3& target, const Vector3& up = Vec3::Up);

  // Grows on every pose or parent change anywhere below this transform's
  // root; physics and renderers compare it to find moved objects.
  [[nodiscard]] uint64_t ChangeStamp() const noexcept { return _changeStamp; }
  // A process-wide counter of pose changes (any transform).
  static uint64_t GlobalChangeCount() noexcept;

 private:
  friend class GameObject;
  friend class Engine;
  void Touch();
  void DetachFromParent();

  GameObject& _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition{0, 0, 0};
  Quaternion _localRotation{1, 0, 0, 0};
  Vector3 _localScale{1, 1, 1};
  uint64_t _changeStamp = 0;
};

}  // namespace Platform
