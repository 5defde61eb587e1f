// Contact and trigger reports of the physics world.
#include <algorithm>
#include <bit>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/TriggerOverlap.h"

namespace Platform {

// Velocity of the body at a world point: linear part plus angular velocity crossed with the offset
// from the centre of mass. With angular velocity (0, 2, 0) and offset (1, 0, 0) the spin adds (0,
// 0, -2). A missing collider or one without a body counts as standing still.
Vector3 PhysicsWorld::VelocityAt(const Collider* c, const Vector3& point) {
  const Rigidbody* b = c ? c->AttachedRigidbody() : nullptr;
  if (!b) return Vec3::Zero;
  return b->_stepVelocity + glm::cross(b->_stepAngularVelocity, point - b->WorldCenterOfMass());
}

// Flattens Bullet's manifolds and the separate trigger overlaps into _points, sorts them by pair,
// then folds each run into one Pair that refers to a contiguous range of _records.
// DispatchContacts relies on _pairs being sorted by key with one entry per key.
void PhysicsWorld::GatherContacts() {
  _points.clear();
  _records.clear();
  _pairs.clear();
  btCollisionDispatcher& d = _impl->dispatcher;
  uint32_t sequence = 0;
  for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    bool asleep = !o0->isActive() && !o1->isActive();
    for (int j = 0, np = m->getNumContacts(); j < np; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      // The solver already pushes on points slightly apart: those count too.
      if (p.getDistance() > kContactSlop && p.getAppliedImpulse() <= 0) continue;
      Collider* a = ColliderOf(o0, p.m_index0);
      Collider* b = ColliderOf(o1, p.m_index1);
      if (!a || !b || a == b) continue;
      // Bullet's normal points from body 1 towards body 0.
      Vector3 normal = FromBt(p.m_normalWorldOnB);
      Vector3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
      Vector3 impulse = normal * p.getAppliedImpulse();
      // The lower slot is made side a, whichever order Bullet used, so a pair has the same key in
      // every step. Normal and impulse flip with the swap, so they still describe the push on a.
      if (a->SlotIndex() > b->SlotIndex()) {
        std::swap(a, b);
        normal = -normal;
        impulse = -impulse;
      }
      // Slots 3 and 7 give (3 << 32) | 7, so sorting by key orders by the lower slot first, then
      // the higher.
      uint64_t key = (uint64_t{a->SlotIndex()} << 32) | b->SlotIndex();
      _points.push_back(PointEntry{key, sequence++, a, b, ContactRecord{point, normal, p.getDistance()}, impulse, asleep});
    }
  }
  // Trigger pairs answered without a manifold: one point each, which no hook reads.
  for (const TriggerOverlap* t : _impl->overlaps) {
    if (!t->touching) continue;
    bool asleep = !t->a->isActive() && !t->b->isActive();
    // Each set bit is one touching pair of parts; `bits & (bits - 1)` clears the lowest. With
    // partsB = 3, bit 7 means part 2 of a and part 1 of b.
    for (uint64_t bits = t->touching; bits; bits &= bits - 1) {
      const int bit = std::countr_zero(bits);
      Collider* a = ColliderOf(t->a, bit / t->partsB);
      Collider* b = ColliderOf(t->b, bit % t->partsB);
      if (!a || !b || a == b) continue;
      if (a->SlotIndex() > b->SlotIndex()) std::swap(a, b);
      uint64_t key = (uint64_t{a->SlotIndex()} << 32) | b->SlotIndex();
      _points.push_back(PointEntry{key, sequence++, a, b, ContactRecord{}, Vec3::Zero, asleep});
    }
  }
  // std::sort is not stable, so the sequence number keeps the points of a pair in the order they
  // were gathered.
  std::sort(_points.begin(), _points.end(), [](const PointEntry& x, const PointEntry& y) {
    return x.key != y.key ? x.key < y.key : x.sequence < y.sequence;
  });
  for (size_t i = 0; i < _points.size();) {
    const PointEntry& first = _points[i];
    // Starts as asleep with no points; the loop below counts the points, sums their impulses and
    // keeps the pair asleep only while each point is.
    Pair pair{first.key, first.a, first.b, first.a->IsTrigger() || first.b->IsTrigger(), true,
              static_cast<uint32_t>(_records.size()), 0, Vec3::Zero};
    for (; i < _points.size() && _points[i].key == first.key; ++i) {
      _records.push_back(_points[i].record);
      pair.impulseOnA += _points[i].impulseOnA;
      pair.asleep = pair.asleep && _points[i].asleep;
      ++pair.count;
    }
    _pairs.push_back(pair);
  }
}

