#pragma once
// Base of the joints. A joint ties the Rigidbody on its own object to
// `connectedBody` (or to the world when none) at `anchor` (local point of its
// own object) about `axis` (local direction). The rest pose is the bodies'
// relative pose when the joint is built: when both bodies are in the world,
// and again after any setting changes. Joined bodies do not collide.
// The anchor's place on the connected body is where the anchor is when the
// joint is built, unless SetConnectedAnchor names one (a local point of the
// connected body's object, or a world point without a connected body).
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/PhysicsTypes.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace Platform {

class Rigidbody;
class PhysicsWorld;

class Joint : public Component {
 public:
  ~Joint() override;

  [[nodiscard]] Rigidbody* ConnectedBody() const noexcept;
  void SetConnectedBody(Rigidbody* body);
  [[nodiscard]] const Vector3& Anchor() const noexcept { return _anchor; }
  void SetAnchor(const Vector3& anchor);
  [[nodiscard]] const Vector3& Axis() const noexcept { return _axis; }
  void SetAxis(const Vector3& axis);
  [[nodiscard]] Vector3 ConnectedAnchor() const;
  void SetConnectedAnchor(const Vector3& anchor);
  [[nodiscard]] bool AutoConfigureConnectedAnchor() const noexcept { return _autoConnectedAnchor; }
  void SetAutoConfigureConnectedAnchor(bool automatic);
  // True once the constraint is built; it acts while either body is dynamic.
  [[nodiscard]] bool IsBuilt() const noexcept { return _constraint != nullptr; }

 protected:
  Joint();
  void OnEnable() override;
  void OnDisable() override;

  // Joint frames in each body's frame: origin at the anchor, X along the axis,
  // Y along the secondary axis.
  struct Frames {
    const btTransform* inA;
    const btTransform* inB;
  };
  virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, const Frames& frames) = 0;
  // Local direction perpendicular to the axis that fixes the frame's Y.
  [[nodiscard]] virtual Vector3 SecondaryAxis() const { return Vec3::Up; }
  // Drops the constraint so the world builds it again.
  void Invalidate();

 private:
  friend class PhysicsWorld;
  std::unique_ptr<btTypedConstraint> _constraint;
  Handle<Rigidbody> _connected;
  Vector3 _anchor{0, 0, 0};
  Vector3 _axis{1, 0, 0};
  Vector3 _connectedAnchor{0, 0, 0};
  bool _autoConnectedAnchor = true;
  btRigidBody* _builtA = nullptr;
  btRigidBody* _builtB = nullptr;
  int _worldIndex = -1;
  bool _inBulletWorld = false;
  bool _warnedInput = false;  // bad values are logged once per joint
};

}  // namespace Platform
