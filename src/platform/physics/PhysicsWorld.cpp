#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/TriggerOverlap.h"

namespace Platform {

namespace {
PhysicsWorld* g_world = nullptr;

Rigidbody* BodyOfObject(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
  if (o->getUserIndex() == kOwnColliderObject) return static_cast<Collider*>(o->getUserPointer())->AttachedRigidbody();
  return nullptr;
}

bool IsMovingBody(const btCollisionObject* o) { return o->getUserIndex() == kBodyObject && !o->isStaticOrKinematicObject(); }
bool Heard(const btCollisionObject* o) { return o->getUserIndex3() & kHeardObject; }

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto& d = static_cast<PhysicsDispatcher&>(dispatcher);
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if ((IsTriggerObject(a) || IsTriggerObject(b)) && TriggerOverlap::Answer(pair, dispatcher, d.overlaps)) return;
  // Two colliders of their own never move by the solver: if neither moved since
  // the last step their manifold is still exact.
  if (pair.m_algorithm && !Moved(a) && !Moved(b) && dispatcher.needsCollision(a, b)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}
}  // namespace

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration* config, std::vector<TriggerOverlap*>& list)
    : btCollisionDispatcher(config), overlaps(list) {
  setNearCallback(NearCallback);
}

bool PhysicsPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  // Each object's group is its layer's bit and its mask the layers it meets.
  if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
      !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
    return false;
  auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const bool trigger = IsTriggerObject(a) || IsTriggerObject(b);
  // Something must move or be a trigger for a pair to matter.
  if (!IsMovingBody(a) && !IsMovingBody(b) && !trigger) return false;
  Rigidbody* ba = BodyOfObject(a);
  Rigidbody* bb = BodyOfObject(b);
  if (!ba && !bb) return false;  // two static colliders
  if (ba == bb) return false;    // a body and its own trigger
  // A trigger pair that no component on either side hears does nothing (a
  // character's hit boxes inside its own capsules).
  if (trigger && !Heard(a) && !Heard(b)) return false;
  return true;
}

PhysicsWorldImpl::PhysicsWorldImpl()
    : dispatcher(&config, overlaps), world(&dispatcher, &broadphase, &solver, &config) {
  overlaps.reserve(256);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  // Static colliders update their boxes themselves when they move.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<PhysicsWorldImpl>()) {
  _impl->world.setGravity(ToBt(_gravity));
  if (!g_world) g_world = this;
  _hitScratch.reserve(64);
  _overlapScratch.reserve(512);
  _points.reserve(256);
  _records.reserve(256);
  _pairs.reserve(128);
  _previousPairs.reserve(128);
  _events.reserve(128);
  _receivers.reserve(32);
}

PhysicsWorld::~PhysicsWorld() {
  // Whatever is still registered lets go of the Bullet objects first.
  for (Joint* j : _joints) {
    if (j->_inBulletWorld) _impl->world.removeConstraint(j->_constraint.get());
    j->_inBulletWorld = false;
    j->_constraint.reset();
    j->_builtA = j->_builtB = nullptr;
    j->_worldIndex = -1;
  }
  for (Rigidbody* b : _bodies) {
    if (b->_inBulletWorld) _impl->world.removeRigidBody(b->_body.get());
    b->_inBulletWorld = false;
    b->_body.reset();
    b->_compound.reset();
    b->_colliders.clear();
    b->_worldIndex = -1;
  }
  for (Collider* c : _colliders) {
    if (c->_object) _impl->world.removeCollisionObject(c->_object.get());
    c->_object.reset();
    c->_shape.reset();
    c->_body = nullptr;
    c->_registered = false;
    c->_worldIndex = -1;
  }
  if (g_world == this) g_world = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() noexcept { return g_world; }

PhysicsWorld& PhysicsWorld::Get() {
  if (g_world) return *g_world;
  return *Engine::Current().AddSubsystem(std::make_unique<PhysicsWorld>());
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() noexcept { return _impl->world; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  if (!IsFinite(gravity)) {
    Log::Error("Physics: non-finite gravity ignored");
    return;
  }
  _gravity = gravity;
  _impl->world.setGravity(ToBt(gravity));
  for (Rigidbody* b : _bodies)
    if (b->_useGravity && !b->_kinematic) {
      b->_body->setGravity(ToBt(gravity));
      b->_body->activate(true);
    }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) noexcept {
  if (!object) return nullptr;
  if (object->getUserIndex() == kOwnColliderObject) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  auto* body = static_cast<Rigidbody*>(object->getUserPointer());
  const auto& list = body->_colliders;
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < list.size()) return list[static_cast<size_t>(childIndex)];
  return list.size() == 1 ? list[0] : nullptr;
}

// --- registration ------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const Collider& c) {
  for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
    if (Rigidbody* rb = t->GetGameObject().GetComponent<Rigidbody>(); rb && rb->_body) return rb;
  return nullptr;
}

