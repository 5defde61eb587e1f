#pragma once
// Static access to the current engine's physics world (created on first use).
//
// Queries take a 32-bit layer mask (a collider is seen when the bit of its
// object's layer is set; the default is the world's DefaultQueryMask) and a
// trigger rule. Directions need not be unit length; a zero or non-finite
// direction, origin or size answers no hit. An infinite distance is cut to
// kMaxQueryDistance.
//
// Result order: every multi-hit form sorts by distance, nearest first, and a
// buffer that is too small keeps the nearest hits. Overlaps are sorted by the
// distance from the query centre to each collider's bounds centre. The
// NonAlloc forms write at most results.size() entries, return how many, and
// allocate nothing once warmed up. Overlap results are valid until the end of
// the frame.
//
// Queries see the world as of the last step or SyncTransforms.
#include <span>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace Platform::Physics {

inline constexpr float kMaxQueryDistance = 100000.0f;  // metres; far beyond any level

[[nodiscard]] PhysicsWorld& World();

void SyncTransforms();
[[nodiscard]] Vector3 Gravity();
void SetGravity(const Vector3& gravity);
[[nodiscard]] bool QueriesHitTriggers();
void SetQueriesHitTriggers(bool hit);
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
[[nodiscard]] bool GetIgnoreLayerCollision(int layerA, int layerB);
void SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix);

// The world's default query mask (the default of every mask argument).
[[nodiscard]] uint32_t DefaultQueryMask();
void SetDefaultQueryMask(uint32_t mask);

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
             uint32_t layerMask = DefaultQueryMask(), QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             uint32_t layerMask = DefaultQueryMask(), QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                   uint32_t layerMask = DefaultQueryMask(),
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                    float maxDistance = kInfinity, uint32_t layerMask = DefaultQueryMask(),
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance = kInfinity, uint32_t layerMask = DefaultQueryMask(),
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction, std::span<RaycastHit> results,
                       float maxDistance = kInfinity, uint32_t layerMask = DefaultQueryMask(),
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// The box of `halfExtents`, turned by `orientation`, swept from `center`.
bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
             const Quaternion& orientation = QuatIdentity, float maxDistance = kInfinity,
             uint32_t layerMask = DefaultQueryMask(), QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                    std::span<RaycastHit> results, const Quaternion& orientation = QuatIdentity,
                    float maxDistance = kInfinity, uint32_t layerMask = DefaultQueryMask(),
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                          uint32_t layerMask = DefaultQueryMask(),
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                       const Quaternion& orientation = QuatIdentity, uint32_t layerMask = DefaultQueryMask(),
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// True when any collider overlaps the box.
bool CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation = QuatIdentity,
              uint32_t layerMask = DefaultQueryMask(), QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(const Vector3& position, float radius, uint32_t layerMask = DefaultQueryMask(),
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

}  // namespace Platform::Physics