// Compares this step's pairs with the previous step's to find exits, enters and stays, and queues
// them all before the first hook runs. Exits are queued first, so they are delivered before the
// enters of the same step.
void PhysicsWorld::DispatchContacts() {
  _events.clear();
  // Both lists are sorted by key: walk them together.
  size_t i = 0, j = 0;
  // The key alone is not enough: a slot can pass to a new collider, and then the old pair must
  // exit and the new one enter.
  auto same = [](const Pair& x, const Pair& y) { return x.key == y.key && x.a == y.a && x.b == y.b; };
  for (size_t k = 0; k < _previousPairs.size(); ++k) {
    const Pair& was = _previousPairs[k];
    while (j < _pairs.size() && _pairs[j].key < was.key) ++j;
    if (j < _pairs.size() && same(_pairs[j], was)) continue;
    // For an exit the index refers to _previousPairs, for the other kinds to _pairs; the delivery
    // loop picks the list by kind.
    _events.push_back(Event{EventKind::Exit, static_cast<uint32_t>(k)});
  }
  for (size_t k = 0; k < _pairs.size(); ++k) {
    const Pair& now = _pairs[k];
    while (i < _previousPairs.size() && _previousPairs[i].key < now.key) ++i;
    bool existed = false;
    for (size_t m = i; m < _previousPairs.size() && _previousPairs[m].key == now.key; ++m)
      if (same(_previousPairs[m], now)) existed = true;
    if (!existed)
      _events.push_back(Event{EventKind::Enter, static_cast<uint32_t>(k)});
    else if (!now.asleep)
      _events.push_back(Event{EventKind::Stay, static_cast<uint32_t>(k)});
  }
  // Hooks may add or remove colliders and bodies; nothing of Bullet is walked
  // from here on and every object is reached through a handle.
  for (const Event& e : _events) {
    const Pair& p = e.kind == EventKind::Exit ? _previousPairs[e.pair] : _pairs[e.pair];
    Deliver(p, e.kind, true);
    Deliver(p, e.kind, false);
  }
  // Must come after delivery, which still reads both lists. The swap also keeps both buffers'
  // capacity for the next step.
  std::swap(_previousPairs, _pairs);
}

// Reports one pair to one side: to the components on the collider's object and on its body's
// object. DispatchContacts calls it once per side.
void PhysicsWorld::Deliver(const Pair& p, EventKind kind, bool sideA) {
  Collider* self = (sideA ? p.a : p.b).Get();
  Collider* other = (sideA ? p.b : p.a).Get();
  if (!self || self->IsDestroying()) return;
  // A collider being destroyed still gets reported in exits, so the surviving side can react to
  // losing it.
  if (other && other->IsDestroying() && kind != EventKind::Exit) return;

  // Hooks may add or remove components, so the list is copied into handles first instead of being
  // walked live.
  _receivers.clear();
  for (auto& c : self->GetGameObject().Components()) _receivers.emplace_back(c.get());
  // Skipped when body and collider share an object, or its components would be called twice.
  if (Rigidbody* body = self->AttachedRigidbody(); body && &body->GetGameObject() != &self->GetGameObject())
    for (auto& c : body->GetGameObject().Components()) _receivers.emplace_back(c.get());

  if (p.trigger) {
    if (!other) return;  // a trigger exit needs the other collider
    for (size_t i = 0; i < _receivers.size(); ++i) {
      Component* c = _receivers[i].GetAlive();
      // Resolved again for each receiver, since the hook before may have destroyed the other
      // collider.
      Collider* o = (sideA ? p.b : p.a).Get();
      if (!c || !o) continue;
      switch (kind) {
        case EventKind::Enter: c->OnTriggerEnter(*o); break;
        case EventKind::Stay: c->OnTriggerStay(*o); break;
        case EventKind::Exit: c->OnTriggerExit(*o); break;
      }
    }
    return;
  }

  Collision collision;
  collision.thisCollider = self;
  collision.collider = other;
  collision.rigidbody = other ? other->AttachedRigidbody() : nullptr;
  collision.gameObject = other ? &other->GetGameObject() : nullptr;
  // An exit carries no contact data: its pair comes from the previous step, and its range would
  // point into records that have since been rebuilt.
  if (kind != EventKind::Exit) {
    collision.records = std::span<const ContactRecord>(_records.data() + p.first, p.count);
    // Records and impulse are stored as seen from side a; side b gets the flag and a negated
    // impulse.
    collision.flipped = !sideA;
    collision.impulse = sideA ? p.impulseOnA : -p.impulseOnA;
    Vector3 at = p.count > 0 ? _records[p.first].point : self->GetTransform().Position();
    // Other minus self: if self falls at (0, -5, 0) onto something at rest, this is (0, 5, 0).
    collision.relativeVelocity = VelocityAt(other, at) - VelocityAt(self, at);
  }
  for (size_t i = 0; i < _receivers.size(); ++i) {
    Component* c = _receivers[i].GetAlive();
    if (!c) continue;
    // A hook before this one may have destroyed either side.
    if (!(sideA ? p.a : p.b).Get()) return;
    if (collision.collider && !(sideA ? p.b : p.a).Get()) collision.collider = nullptr, collision.rigidbody = nullptr,
                                                           collision.gameObject = nullptr;
    switch (kind) {
      case EventKind::Enter: c->OnCollisionEnter(collision); break;
      case EventKind::Stay: c->OnCollisionStay(collision); break;
      case EventKind::Exit: c->OnCollisionExit(collision); break;
    }
  }
}

}  // namespace Platform