void PhysicsWorld::BuildOwnObject(Collider& c) {
  Vector3 p;
  Quaternion q;
  c.ShapePose(p, q);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c._shape.get());
  object->setWorldTransform(ToBt(p, q));
  object->setUserPointer(&c);
  object->setUserIndex(kOwnColliderObject);
  int flags = c._body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c._trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Static shapes sleep so that resting bodies on them cost nothing.
  object->forceActivationState(c._body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  object->setUserIndex3(FlagsOf(c));
  _impl->world.addCollisionObject(object.get(), GroupOf(c.Layer()), MaskOf(c.Layer()));
  c._object = std::move(object);
}

// --- filtering ---------------------------------------------------------------

int PhysicsWorld::GroupOf(int layer) noexcept { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }

int PhysicsWorld::MaskOf(int layer) const noexcept { return static_cast<int>(_matrix.Row(layer)); }

bool PhysicsWorld::Hears(const Collider& c) noexcept {
  // Trigger hooks go to the collider's object and to its body's object.
  if (c.GetGameObject().HearsTriggers()) return true;
  const Rigidbody* b = c._body;
  return b && &b->GetGameObject() != &c.GetGameObject() && b->GetGameObject().HearsTriggers();
}

int PhysicsWorld::FlagsOf(const Collider& c) noexcept { return Hears(c) ? kHeardObject : 0; }

int PhysicsWorld::FlagsOf(const Rigidbody& b) noexcept {
  for (const Collider* c : b._colliders)
    if (Hears(*c)) return kHeardObject;
  return 0;
}

void PhysicsWorld::Refilter(Collider& c) {
  btCollisionObject* o = c._object.get();
  if (!o || !o->getBroadphaseHandle()) return;
  const int group = GroupOf(c.Layer()), mask = MaskOf(c.Layer()), flags = FlagsOf(c);
  const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  if (proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask && o->getUserIndex3() == flags)
    return;
  // Out and in again: the pairs it has go, and the filter is asked afresh.
  _impl->world.removeCollisionObject(o);
  o->setUserIndex3(flags);
  _impl->world.addCollisionObject(o, group, mask);
}

void PhysicsWorld::Refilter(Rigidbody& b) {
  btRigidBody* o = b._body.get();
  if (!o || !b._inBulletWorld) return;
  const int layer = b.GetGameObject().Layer();
  const int group = GroupOf(layer), mask = MaskOf(layer), flags = FlagsOf(b);
  const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  if (proxy && proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask &&
      o->getUserIndex3() == flags)
    return;
  _impl->world.removeRigidBody(o);
  o->setUserIndex3(flags);
  _impl->world.addRigidBody(o, group, mask);
}

void PhysicsWorld::RefilterMatrix() {
  const std::array<uint32_t, kLayerCount> rows = _matrix.Rows();
  if (rows == _appliedRows) return;
  _appliedRows = rows;
  for (size_t i = 0; i < _colliders.size(); ++i) Refilter(*_colliders[i]);
  for (size_t i = 0; i < _bodies.size(); ++i) Refilter(*_bodies[i]);
}

