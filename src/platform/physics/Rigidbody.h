#pragma once
// A simulated body. It gathers the non-trigger colliders on its object and on
// descendants without a body of their own into one shape, registers with the
// physics world while active and enabled, and after each physics step writes
// its pose back to its object. A kinematic body is moved by its object's pose
// instead and pushes dynamic bodies; made dynamic, it starts at rest where its
// object is. Moving the object of a dynamic body by hand teleports the body at
// the next step or SyncTransforms.
// Bad values (non-finite vectors, non-positive mass) are ignored; the first
// one is logged.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;

namespace Platform {

class Collider;
class Joint;
class PhysicsWorld;

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  [[nodiscard]] float Mass() const noexcept { return _mass; }
  void SetMass(float kilograms);
  [[nodiscard]] bool IsKinematic() const noexcept { return _kinematic; }
  void SetKinematic(bool kinematic);
  [[nodiscard]] bool UseGravity() const noexcept { return _useGravity; }
  void SetUseGravity(bool useGravity);
  // Linear drag: each step the velocity is divided by (1 + dt * drag).
  [[nodiscard]] float Drag() const noexcept { return _drag; }
  void SetDrag(float drag);
  [[nodiscard]] float AngularDrag() const noexcept { return _angularDrag; }
  void SetAngularDrag(float drag);
  [[nodiscard]] CollisionDetectionMode CollisionDetection() const noexcept { return _detection; }
  void SetCollisionDetection(CollisionDetectionMode mode);
  [[nodiscard]] uint32_t Constraints() const noexcept { return _constraints; }
  void SetConstraints(uint32_t constraints);

  // Metres per second, world space.
  [[nodiscard]] Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  // Radians per second, world space.
  [[nodiscard]] Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& angularVelocity);
  // Velocity of the body at a world point.
  [[nodiscard]] Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  [[nodiscard]] bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  [[nodiscard]] Vector3 Position() const;
  [[nodiscard]] Quaternion Rotation() const;
  [[nodiscard]] Vector3 WorldCenterOfMass() const;

  // Forces act on dynamic bodies only and wake them.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
  // A push away from `origin`, applied at the body's collider point nearest to
  // it: full `force` at distance 0 falling linearly to nothing at `radius`
  // (radius 0: full force at any distance). The push direction is taken from
  // an origin lowered by `upwardsModifier`, which lifts bodies.
  void AddExplosionForce(float force, const Vector3& origin, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  [[nodiscard]] const std::vector<Collider*>& AttachedColliders() const noexcept { return _colliders; }
  [[nodiscard]] bool InWorld() const noexcept { return _body != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class Joint;

  void Attach(Collider& c);
  void Detach(Collider& c);
  // Rebuilds the compound shape, centre of mass and mass properties.
  void RebuildShape();
  void ApplyMassAndFlags();
  void ReadPoseFromObject(bool teleport);
  void WritePoseToObject();
  void ApplyDrag(float dt);
  [[nodiscard]] bool Dynamic() const noexcept { return !_kinematic; }
  [[nodiscard]] Vector3 ClosestPointOnColliders(const Vector3& point) const;

  std::unique_ptr<btRigidBody> _body;
  std::unique_ptr<btCompoundShape> _compound;
  std::vector<Collider*> _colliders;
  Vector3 _centerOfMass{0, 0, 0};  // in the object's rotated, unscaled frame
  Vector3 _velocity{0, 0, 0};      // kept while not in the world
  Vector3 _angularVelocity{0, 0, 0};
  Vector3 _stepVelocity{0, 0, 0};  // before the last step, for contact reports
  Vector3 _stepAngularVelocity{0, 0, 0};
  float _mass = 1;
  float _drag = 0;
  float _angularDrag = 0.05f;
  uint32_t _constraints = kConstraintsNone;
  CollisionDetectionMode _detection = CollisionDetectionMode::Discrete;
  bool _kinematic = false;
  bool _useGravity = true;
  bool _inBulletWorld = false;
  bool _directShape = false;
  bool _warnedInput = false;  // bad values are logged once per body  // the body uses its one collider's shape, not the compound
  int _worldIndex = -1;
  int _depth = 0;
  uint64_t _seenStamp = 0;
};

}  // namespace Platform
