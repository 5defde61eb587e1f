// Ray, shape-cast and overlap queries of the physics world.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/ShapeOverlap.h"

namespace Platform {

namespace {
// Query shapes thinner than Bullet's default margin need a thinner one.
inline constexpr float kQueryMargin = 0.04f;  // metres

// Cheap test made before the narrow phase. An object that belongs to one collider can be judged
// here; a body that may carry several must pass, and the collectors then check the collider of
// each hit. Objects of any other kind are refused.
bool PreAccept(const PhysicsWorld& world, const PhysicsWorld::Filter& filter, const btBroadphaseProxy* proxy) {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // An own object's group is its collider's layer bit.
  if (o->getUserIndex() == kOwnColliderObject)
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & filter.mask) &&
           world.Accepts(static_cast<const Collider*>(o->getUserPointer()), filter);
  return o->getUserIndex() == kBodyObject;  // its children are checked one by one
}

// Nearest first; equal distances fall back to the slot index, so the order does not depend on how
// Bullet walked the objects.
bool HitBefore(const RaycastHit& x, const RaycastHit& y) {
  if (x.distance != y.distance) return x.distance < y.distance;
  const Collider* a = x.collider.Get();
  const Collider* b = y.collider.Get();
  return (a ? a->SlotIndex() : 0) < (b ? b->SlotIndex() : 0);
}

// Turns Bullet's ray results into RaycastHit. In single mode it keeps the nearest in `best` and
// shortens the ray with each hit; in collect-all mode it appends to `out` and leaves the ray at
// full length, so results arrive unsorted.
struct RayCollector final : btCollisionWorld::RayResultCallback {
  RayCollector(const PhysicsWorld& w, const PhysicsWorld::Filter& f, bool collectAll, std::vector<RaycastHit>& o,
               const btVector3& a, const btVector3& b, float len)
      : world(w), filter(f), all(collectAll), out(o), from(a), to(b), length(len) {
    // Bullet's default ray against a convex shape misses a surface a
    // centimetre ahead of the origin; the GJK cast does not.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override { return PreAccept(world, filter, proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound body Bullet passes the child's index in this field, which ColliderOf uses to
    // find the collider. -1 means no part was named.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
    // Returning the unchanged fraction keeps a refused collider from shortening the ray, so what
    // lies behind it can still be hit.
    if (!world.Accepts(c, filter)) return m_closestHitFraction;
    // A ray that starts inside a collider does not hit it.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    hit.point = FromBt(from.lerp(to, r.m_hitFraction));
    hit.normal = n.length2() > 0 ? FromBt(n.normalized()) : Vec3::Zero;
    // The fraction runs from 0 to 1 along the ray: 0.2 of a 50 metre ray is 10 metres.
    hit.distance = r.m_hitFraction * length;
    hit.collider = c;
    // The base class's hasHit() tests this pointer, and Raycast relies on it. It must be set after
    // the refusals above, or a refused collider would count as a hit.
    m_collisionObject = r.m_collisionObject;
    if (all) {
      out.push_back(hit);
      return m_closestHitFraction;  // stays 1: every hit is reported
    }
    m_closestHitFraction = r.m_hitFraction;
    best = hit;
    return r.m_hitFraction;
  }