void PhysicsWorld::OnLayerChanged(GameObject& object) {
  // Its own colliders' objects and its body carry its layer; colliders of the
  // body on other objects collide by the body's layer.
  _scratchColliders.clear();
  object.GetComponents(_scratchColliders);
  for (Collider* c : _scratchColliders)
    if (c->_registered) Refilter(*c);
  if (Rigidbody* b = object.GetComponent<Rigidbody>()) Refilter(*b);
}

void PhysicsWorld::OnContactListenersChanged(GameObject& object) {
  // Colliders below may belong to a body on this object: a trigger hook on a
  // body's object hears all of them.
  _scratchColliders.clear();
  object.GetComponentsInChildren(_scratchColliders, true);
  for (Collider* c : _scratchColliders) {
    if (!c->_registered) continue;
    if (c->_object) Refilter(*c);
    else if (c->_body) Refilter(*c->_body);
  }
}

// --- bodies out of the solver ------------------------------------------------

bool PhysicsWorld::Dormant(const Rigidbody& b) const noexcept {
  // A kinematic body without solid colliders touches nothing; its triggers
  // have objects of their own. Only a joint to a dynamic body needs it there.
  if (!b._kinematic || !b._colliders.empty()) return false;
  const btRigidBody* body = b._body.get();
  for (const Joint* j : _joints) {
    if (!j->_constraint || (j->_builtA != body && j->_builtB != body)) continue;
    const btRigidBody* other = j->_builtA == body ? j->_builtB : j->_builtA;
    if (other && !other->isStaticOrKinematicObject()) return false;
  }
  return true;
}

void PhysicsWorld::PlaceBody(Rigidbody& b) {
  btRigidBody* body = b._body.get();
  if (!body) return;
  // The body's own settings may have taken it out already.
  if (b._inBulletWorld && body->getBroadphaseHandle()) _impl->world.removeRigidBody(body);
  b._inBulletWorld = false;
  if (Dormant(b)) {
    body->setUserIndex3(kLeftOutBody);
  } else {
    // Back from outside the solver: the velocity its motion gave it over the
    // last step, as a kinematic body in Bullet's world would have.
    if ((body->getUserIndex3() & kLeftOutBody) && _fixedDeltaTime > 0) body->saveKinematicState(_fixedDeltaTime);
    const int layer = b.GetGameObject().Layer();
    body->setUserIndex3(FlagsOf(b));
    _impl->world.addRigidBody(body, GroupOf(layer), MaskOf(layer));
    b._inBulletWorld = true;
  }
  // Its joints act while either side is dynamic, and a body joined to it may
  // have to come back for them (or may leave now).
  for (Joint* j : _joints) {
    if (!j->_constraint || (j->_builtA != body && j->_builtB != body)) continue;
    PlaceConstraint(*j);
    const btRigidBody* other = j->_builtA == body ? j->_builtB : j->_builtA;
    if (!other) continue;
    auto* partner = static_cast<Rigidbody*>(other->getUserPointer());
    if (partner->_inBulletWorld == Dormant(*partner)) PlaceBody(*partner);
  }
}

void PhysicsWorld::PlaceConstraint(Joint& j) {
  // Between two kinematic bodies a constraint does nothing but cost a solve.
  const bool acts = !j._builtA->isStaticOrKinematicObject() || (j._builtB && !j._builtB->isStaticOrKinematicObject());
  if (acts == j._inBulletWorld) return;
  if (acts)
    _impl->world.addConstraint(j._constraint.get(), true);
  else
    _impl->world.removeConstraint(j._constraint.get());
  j._inBulletWorld = acts;
}

void PhysicsWorld::NoteChanged(const Collider& c) noexcept { _checks.NoteLayerChanged(c.Layer()); }

