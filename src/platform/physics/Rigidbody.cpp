/*
 * Keeps an engine object and its Bullet rigid body in step. The Bullet body's frame sits at the
 * centre of mass, so poses are shifted by that offset when they cross between the two. Settings
 * that Bullet must know are stored in fields and pushed by ApplyMassAndFlags, which takes the body
 * out of Bullet's world and adds it again. Attaching or detaching a collider runs RebuildShape,
 * which finds the new centre of mass and then ends in the same function. Forces reach only a body
 * that exists and is not kinematic.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

namespace {
// Below these speeds for two seconds a body falls asleep.
inline constexpr float kSleepLinearSpeed = 0.1f;   // m/s
inline constexpr float kSleepAngularSpeed = 0.1f;  // rad/s
// Inertia of a body without colliders, per kilogram (a 0.5 m box).
inline constexpr float kBareInertiaPerKg = 0.04f;

bool Finite(float f) { return std::isfinite(f); }
}  // namespace

Rigidbody::Rigidbody() { SetFrameHooks(0); }

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

// Asks for the current world rather than Get(), which would create a world just to remove a body
// from it.
void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveBody(*this);
}

// --- settings ----------------------------------------------------------------

void Rigidbody::SetMass(float kilograms) {
  // Written as a negated comparison so that NaN, which fails every comparison, is rejected along
  // with zero and negative masses.
  if (!(kilograms > 0) || !Finite(kilograms)) {
    // The flag is shared by the input checks of this body: only the first bad value is logged, so
    // a bad call repeated each frame does not flood the log.
    if (!std::exchange(_warnedInput, true)) Log::Error("Rigidbody on '{}': mass {} is not positive; kept {}", Name(), kilograms, _mass);
    return;
  }
  _mass = kilograms;
  if (_body) ApplyMassAndFlags();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == _kinematic) return;
  _kinematic = kinematic;
  if (!kinematic) {
    // Bullet gives a kinematic body the speed of its last move, and a jump to
    // where the body was placed reads as thousands of m/s: a body let go
    // starts at rest instead.
    _velocity = _angularVelocity = Vec3::Zero;
  }
  if (!_body) return;
  _seenStamp = 0;  // the body takes its object's pose at the next sync
  ApplyMassAndFlags();
  if (!kinematic) {
    // Bullet keeps a second pair of velocities for interpolation, so both pairs are cleared, along
    // with forces gathered so far. Otherwise the body could still carry motion from its kinematic
    // time.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    _body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    _body->clearForces();
    _body->activate(true);
  }
}

void Rigidbody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  if (_body) ApplyMassAndFlags();
}

void Rigidbody::SetDrag(float drag) {
  if (!(drag >= 0) || !Finite(drag)) {
    if (!std::exchange(_warnedInput, true)) Log::Error("Rigidbody on '{}': drag {} ignored", Name(), drag);
    return;
  }
  // Not passed to Bullet, whose own damping is held at zero; ApplyDrag reads the field at each
  // step.
  _drag = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!(drag >= 0) || !Finite(drag)) {
    if (!std::exchange(_warnedInput, true)) Log::Error("Rigidbody on '{}': angular drag {} ignored", Name(), drag);
    return;
  }
  _angularDrag = drag;
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
  _detection = mode;
  if (_body) ApplyMassAndFlags();
}

void Rigidbody::SetConstraints(uint32_t constraints) {
  _constraints = constraints & kFreezeAll;
  if (_body) ApplyMassAndFlags();
}

// --- motion ------------------------------------------------------------------

Vector3 Rigidbody::Velocity() const { return _body ? FromBt(_body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (!IsFinite(velocity)) {
    if (!std::exchange(_warnedInput, true)) Log::Error("Rigidbody on '{}': non-finite velocity ignored", Name());
    return;
  }
  _velocity = velocity;
  if (!_body || _kinematic) return;
  // Bullet does not apply the factor when a velocity is set directly, so multiplying here keeps
  // frozen axes still. With Y frozen, (1, 2, 3) becomes (1, 0, 3).
  _body->setLinearVelocity(ToBt(velocity) * _body->getLinearFactor());
  // Setting a zero velocity does not wake a sleeping body.
  if (glm::dot(velocity, velocity) > 0) _body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const { return _body ? FromBt(_body->getAngularVelocity()) : _angularVelocity; }

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  if (!IsFinite(angularVelocity)) {
    if (!std::exchange(_warnedInput, true)) Log::Error("Rigidbody on '{}': non-finite angular velocity ignored", Name());
    return;
  }
  _angularVelocity = angularVelocity;
  if (!_body || _kinematic) return;
  _body->setAngularVelocity(ToBt(angularVelocity) * _body->getAngularFactor());
  if (glm::dot(angularVelocity, angularVelocity) > 0) _body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  // Bullet wants the offset from the centre of mass in world axes and adds the spin's share at
  // that offset. Without a body there is no spin to add, and the stored linear velocity is the
  // answer.
  if (!_body) return _velocity;
  return FromBt(_body->getVelocityInLocalPoint(ToBt(worldPoint) - _body->getWorldTransform().getOrigin()));
}

// A kinematic body never counts as asleep.
bool Rigidbody::IsSleeping() const { return _body && !_kinematic && !_body->isActive(); }

void Rigidbody::Sleep() {
  if (!_body || _kinematic) return;
  _body->setLinearVelocity(btVector3(0, 0, 0));
  _body->setAngularVelocity(btVector3(0, 0, 0));
  _body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (_body && !_kinematic) _body->activate(true);
}

Vector3 Rigidbody::Position() const {
  if (!_body) return GetTransform().Position();
  const btTransform& t = _body->getWorldTransform();
  // Steps back from the centre of mass to the object's origin. With the centre at (0, 1, 0) and an
  // unrotated body at height 5, the object is at height 4. The answer comes from the body, so it
  // can differ from the transform until the two are synced.
  return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * _centerOfMass;
}

Quaternion Rigidbody::Rotation() const {
  return _body ? FromBt(_body->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  if (_body) return FromBt(_body->getWorldTransform().getOrigin());
  return GetTransform().Position() + GetTransform().Rotation() * _centerOfMass;
}

// --- forces ------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!IsFinite(force)) {
    if (!std::exchange(_warnedInput, true)) Log::Error("Rigidbody on '{}': non-finite force ignored", Name());
    return;
  }
  if (!_body || _kinematic) return;
  btVector3 f = ToBt(force);
  // Forces gather until the next simulation step, while impulses change the velocity at once.
  // Multiplying by mass cancels Bullet's division by it: a velocity change of 3 on a 2 kg body is
  // sent as an impulse of 6 and gives 3 m/s.
  switch (mode) {
    case ForceMode::Force: _body->applyCentralForce(f); break;
    case ForceMode::Acceleration: _body->applyCentralForce(f * _mass); break;
    case ForceMode::Impulse: _body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: _body->applyCentralImpulse(f * _mass); break;
  }
  _body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!IsFinite(torque)) {
    if (!std::exchange(_warnedInput, true)) Log::Error("Rigidbody on '{}': non-finite torque ignored", Name());
    return;
  }
  if (!_body || _kinematic) return;
  btVector3 t = ToBt(torque);
  // Bullet stores the inverse inertia, so it is inverted back for the two modes that ignore mass.
  // The inertia plays the part here that mass plays in AddForce.
  btMatrix3x3 inertia = _body->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: _body->applyTorque(t); break;
    case ForceMode::Acceleration: _body->applyTorque(inertia * t); break;
    case ForceMode::Impulse: _body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: _body->applyTorqueImpulse(inertia * t); break;
  }
  _body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
  if (!IsFinite(force) || !IsFinite(worldPosition)) {
    if (!std::exchange(_warnedInput, true)) Log::Error("Rigidbody on '{}': non-finite force or position ignored", Name());
    return;
  }
  if (!_body || _kinematic) return;
  btVector3 f = ToBt(force);
  // The lever arm runs from the centre of mass, not from the object's origin, so a push through
  // the centre of mass causes no spin.
  btVector3 rel = ToBt(worldPosition) - _body->getWorldTransform().getOrigin();
  switch (mode) {
    case ForceMode::Force: _body->applyForce(f, rel); break;
    case ForceMode::Acceleration: _body->applyForce(f * _mass, rel); break;
    case ForceMode::Impulse: _body->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: _body->applyImpulse(f * _mass, rel); break;
  }
  _body->activate(true);
}

Vector3 Rigidbody::ClosestPointOnColliders(const Vector3& point) const {
  // A body without colliders answers with its centre of mass. Distances are compared squared, and
  // the first of equally near colliders wins.
  Vector3 best = WorldCenterOfMass();
  float bestD = kInfinity;
  for (const Collider* c : _colliders) {
    Vector3 p = c->ClosestPoint(point);
    float d = glm::dot(p - point, p - point);
    if (d < bestD) bestD = d, best = p;
  }
  return best;
}

void Rigidbody::AddExplosionForce(float force, const Vector3& origin, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!Finite(force) || !IsFinite(origin) || !Finite(radius) || !Finite(upwardsModifier) || radius < 0) {
    if (!std::exchange(_warnedInput, true)) Log::Error("Rigidbody on '{}': explosion with bad force, origin or radius ignored", Name());
    return;
  }
  if (!_body || _kinematic) return;
  Vector3 at = ClosestPointOnColliders(origin);
  float distance = glm::length(at - origin);
  // A radius of zero means unlimited reach at full strength, so neither the cut-off nor the
  // falloff applies.
  if (radius > 0 && distance > radius) return;
  // Falls off linearly from the blast point to the edge: at 2.5 m with a radius of 10 the factor
  // is 0.75, so a force of 400 pushes with 300.
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // Lowering the apparent source tilts the push upwards without changing the falloff, which uses
  // the real origin. For a blast at (0, 0, 0), a modifier of 2 and a nearest point at (3, 0, 0),
  // the push points along (3, 2, 0).
  Vector3 lowered = origin - Vec3::Up * upwardsModifier;
  Vector3 dir = at - lowered;
  // When the nearest point coincides with the lowered source there is no direction to normalize,
  // and dividing by zero length would give NaN. The centre of mass is tried next, then straight
  // up.
  if (glm::dot(dir, dir) < 1e-12f) dir = WorldCenterOfMass() - lowered;
  if (glm::dot(dir, dir) < 1e-12f) dir = Vec3::Up;
  AddForceAtPosition(glm::normalize(dir) * (force * falloff), at, mode);
}

// --- world side --------------------------------------------------------------

void Rigidbody::Attach(Collider& c) {
  // The collider must already have its shape, which the rebuild reads. Without a body the rebuild
  // returns at once and only the list changes.
  _colliders.push_back(&c);
  RebuildShape();
}

void Rigidbody::Detach(Collider& c) {
  std::erase(_colliders, &c);
  // The rebuild numbers only the colliders left in the list, so the departing one has its index
  // cleared here.
  c._childIndex = -1;
  RebuildShape();
}

void Rigidbody::RebuildShape() {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!_body || !w) return;
  w->NoteChanged(*this);
  btDiscreteDynamicsWorld& world = w->Bullet();
  // Taken out before its shape changes, so Bullet drops the pairs and cached contacts that rest on
  // the old shape. ApplyMassAndFlags adds it back at the end.
  if (_inBulletWorld) world.removeRigidBody(_body.get());
  _inBulletWorld = false;
  while (_compound->getNumChildShapes() > 0) _compound->removeChildShapeByIndex(_compound->getNumChildShapes() - 1);

  const Transform& t = GetTransform();
  Vector3 pos = t.Position();
  Quaternion rot = t.Rotation();
  if (!IsFinite(pos) || !IsFinite(rot)) pos = Vec3::Zero, rot = QuatIdentity;
  Quaternion inv = glm::inverse(rot);

  // Centre of mass: colliders weighted by the volume of their boxes.
  Vector3 com{0, 0, 0};
  float total = 0;
  for (Collider* c : _colliders) {
    Vector3 p;
    Quaternion q;
    c->ShapePose(p, q);
    btVector3 lo, hi;
    c->_shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    // The floor keeps a flat shape from weighing nothing and the total from being zero while there
    // are colliders.
    float volume = std::max(e.x() * e.y() * e.z(), 1e-9f);
    com += (inv * (p - pos)) * volume;
    total += volume;
  }
  Vector3 oldCom = _centerOfMass;
  // With volumes 1 and 3 at x = 0 and x = 4 the centre lands at 12 / 4 = 3. Without colliders it
  // is the object's origin.
  _centerOfMass = total > 0 ? com / total : Vec3::Zero;
  for (size_t i = 0; i < _colliders.size(); ++i) {
    Collider* c = _colliders[i];
    Vector3 p;
    Quaternion q;
    c->ShapePose(p, q);
    // Children are placed relative to the centre of mass, because Bullet takes a body's origin to
    // be its centre of mass. Each child's number must match its collider's place in the list,
    // since contacts name a collider by that number.
    btTransform local(ToBt(inv * q), ToBt(inv * (p - pos) - _centerOfMass));
    _compound->addChildShape(local, c->_shape.get());
    c->_childIndex = static_cast<int>(i);
    c->_seenStamp = c->GetTransform().ChangeStamp();
  }
  _compound->recalculateLocalAabb();
  // A lone convex collider that sits on the body frame is used directly: the
  // solver is cheaper and continuous detection only works on convex shapes.
  _directShape = false;
  if (_compound->getNumChildShapes() == 1 && _compound->getChildShape(0)->isConvex()) {
    const btTransform& local = _compound->getChildTransform(0);
    // The length is squared, so 1e-12 allows an offset of a millionth of a metre. A lone collider
    // defines the centre of mass itself, so in practice its rotation decides.
    _directShape = local.getOrigin().length2() < 1e-12f &&
                   local.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f;
  }
  _body->setCollisionShape(_directShape ? _compound->getChildShape(0) : _compound.get());
  btTransform body(ToBt(rot), ToBt(pos + rot * _centerOfMass));
  _body->setWorldTransform(body);
  // Moving the interpolation pose as well keeps a shifted centre of mass from being read as
  // movement.
  _body->setInterpolationWorldTransform(body);
  _seenStamp = t.ChangeStamp();
  // Must follow the choice of shape, which the inertia and the continuous detection sizes are
  // taken from.
  ApplyMassAndFlags();
  // Bullet's joint frames are relative to the body's frame, so a moved centre of mass would shift
  // their anchors.
  if (glm::distance(oldCom, _centerOfMass) > 1e-6f) w->InvalidateJointsOf(*this);
}

void Rigidbody::ApplyMassAndFlags() {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!_body || !w) return;
  w->NoteChanged(*this);
  btDiscreteDynamicsWorld& world = w->Bullet();
  if (_inBulletWorld) world.removeRigidBody(_body.get());

  int flags = _body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (_kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    _body->setMassProps(0, btVector3(0, 0, 0));
    // A kinematic body must stay active for its moves to be noticed. The force variant is needed
    // on the way back too, as the plain setter does not leave this state.
    _body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // With no shape to measure, the inertia comes from mass alone: 2 kg gives 0.08 about each
    // axis.
    btVector3 inertia(1, 1, 1);
    if (_compound->getNumChildShapes() > 0)
      _body->getCollisionShape()->calculateLocalInertia(_mass, inertia);
    else
      inertia *= _mass * kBareInertiaPerKg;
    _body->setMassProps(_mass, inertia);
    if (_body->getActivationState() == DISABLE_DEACTIVATION) _body->forceActivationState(ACTIVE_TAG);
  }
  // Comes after setMassProps, which marks a body of zero mass as static; writing the flags
  // computed earlier removes that mark from kinematic bodies.
  _body->setCollisionFlags(flags);
  // Without this flag Bullet would overwrite the body's gravity with the world's when the body is
  // added.
  _body->setFlags(_useGravity ? (_body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (_body->getFlags() | BT_DISABLE_WORLD_GRAVITY));
  // Bullet multiplies the acceleration by the mass it holds, so the mass has to be set first.
  _body->setGravity(_useGravity && !_kinematic ? ToBt(w->Gravity()) : btVector3(0, 0, 0));
  _body->setDamping(0, 0);  // drag is applied by the world in our own form
  _body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
  auto axis = [this](uint32_t bit) { return (_constraints & bit) ? 0.0f : 1.0f; };
  // A factor of 0 cancels forces and solver impulses along that axis; 1 leaves them whole.
  _body->setLinearFactor(btVector3(axis(kFreezePositionX), axis(kFreezePositionY), axis(kFreezePositionZ)));
  _body->setAngularFactor(btVector3(axis(kFreezeRotationX), axis(kFreezeRotationY), axis(kFreezeRotationZ)));
  if (_detection != CollisionDetectionMode::Discrete && _compound->getNumChildShapes() > 0) {
    btVector3 lo, hi;
    _body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    float smallest = std::min({e.x(), e.y(), e.z()});
    // Continuous detection starts once a step moves the body more than half its thinnest side. A
    // side of 0.2 m gives a threshold of 0.1 and a swept sphere of radius 0.08, which is slightly
    // smaller than half that side.
    _body->setCcdMotionThreshold(smallest * 0.5f);
    _body->setCcdSweptSphereRadius(smallest * 0.4f);
  } else {
    _body->setCcdMotionThreshold(0);
  }
  _body->updateInertiaTensor();
  world.addRigidBody(_body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  _inBulletWorld = true;
}

void Rigidbody::ReadPoseFromObject(bool teleport) {
  const Transform& t = GetTransform();
  Vector3 pos = t.Position();
  Quaternion rot = t.Rotation();
  // Recorded even when the pose is then rejected, so the same bad pose counts as seen. The body
  // must exist when this is called.
  _seenStamp = t.ChangeStamp();
  if (!IsFinite(pos) || !IsFinite(rot)) {
    if (!std::exchange(_warnedInput, true)) Log::Warning("Rigidbody on '{}': non-finite pose ignored", Name());
    return;
  }
  btTransform body(ToBt(rot), ToBt(pos + rot * _centerOfMass));
  _body->setWorldTransform(body);
  // A kinematic move that is no teleport leaves the old interpolation pose, from which Bullet
  // works out the speed: 0.1 m in a 0.02 s step is 5 m/s. Copying the pose makes the move a jump
  // without speed.
  if (teleport || !_kinematic) _body->setInterpolationWorldTransform(body);
  if (!_kinematic) _body->activate(true);
  if (PhysicsWorld* w = PhysicsWorld::Current()) {
    w->NoteChanged(*this);
    // Refreshes the bounds now, so queries made before the next step look for the body at its new
    // place.
    w->Bullet().updateSingleAabb(_body.get());
  }
}

void Rigidbody::WritePoseToObject() {
  const btTransform& body = _body->getWorldTransform();
  Quaternion rot = FromBt(body.getRotation());
  Vector3 pos = FromBt(body.getOrigin()) - rot * _centerOfMass;
  if (!IsFinite(pos) || !IsFinite(rot)) {
    // Keep NaN out of the scene: put the body back where its object is, at rest.
    if (!std::exchange(_warnedInput, true)) Log::Warning("Rigidbody on '{}': the simulation produced a non-finite pose; body reset", Name());
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->clearForces();
    ReadPoseFromObject(true);
    return;
  }
  GetTransform().SetPositionAndRotation(pos, rot);
  // Taken after the write, so the body's own change is not mistaken for someone moving the object.
  _seenStamp = GetTransform().ChangeStamp();
}

void Rigidbody::ApplyDrag(float dt) {
  if (!_body || _kinematic || !_body->isActive()) return;
  // Dividing slows the body without ever reversing it, however large the drag or the step. At 10
  // m/s with a drag of 5 and a 0.02 s step, the result is 10 / 1.1, about 9.09 m/s.
  if (_drag > 0) _body->setLinearVelocity(_body->getLinearVelocity() / (1.0f + dt * _drag));
  if (_angularDrag > 0) _body->setAngularVelocity(_body->getAngularVelocity() / (1.0f + dt * _angularDrag));
}

}  // namespace Platform