  const PhysicsWorld& world;
  PhysicsWorld::Filter filter;
  bool all;
  std::vector<RaycastHit>& out;
  btVector3 from, to;
  float length;
  RaycastHit best;
};

// The shape-cast counterpart of RayCollector, with the same two modes. The differences are that it
// turns normals against the cast direction and keeps its own `found` flag.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
  SweepCollector(const PhysicsWorld& w, const PhysicsWorld::Filter& f, bool collectAll, std::vector<RaycastHit>& o,
                 const Vector3& d, float len)
      : world(w), filter(f), all(collectAll), out(o), direction(d), length(len) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return PreAccept(world, filter, proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, child);
    if (!world.Accepts(c, filter)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    // Taken as a world-space point without conversion, despite the field's name; the normal has a
    // flag for its space, the point has none.
    hit.point = FromBt(r.m_hitPointLocal);
    hit.normal = n.length2() > 0 ? FromBt(n.normalized()) : Vec3::Zero;
    if (glm::dot(hit.normal, direction) > 0) hit.normal = -hit.normal;  // always facing the cast
    hit.distance = r.m_hitFraction * length;
    hit.collider = c;
    if (all) {
      out.push_back(hit);
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    best = hit;
    // The base class's hasHit() asks for a fraction below 1, so it would overlook a hit at the
    // very end of the sweep.
    found = true;
    return r.m_hitFraction;
  }

  const PhysicsWorld& world;
  PhysicsWorld::Filter filter;
  bool all;
  std::vector<RaycastHit>& out;
  Vector3 direction;
  float length;
  RaycastHit best;
  bool found = false;
};

// The collider of a contact pair that is not the query's own shape.
Collider* OtherSide(const btCollisionObject* query, const btCollisionObjectWrapper* w0, int index0,
                    const btCollisionObjectWrapper* w1, int index1) {
  if (w1->getCollisionObject() == query) return PhysicsWorld::ColliderOf(w0->getCollisionObject(), index0);
  return PhysicsWorld::ColliderOf(w1->getCollisionObject(), index1);
}

// Gathers accepted colliders for Overlap. The check against the last entry removes repeats that
// arrive in a row; others may remain, and Overlap removes them after sorting.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const PhysicsWorld& w, const PhysicsWorld::Filter& f, const btCollisionObject* q,
                   std::vector<std::pair<float, Collider*>>& o)
      : world(w), filter(f), query(q), out(o) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return PreAccept(world, filter, proxy); }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    Collider* c = OtherSide(query, w0, index0, w1, index1);
    // A collider touching at several points comes back once per point.
    if (!world.Accepts(c, filter) || (!out.empty() && out.back().second == c)) return 0;
    // The distance is a placeholder; Overlap fills it in once the duplicates are gone.
    out.emplace_back(0.0f, c);
    return 0;
  }

  const PhysicsWorld& world;
  PhysicsWorld::Filter filter;
  const btCollisionObject* query;
  std::vector<std::pair<float, Collider*>>& out;
};

// Stops at the first accepted collider: a yes/no check needs no more.
struct FirstCollector final : btCollisionWorld::ContactResultCallback {
  FirstCollector(const PhysicsWorld& w, const PhysicsWorld::Filter& f, const btCollisionObject* q)
      : world(w), filter(f), query(q) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return !found && PreAccept(world, filter, proxy); }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Further contact points of the same test must not replace the first collider found.
    if (found) return 0;
    Collider* c = OtherSide(query, w0, index0, w1, index1);
    if (world.Accepts(c, filter)) found = c;
    return 0;
  }

  const PhysicsWorld& world;
  PhysicsWorld::Filter filter;
  const btCollisionObject* query;
  Collider* found = nullptr;
};

// A yes/no check over the broadphase's candidates: GJK distance on convex
// parts, Bullet's own pair test on triangle meshes. Stops at the first
// accepted collider that the shape touches.
struct FirstTouch final : btBroadphaseAabbCallback {
  // The query object must already carry its shape, and that shape must be convex: the cast here is
  // unchecked and the reference is kept.
  FirstTouch(const PhysicsWorld& w, const PhysicsWorld::Filter& f, btCollisionWorld& bw, btCollisionObject& q)
      : world(w), filter(f), bulletWorld(bw), query(q), shape(*static_cast<const btConvexShape*>(q.getCollisionShape())) {}