void PhysicsWorld::NoteChanged(const Rigidbody& b) noexcept {
  for (const Collider* c : b._colliders) _checks.NoteLayerChanged(c->Layer());
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c._registered) return;
  c._registered = true;
  NoteChanged(c);
  c._worldIndex = static_cast<int>(_colliders.size());
  _colliders.push_back(&c);
  c._seenStamp = c.GetTransform().ChangeStamp();

  Vector3 p;
  Quaternion q;
  c.ShapePose(p, q);
  if (!IsFinite(p) || !IsFinite(q)) {
    if (!c._warnedPose) Log::Warning("{} on '{}': non-finite pose; left out of physics", "Collider", c.Name());
    c._warnedPose = true;
    return;
  }
  std::string error;
  Vector3 scale = glm::abs(c.GetTransform().LossyScale());
  c._shape = c.BuildShape(scale, error);
  if (!c._shape) {
    if (error.empty()) return;
    if (!c._warnedShape) Log::Warning("Collider on '{}': {}; left out of physics", c.Name(), error);
    c._warnedShape = true;
    return;
  }
  c._builtScale = scale;
  c._body = FindBody(c);
  bool concave = c._shape->isConcave();
  if (concave && c._body && !c._body->_kinematic) {
    if (!c._warnedShape) Log::Warning("Collider on '{}': a triangle mesh cannot move with a dynamic body; left out", c.Name());
    c._warnedShape = true;
    c._shape.reset();
    return;
  }
  // Triggers and meshes keep objects of their own, which follow their poses.
  if (c._body && !c._trigger && !concave) {
    c._body->Attach(c);
    return;
  }
  BuildOwnObject(c);
}

void PhysicsWorld::WakeTouching(const Collider& c) {
  Handle<Collider> self(const_cast<Collider*>(&c));
  for (const Pair& p : _previousPairs) {
    if (!(p.a == self) && !(p.b == self)) continue;
    Collider* other = (p.a == self ? p.b : p.a).Get();
    if (Rigidbody* b = other ? other->_body : nullptr) b->WakeUp();
  }
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (!c._registered) return;
  c._registered = false;
  NoteChanged(c);
  // Bodies resting on it must not hang in the air asleep.
  WakeTouching(c);
  if (c._worldIndex >= 0) {
    size_t i = static_cast<size_t>(c._worldIndex);
    _colliders[i] = _colliders.back();
    _colliders[i]->_worldIndex = static_cast<int>(i);
    _colliders.pop_back();
  }
  c._worldIndex = -1;
  if (c._object) {
    _impl->world.removeCollisionObject(c._object.get());
    c._object.reset();
  }
  if (c._body && c._childIndex >= 0) c._body->Detach(c);
  c._body = nullptr;
  c._childIndex = -1;
  c._shape.reset();
}

void PhysicsWorld::AddBody(Rigidbody& b) {
  if (b._body) return;
  b._compound = std::make_unique<btCompoundShape>(true, 0);
  btRigidBody::btRigidBodyConstructionInfo info(b._mass, nullptr, b._compound.get(), btVector3(0, 0, 0));
  b._body = std::make_unique<btRigidBody>(info);
  b._body->setUserPointer(&b);
  b._body->setUserIndex(kBodyObject);
  b._worldIndex = static_cast<int>(_bodies.size());
  _bodies.push_back(&b);
  _bodiesOrderDirty = true;
  b._centerOfMass = Vec3::Zero;
  b.RebuildShape();

  // Colliders below that now belong to this body move into it.
  std::vector<Collider*> below;
  b.GetGameObject().GetComponentsInChildren<Collider>(below);
  for (Collider* c : below)
    if (c->_registered && c->_body != &b && FindBody(*c) == &b) {
      RemoveCollider(*c);
      AddCollider(*c);
    }
  if (!b._kinematic) {
    b._body->setLinearVelocity(ToBt(b._velocity) * b._body->getLinearFactor());
    b._body->setAngularVelocity(ToBt(b._angularVelocity) * b._body->getAngularFactor());
  }
  _jointsDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  if (!b._body) return;
  InvalidateJointsOf(b);
  b._velocity = FromBt(b._body->getLinearVelocity());
  b._angularVelocity = FromBt(b._body->getAngularVelocity());

  // Kept lists (a body goes at every pooled bullet's return); a removal
  // reached from inside another one takes lists of its own.
  std::vector<Collider*> ownAttached, ownBelow;
  const bool nested = _removingBody;
  std::vector<Collider*>& attached = nested ? ownAttached : _removedColliders;
  std::vector<Collider*>& below = nested ? ownBelow : _collidersBelow;
  _removingBody = true;
  attached.assign(b._colliders.begin(), b._colliders.end());
  // Triggers and meshes of the body keep objects of their own; they sit below
  // it, so its own tree is searched rather than the whole world.
  below.clear();
  b.GetGameObject().GetComponentsInChildren<Collider>(below, true);
  for (Collider* c : below)
    if (c->_registered && c->_body == &b && c->_childIndex < 0) attached.push_back(c);
  for (Collider* c : b._colliders) c->_childIndex = -1;
  b._colliders.clear();
  if (b._inBulletWorld) _impl->world.removeRigidBody(b._body.get());
  b._inBulletWorld = false;
  if (b._worldIndex >= 0) {
    size_t i = static_cast<size_t>(b._worldIndex);
    _bodies[i] = _bodies.back();
    _bodies[i]->_worldIndex = static_cast<int>(i);
    _bodies.pop_back();
    _bodiesOrderDirty = true;
  }
  b._worldIndex = -1;
  b._body.reset();
  b._compound.reset();

  // Its colliders stay in the world on their own (or with an outer body).
  for (Collider* c : attached) {
    RemoveCollider(*c);
    if (!c->IsDestroying() && c->IsActiveAndEnabled() && c->GetGameObject().ActiveInHierarchy()) AddCollider(*c);
  }
  _removingBody = nested;
}

