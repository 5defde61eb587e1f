/*
 * Forwards free functions to the one physics world that World() returns, so callers need no world
 * object of their own. Queries pack their layer mask and trigger rule into a filter and pass the
 * remaining arguments on, in the order the world's methods expect. Validation, sorting and the
 * query itself happen in the world; no state is kept here.
 */
#include "platform/physics/Physics.h"

namespace Platform::Physics {

namespace {
// The trigger rule is passed as given, so UseGlobal is resolved by the world when the query runs,
// not here.
PhysicsWorld::Filter MakeFilter(uint32_t mask, QueryTriggerInteraction triggers) { return {mask, triggers}; }
}  // namespace

// Fetched anew on each call and not cached, so a change of the current world is picked up by the
// next call.
PhysicsWorld& World() { return PhysicsWorld::Get(); }

void SyncTransforms() { World().SyncTransforms(); }
Vector3 Gravity() { return World().Gravity(); }
void SetGravity(const Vector3& gravity) { World().SetGravity(gravity); }
bool QueriesHitTriggers() { return World().QueriesHitTriggers(); }
void SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }
uint32_t DefaultQueryMask() { return World().DefaultQueryMask(); }
void SetDefaultQueryMask(uint32_t mask) { World().SetDefaultQueryMask(mask); }
// The matrix stores "collides" while this interface speaks of "ignore", hence the negation here
// and in the getter. The pair is unordered: (2, 5) and (5, 2) change the same two bits.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore) { World().LayerMatrix().SetCollision(layerA, layerB, !ignore); }
// A layer outside 0..31 reads as ignored, since Collides answers false for it.
bool GetIgnoreLayerCollision(int layerA, int layerB) { return !World().LayerMatrix().Collides(layerA, layerB); }
// Replaces the whole matrix, so pairs set earlier through IgnoreLayerCollision are lost unless the
// new matrix holds them too.
void SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix) { World().LayerMatrix() = matrix; }

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction triggers) {
  // The null hit pointer asks for a yes/no answer; the world skips filling in a result.
  return World().Raycast(origin, direction, maxDistance, MakeFilter(layerMask, triggers), nullptr);
}

// On a miss `hit` keeps its old content, because the world writes it after a hit has been found.
// Read it only when this returns true.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction triggers) {
  return World().Raycast(origin, direction, maxDistance, MakeFilter(layerMask, triggers), &hit);
}

std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
  // Returns a vector of its own, unlike the NonAlloc form, which fills the caller's buffer and
  // drops the hits that do not fit.
  return World().RaycastAll(origin, direction, maxDistance, MakeFilter(layerMask, triggers));
}

int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                    uint32_t layerMask, QueryTriggerInteraction triggers) {
  return World().RaycastNonAlloc(origin, direction, results, maxDistance, MakeFilter(layerMask, triggers));
}

bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                uint32_t layerMask, QueryTriggerInteraction triggers) {
  // The distance and filter come before the hit pointer in the world's method, unlike the order
  // here.
  return World().SphereCast(origin, radius, direction, maxDistance, MakeFilter(layerMask, triggers), &hit);
}

int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction, std::span<RaycastHit> results,
                       float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  return World().SphereCastNonAlloc(origin, radius, direction, results, maxDistance, MakeFilter(layerMask, triggers));
}

bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
             const Quaternion& orientation, float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  return World().BoxCast(center, halfExtents, direction, orientation, maxDistance, MakeFilter(layerMask, triggers),
                         &hit);
}

int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                    std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                    uint32_t layerMask, QueryTriggerInteraction triggers) {
  return World().BoxCastNonAlloc(center, halfExtents, direction, results, orientation, maxDistance,
                                 MakeFilter(layerMask, triggers));
}

int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
  // The returned count is the number of valid entries; slots of `results` beyond it are not
  // written.
  return World().OverlapSphereNonAlloc(position, radius, results, MakeFilter(layerMask, triggers));
}

int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                       const Quaternion& orientation, uint32_t layerMask, QueryTriggerInteraction triggers) {
  return World().OverlapBoxNonAlloc(center, halfExtents, results, orientation, MakeFilter(layerMask, triggers));
}

bool CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, uint32_t layerMask,
              QueryTriggerInteraction triggers) {
  return World().CheckBox(center, halfExtents, orientation, MakeFilter(layerMask, triggers));
}

bool CheckSphere(const Vector3& position, float radius, uint32_t layerMask, QueryTriggerInteraction triggers) {
  return World().CheckSphere(position, radius, MakeFilter(layerMask, triggers));
}

}  // namespace Platform::Physics