  bool process(const btBroadphaseProxy* proxy) override {
    // The return value is true on every path, so ending early rests on this check: once something
    // is found, the remaining candidates are passed over at little cost.
    if (found || !PreAccept(world, filter, proxy)) return true;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    const ConvexParts parts(*o);
    // No convex parts means the object cannot go through the convex distance test, so Bullet's
    // pair test decides.
    if (parts.Count() == 0) {
      FirstCollector mesh(world, filter, &query);
      bulletWorld.contactPairTest(&query, o, mesh);
      found = mesh.found;
      return true;
    }
    const btTransform& pose = query.getWorldTransform();
    // The part index doubles as the child index for ColliderOf, so each part of a body is filtered
    // by its own collider's layer and trigger state.
    for (int i = 0; i < parts.Count() && !found; ++i) {
      Collider* c = PhysicsWorld::ColliderOf(o, i);
      if (!world.Accepts(c, filter)) continue;
      const btTransform part = parts.Pose(i);
      // The broadphase compared whole objects; a compound's parts need their own boxes.
      if (parts.IsCompound() && !BoxesMeet(shape, pose, parts.Shape(i), part, 0)) continue;
      if (ConvexWithin(shape, pose, parts.Shape(i), part, 0)) found = c;
    }
    return true;
  }

  const PhysicsWorld& world;
  PhysicsWorld::Filter filter;
  btCollisionWorld& bulletWorld;
  btCollisionObject& query;
  const btConvexShape& shape;
  Collider* found = nullptr;
};

// The margin is at most a quarter of the smallest half extent: (1, 0.1, 1) gives 0.025, while (1,
// 1, 1) stays at 0.04. Bullet keeps the box's outer size when its margin changes. Sizes must have
// passed ValidBox.
btBoxShape MakeBox(const Vector3& halfExtents) {
  btBoxShape box(ToBt(halfExtents));
  box.setMargin(std::min(kQueryMargin, std::min({halfExtents.x, halfExtents.y, halfExtents.z}) * 0.25f));
  return box;
}

// Zero, negative, infinite and NaN sizes are refused, so a flat box finds nothing instead of
// reaching Bullet.
bool ValidBox(const Vector3& halfExtents) {
  return IsFinite(halfExtents) && halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0;
}
}  // namespace

// The final word on whether a query may see a collider: it must exist, be in the world, not be on
// its way out, have its layer in the mask and satisfy the trigger rule. It takes null, so results
// of ColliderOf and expired handles can be passed straight in.
bool PhysicsWorld::Accepts(const Collider* c, const Filter& filter) const noexcept {
  if (!c || !c->InWorld() || c->IsDestroying()) return false;
  int layer = c->Layer();
  // The range check comes first because the shift below it is undefined outside 0..31.
  if (layer < 0 || layer > 31 || !((filter.mask >> layer) & 1u)) return false;
  if (c->IsTrigger()) {
    bool hit = filter.triggers == QueryTriggerInteraction::Collide ||
               (filter.triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
    if (!hit) return false;
  }
  return true;
}

// Replaces UseGlobal by the world's current setting, so one query uses one rule throughout.
// CheckBox also needs this for its cache key: an answer stored under one setting must not be found
// under the other.
void PhysicsWorld::ResolveFilter(Filter& f) const noexcept {
  if (f.triggers == QueryTriggerInteraction::UseGlobal)
    f.triggers = _queriesHitTriggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
}

// Refuses input that cannot form a query and cuts maxDistance in place, so an infinite distance
// becomes kMaxQueryDistance. Callers must compute the end point after this call, or it would lie
// at infinity. The squared-length limit of 1e-12 refuses directions shorter than about 1e-6, which
// cannot be normalized reliably.
bool PhysicsWorld::ValidateQuery(const Vector3& origin, const Vector3& direction, float& maxDistance) const {
  if (!IsFinite(origin) || !IsFinite(direction) || glm::dot(direction, direction) < 1e-12f) return false;
  if (std::isnan(maxDistance) || maxDistance < 0) return false;
  maxDistance = std::min(maxDistance, Physics::kMaxQueryDistance);
  return true;
}

// Sorts before cutting to the buffer's size, so the nearest hits survive: 5 hits and room for 3
// give the 3 nearest. Works on whatever the query before it left in _hitScratch.
void PhysicsWorld::SortAndCopy(std::span<RaycastHit> results, int& count) {
  std::sort(_hitScratch.begin(), _hitScratch.end(), HitBefore);
  size_t n = std::min(results.size(), _hitScratch.size());
  std::copy_n(_hitScratch.begin(), n, results.begin());
  count = static_cast<int>(n);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const Filter& filter,
                           RaycastHit* hit) {
  Filter f = filter;
  ResolveFilter(f);
  if (!ValidateQuery(origin, direction, maxDistance) || f.mask == 0) return false;
  Vector3 dir = glm::normalize(direction);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  // The scratch vector is passed because the collector needs a reference; in single mode nothing
  // is written to it.
  RayCollector cb(*this, f, false, _hitScratch, from, to, maxDistance);
  _impl->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  // Written on a hit only, so the caller's value survives a miss.
  if (hit) *hit = cb.best;
  return true;
}

int PhysicsWorld::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                                  float maxDistance, const Filter& filter) {
  Filter f = filter;
  ResolveFilter(f);
  // Scratch is a member reused between queries to save allocations, so leftovers of the last query
  // must go before new hits are added.
  _hitScratch.clear();
  if (results.empty() || !ValidateQuery(origin, direction, maxDistance) || f.mask == 0) return 0;
  Vector3 dir = glm::normalize(direction);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  RayCollector cb(*this, f, true, _hitScratch, from, to, maxDistance);
  _impl->world.rayTest(from, to, cb);
  int count = 0;
  SortAndCopy(results, count);
  return count;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 const Filter& filter) {
  Filter f = filter;
  ResolveFilter(f);
  _hitScratch.clear();
  if (!ValidateQuery(origin, direction, maxDistance) || f.mask == 0) return {};
  Vector3 dir = glm::normalize(direction);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  RayCollector cb(*this, f, true, _hitScratch, from, to, maxDistance);
  _impl->world.rayTest(from, to, cb);
  std::sort(_hitScratch.begin(), _hitScratch.end(), HitBefore);
  // Returns a copy, so the scratch buffer keeps its capacity and the caller's list is unaffected
  // by later queries.
  return _hitScratch;
}