void PhysicsWorld::AddJoint(Joint& j) {
  if (j._worldIndex >= 0) return;
  j._worldIndex = static_cast<int>(_joints.size());
  _joints.push_back(&j);
  _jointsDirty = true;
}

void PhysicsWorld::RemoveJoint(Joint& j) {
  if (j._worldIndex < 0) return;
  DropConstraint(j);
  size_t i = static_cast<size_t>(j._worldIndex);
  _joints[i] = _joints.back();
  _joints[i]->_worldIndex = static_cast<int>(i);
  _joints.pop_back();
  j._worldIndex = -1;
}

void PhysicsWorld::DropConstraint(Joint& j) {
  if (j._inBulletWorld) _impl->world.removeConstraint(j._constraint.get());
  j._inBulletWorld = false;
  j._constraint.reset();
  j._builtA = j._builtB = nullptr;
  _jointsDirty = true;
}

void PhysicsWorld::InvalidateJointsOf(const Rigidbody& b) {
  const btRigidBody* body = b._body.get();
  if (!body) return;
  for (Joint* j : _joints)
    if (j->_builtA == body || j->_builtB == body) DropConstraint(*j);
}

void PhysicsWorld::BuildJoints() {
  if (!_jointsDirty) return;
  _jointsDirty = false;
  for (Joint* j : _joints) {
    if (j->_constraint) continue;
    Rigidbody* own = j->GetComponent<Rigidbody>();
    Rigidbody* other = j->ConnectedBody();
    // Waits for its bodies: a body that comes (AddBody) or a joint that
    // changes (DropConstraint) marks the joints again.
    if (!own || !own->_body || (other && !other->_body) || other == own) continue;
    const Transform& t = j->GetTransform();
    Vector3 anchor = t.TransformPoint(j->_anchor);
    Vector3 x = t.TransformDirection(j->_axis);
    Vector3 y = t.TransformDirection(j->SecondaryAxis());
    if (!IsFinite(anchor) || !IsFinite(x) || glm::dot(x, x) < 1e-12f) continue;
    x = glm::normalize(x);
    y = y - x * glm::dot(x, y);
    if (glm::dot(y, y) < 1e-8f) y = std::abs(x.y) < 0.9f ? glm::cross(Vec3::Up, x) : glm::cross(Vec3::Right, x);
    y = glm::normalize(y);
    Vector3 z = glm::cross(x, y);
    btTransform world(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z), ToBt(anchor));
    btRigidBody& a = *own->_body;
    btRigidBody& b = other ? *other->_body : btTypedConstraint::getFixedBody();
    btTransform inA = a.getWorldTransform().inverse() * world;
    btTransform inB = b.getWorldTransform().inverse() * world;
    if (!j->_autoConnectedAnchor) {
      Vector3 at = other ? other->GetTransform().TransformPoint(j->_connectedAnchor) : j->_connectedAnchor;
      inB.setOrigin(b.getWorldTransform().inverse() * ToBt(at));
    }
    Joint::Frames frames{&inA, &inB};
    j->_constraint = j->Build(a, b, frames);
    if (!j->_constraint) continue;
    j->_builtA = &a;
    j->_builtB = other ? &b : nullptr;
    PlaceConstraint(*j);
    // A kinematic body left out of the solver comes back for a dynamic partner.
    for (Rigidbody* body : {own, other})
      if (body && !body->_inBulletWorld && !Dormant(*body)) PlaceBody(*body);
  }
}

