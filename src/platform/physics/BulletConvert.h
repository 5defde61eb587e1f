#pragma once
// Conversions between the engine's math types and Bullet's (internal).
#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"

namespace Platform {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// What a Bullet object's user index says it stands for.
inline constexpr int kOwnColliderObject = 1;  // user pointer: Collider
inline constexpr int kBodyObject = 2;          // user pointer: Rigidbody

}  // namespace Platform