// Shared by the sphere and box casts. Hits are left in _hitScratch, unsorted in collect-all mode,
// and the count is returned. Scratch is cleared before validation, so a refused sweep leaves it
// empty; the NonAlloc forms depend on that, since they ignore the return value.
int PhysicsWorld::Sweep(const btConvexShape& shape, const Vector3& origin, const Quaternion& rotation,
                        const Vector3& direction, float maxDistance, const Filter& filter, bool all) {
  _hitScratch.clear();
  Filter f = filter;
  ResolveFilter(f);
  if (!ValidateQuery(origin, direction, maxDistance) || !IsFinite(rotation) || f.mask == 0) return 0;
  Quaternion rot = glm::normalize(rotation);
  Vector3 dir = glm::normalize(direction);
  // Bullet needs a sweep of some length; a zero-length one finds nothing.
  if (maxDistance <= 0) return 0;
  // Both ends use the same rotation: the shape slides along without turning. Since `dir` has unit
  // length, fraction times maxDistance is the travelled distance.
  btTransform from = ToBt(origin, rot), to = ToBt(origin + dir * maxDistance, rot);
  SweepCollector cb(*this, f, all, _hitScratch, dir, maxDistance);
  _impl->world.convexSweepTest(&shape, from, to, cb, 0);
  if (!all) {
    if (!cb.found) return 0;
    // Puts the single hit where the casts look for it, at index 0.
    _hitScratch.push_back(cb.best);
  }
  return static_cast<int>(_hitScratch.size());
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              const Filter& filter, RaycastHit* hit) {
  // Written as a negated comparison so that NaN is refused too; `radius <= 0` would let it
  // through.
  if (!(radius > 0) || !std::isfinite(radius)) return false;
  btSphereShape sphere(radius);
  if (Sweep(sphere, origin, QuatIdentity, direction, maxDistance, filter, false) == 0) return false;
  if (hit) *hit = _hitScratch[0];
  return true;
}

int PhysicsWorld::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                     std::span<RaycastHit> results, float maxDistance, const Filter& filter) {
  if (!(radius > 0) || !std::isfinite(radius) || results.empty()) return 0;
  btSphereShape sphere(radius);
  Sweep(sphere, origin, QuatIdentity, direction, maxDistance, filter, true);
  int count = 0;
  // Finds an empty scratch and yields 0 when the sweep was refused or hit nothing.
  SortAndCopy(results, count);
  return count;
}