// --- stepping ----------------------------------------------------------------

bool PhysicsWorld::SyncCollider(Collider& c) {
  const Transform& t = c.GetTransform();
  uint64_t stamp = t.ChangeStamp();
  if (stamp == c._seenStamp) return false;
  c._seenStamp = stamp;
  Vector3 p;
  Quaternion q;
  c.ShapePose(p, q);
  if (!IsFinite(p) || !IsFinite(q)) {
    if (!c._warnedPose) Log::Warning("Collider on '{}': non-finite pose; kept its last pose", c.Name());
    c._warnedPose = true;
    return false;
  }
  Vector3 scale = glm::abs(t.LossyScale());
  if (!c._shape || glm::any(glm::greaterThan(glm::abs(scale - c._builtScale), Vector3(1e-5f)))) {
    // A new scale (or a pose that became valid) needs the shape built again.
    RemoveCollider(c);
    AddCollider(c);
    return true;
  }
  if (!c._object) return false;
  NoteChanged(c);
  btCollisionObject& o = *c._object;
  o.setWorldTransform(ToBt(p, q));
  if (!c._body) {
    // A collider without a body that moves is no longer static: it wakes what
    // it pushes, and sleeps again after a step without moving.
    if (o.isStaticObject())
      o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                          btCollisionObject::CF_KINEMATIC_OBJECT);
    o.forceActivationState(ACTIVE_TAG);
  }
  // Bullet boxes active objects itself as the step begins.
  if (!_syncingForStep || !o.isActive()) _impl->world.updateSingleAabb(&o);
  return false;
}

void PhysicsWorld::SyncBodies() {
  for (Rigidbody* b : _bodies) {
    // A body out of the solver keeps its pose of the last step where Bullet's
    // kinematic bodies keep theirs, for its velocity when it comes back.
    if (_syncingForStep && !b->_inBulletWorld) b->_body->setInterpolationWorldTransform(b->_body->getWorldTransform());
    uint64_t stamp = b->GetTransform().ChangeStamp();
    if (stamp != b->_seenStamp) {
      b->ReadPoseFromObject(!b->_kinematic);
      RebuildScaledColliders(*b);
    }
    // Colliders on child objects may move relative to their body.
    bool changed = false;
    for (Collider* c : b->_colliders) {
      if (&c->GetGameObject() == &b->GetGameObject()) continue;
      if (c->GetTransform().ChangeStamp() == c->_seenStamp) continue;
      c->_seenStamp = c->GetTransform().ChangeStamp();
      Vector3 p;
      Quaternion q;
      c->ShapePose(p, q);
      Quaternion inv = glm::inverse(b->GetTransform().Rotation());
      Vector3 local = inv * (p - b->GetTransform().Position()) - b->_centerOfMass;
      btTransform now(ToBt(inv * q), ToBt(local));
      const btTransform& was = b->_compound->getChildTransform(c->_childIndex);
      bool same = (now.getOrigin() - was.getOrigin()).length2() < 1e-10f &&
                  now.getRotation().angleShortestPath(was.getRotation()) < 1e-5f;
      if (!IsFinite(local) || same) continue;
      if (b->_directShape) {
        // The lone collider moved on its body: centre of mass and shape change.
        b->RebuildShape();
        changed = false;
        break;
      }
      b->_compound->updateChildTransform(c->_childIndex, now, false);
      changed = true;
    }
    if (changed) {
      NoteChanged(*b);
      b->_compound->recalculateLocalAabb();
      if (b->_inBulletWorld) _impl->world.updateSingleAabb(b->_body.get());
    }
  }
}