bool PhysicsWorld::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                           const Quaternion& orientation, float maxDistance, const Filter& filter, RaycastHit* hit) {
  if (!ValidBox(halfExtents)) return false;
  btBoxShape box = MakeBox(halfExtents);
  if (Sweep(box, center, orientation, direction, maxDistance, filter, false) == 0) return false;
  if (hit) *hit = _hitScratch[0];
  return true;
}

int PhysicsWorld::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                  std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                                  const Filter& filter) {
  if (!ValidBox(halfExtents) || results.empty()) return 0;
  btBoxShape box = MakeBox(halfExtents);
  Sweep(box, center, orientation, direction, maxDistance, filter, true);
  int count = 0;
  SortAndCopy(results, count);
  return count;
}

// Leaves the overlapping colliders in _overlapScratch, each one once, sorted by the distance of
// its bounds centre from `position`, and returns their number. Callers copy out as many as they
// have room for, so the nearest are kept.
int PhysicsWorld::Overlap(btCollisionShape& shape, const Vector3& position, const Quaternion& rotation,
                          const Filter& filter) {
  _overlapScratch.clear();
  Filter f = filter;
  ResolveFilter(f);
  if (!IsFinite(position) || !IsFinite(rotation) || f.mask == 0) return 0;
  // One query object is shared by the overlap and check queries, so they must not run inside one
  // another.
  btCollisionObject& q = _impl->queryObject;
  q.setCollisionShape(&shape);
  q.setWorldTransform(ToBt(position, glm::normalize(rotation)));
  OverlapCollector cb(*this, f, &q, _overlapScratch);
  _impl->world.contactTest(&q, cb);
  // The shape lives on the caller's stack, so the shared object must not keep a pointer to it.
  q.setCollisionShape(nullptr);
  // Sorting by address serves just to bring repeats together for std::unique; the order that
  // callers see comes from the second sort.
  std::sort(_overlapScratch.begin(), _overlapScratch.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
  _overlapScratch.erase(std::unique(_overlapScratch.begin(), _overlapScratch.end(),
                                    [](const auto& x, const auto& y) { return x.second == y.second; }),
                        _overlapScratch.end());
  for (auto& [distance, c] : _overlapScratch) distance = glm::distance(c->GetBounds().center, position);
  std::sort(_overlapScratch.begin(), _overlapScratch.end(), [](const auto& x, const auto& y) {
    // Equal distances are ordered by slot, not address, as addresses can differ from run to run.
    return x.first != y.first ? x.first < y.first : x.second->SlotIndex() < y.second->SlotIndex();
  });
  return static_cast<int>(_overlapScratch.size());
}

int PhysicsWorld::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                        const Filter& filter) {
  if (!(radius > 0) || !std::isfinite(radius) || results.empty()) return 0;
  btSphereShape sphere(radius);
  int n = std::min(Overlap(sphere, position, QuatIdentity, filter), static_cast<int>(results.size()));
  for (int i = 0; i < n; ++i) results[static_cast<size_t>(i)] = _overlapScratch[static_cast<size_t>(i)].second;
  return n;
}

int PhysicsWorld::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                     const Quaternion& orientation, const Filter& filter) {
  if (!ValidBox(halfExtents) || results.empty()) return 0;
  btBoxShape box = MakeBox(halfExtents);
  int n = std::min(Overlap(box, center, orientation, filter), static_cast<int>(results.size()));
  for (int i = 0; i < n; ++i) results[static_cast<size_t>(i)] = _overlapScratch[static_cast<size_t>(i)].second;
  return n;
}

// Returns some collider that the shape touches, not the nearest one, or null. CheckBox and
// CheckSphere pass a filter whose trigger rule is already resolved. Recent answers are tried
// first, then the broadphase's candidates.
Collider* PhysicsWorld::FirstOverlap(btConvexShape& shape, const Vector3& position, const Quaternion& rotation,
                                     const Filter& filter) {
  if (!IsFinite(position) || !IsFinite(rotation) || filter.mask == 0) return nullptr;
  btCollisionObject& q = _impl->queryObject;
  q.setCollisionShape(&shape);
  q.setWorldTransform(ToBt(position, glm::normalize(rotation)));
  btVector3 lo, hi;
  shape.getAabb(q.getWorldTransform(), lo, hi);
  // Characters walking on a floor ask about that floor step after step: the
  // colliders that answered last are asked first, before the broadphase.
  for (const Handle<Collider>& recent : _recentWitnesses)
    if (Collider* c = recent.Get(); c && Accepts(c, filter) && Touches(shape, q.getWorldTransform(), lo, hi, *c)) {
      q.setCollisionShape(nullptr);
      return c;
    }
  FirstTouch touch(*this, filter, _impl->world, q);
  _impl->broadphase.aabbTest(lo, hi, touch);
  q.setCollisionShape(nullptr);
  if (touch.found) {
    // Shifts the list back by one, dropping the oldest entry, to put the new answer in front. An
    // answer that came from the list itself returns earlier and leaves the order alone.
    std::move_backward(_recentWitnesses.begin(), _recentWitnesses.end() - 1, _recentWitnesses.end());
    _recentWitnesses.front() = touch.found;
  }
  return touch.found;
}

// Tests one known collider without walking the broadphase. False can also mean "cannot tell here",
// as for triangle meshes, so the caller must go on to the full search instead of taking it as a
// final no.
bool PhysicsWorld::Touches(const btConvexShape& shape, const btTransform& pose, const btVector3& lo,
                           const btVector3& hi, const Collider& c) const {
  const btCollisionShape* part = c._shape.get();
  if (!part || !part->isConvex()) return false;
  // Its object's box in the broadphase first: most recent answers are far away.
  const btCollisionObject* object = c._object ? c._object.get() : (c._body ? c._body->_body.get() : nullptr);
  const btBroadphaseProxy* proxy = object ? object->getBroadphaseHandle() : nullptr;
  if (!proxy || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) return false;
  btTransform partPose;
  if (c._object) {
    partPose = c._object->getWorldTransform();
  } else if (c._childIndex >= 0) {
    const btRigidBody& body = *c._body->_body;
    const btCollisionShape* bodyShape = body.getCollisionShape();
    // In a compound the child's transform is relative to the body, so it is applied after the
    // body's. A body whose shape is not a compound has the part at its own pose.
    partPose = bodyShape->isCompound()
                   ? body.getWorldTransform() * static_cast<const btCompoundShape*>(bodyShape)->getChildTransform(c._childIndex)
                   : body.getWorldTransform();
  } else {
    return false;
  }
  return ConvexWithin(shape, pose, *static_cast<const btConvexShape*>(part), partPose, 0);
}

// Answers from the cache when the same box was asked about with the same filter, else searches and
// stores the result, including a negative one.
bool PhysicsWorld::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                            const Filter& filter) {
  if (!ValidBox(halfExtents)) return false;
  Filter f = filter;
  ResolveFilter(f);
  const CheckCache::Key key{center, halfExtents, orientation, f.mask, static_cast<uint8_t>(f.triggers)};
  bool answer = false;
  Collider* witness = nullptr;
  // A stored "yes" holds only while the collider behind it is still acceptable; once it is
  // destroyed or leaves the mask, the search runs again. A stored "no" has no collider to check
  // and is returned as found.
  if (_checks.Find(key, answer, witness) && (!answer || Accepts(witness, f))) return answer;
  btBoxShape box = MakeBox(halfExtents);
  witness = FirstOverlap(box, center, orientation, f);
  _checks.Store(key, witness != nullptr, witness);
  return witness != nullptr;
}

// Unlike CheckBox it keeps no cached answers; repeated calls gain from the recent colliders that
// FirstOverlap tries first.
bool PhysicsWorld::CheckSphere(const Vector3& position, float radius, const Filter& filter) {
  if (!(radius > 0) || !std::isfinite(radius)) return false;
  Filter f = filter;
  ResolveFilter(f);
  btSphereShape sphere(radius);
  return FirstOverlap(sphere, position, QuatIdentity, f) != nullptr;
}

}  // namespace Platform