void PhysicsWorld::RebuildScaledColliders(Rigidbody& b) {
  bool scaled = false;
  for (const Collider* c : b._colliders)
    if (glm::any(glm::greaterThan(glm::abs(glm::abs(c->GetTransform().LossyScale()) - c->_builtScale), Vector3(1e-5f))))
      scaled = true;
  if (!scaled) return;
  std::vector<Collider*> list = b._colliders;
  for (Collider* c : list) {
    RemoveCollider(*c);
    AddCollider(*c);
  }
}

void PhysicsWorld::SyncTransforms() {
  RefilterMatrix();
  // Index loop: a rebuilt collider moves to the end of the list and the last
  // one takes its slot, which is then visited again.
  for (size_t i = 0; i < _colliders.size();) {
    Collider* c = _colliders[i];
    if (c->_childIndex < 0 && SyncCollider(*c)) continue;  // attached ones move with their body
    ++i;
  }
  SyncBodies();
  BuildJoints();
}

void PhysicsWorld::WriteBack() {
  if (_bodiesOrderDirty) {
    // Parents first, so a child body's pose is not moved by its parent's.
    for (Rigidbody* b : _bodies) {
      b->_depth = 0;
      for (const Transform* t = b->GetTransform().Parent(); t; t = t->Parent()) ++b->_depth;
    }
    // Stable by depth: a counting sort through kept buffers (stable_sort takes a new buffer each time).
    int deepest = 0;
    for (const Rigidbody* b : _bodies) deepest = std::max(deepest, b->_depth);
    _depthStarts.assign(static_cast<size_t>(deepest) + 2, 0);
    for (const Rigidbody* b : _bodies) ++_depthStarts[static_cast<size_t>(b->_depth) + 1];
    for (size_t d = 1; d < _depthStarts.size(); ++d) _depthStarts[d] += _depthStarts[d - 1];
    _bodiesByDepth.resize(_bodies.size());
    for (Rigidbody* b : _bodies) _bodiesByDepth[_depthStarts[static_cast<size_t>(b->_depth)]++] = b;
    _bodies.swap(_bodiesByDepth);
    for (size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->_worldIndex = static_cast<int>(i);
    _bodiesOrderDirty = false;
  }
  for (Rigidbody* b : _bodies)
    if (!b->_kinematic && b->_body->isActive()) b->WritePoseToObject();
}

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
  if (!(fixedDeltaTime > 0) || _stepping) return;
  _fixedDeltaTime = fixedDeltaTime;
  _syncingForStep = true;
  SyncTransforms();
  _syncingForStep = false;
  for (Rigidbody* b : _bodies) {
    b->_stepVelocity = FromBt(b->_body->getLinearVelocity());
    b->_stepAngularVelocity = FromBt(b->_body->getAngularVelocity());
    b->ApplyDrag(fixedDeltaTime);
  }
  // Bodies the step may move: those awake before it or after it.
  for (Rigidbody* b : _bodies)
    if (!b->_kinematic && b->_body->isActive()) NoteChanged(*b);
  _stepping = true;
  _impl->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
  _stepping = false;
  for (Rigidbody* b : _bodies)
    if (!b->_kinematic && b->_body->isActive()) NoteChanged(*b);
  for (Collider* c : _colliders) {
    btCollisionObject* o = c->_object.get();
    if (!o) continue;
    const bool still = o->getUpdateRevisionInternal() == o->getUserIndex2();
    if (still && !c->_body && o->isKinematicObject() && o->isActive()) o->forceActivationState(ISLAND_SLEEPING);
    o->setUserIndex2(o->getUpdateRevisionInternal());
  }
  WriteBack();
  GatherContacts();
  DispatchContacts();
}

}  // namespace Platform
