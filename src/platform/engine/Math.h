#pragma once
// Math conventions, fixed once for the whole game: left-handed, +Y up, +Z
// forward, +X right. Euler angles are in degrees and applied Z, then X, then Y
// (roll, pitch, yaw), so a rotation built from (x, y, z) is Ry * Rx * Rz.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

namespace Vec3 {
inline constexpr Vector3 Zero{0, 0, 0};
inline constexpr Vector3 One{1, 1, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Right{1, 0, 0};
}  // namespace Vec3

inline const Quaternion QuatIdentity{1, 0, 0, 0};  // glm's constructor order is w, x, y, z

// Rotation from Euler degrees in the game's convention (Z, then X, then Y).
Quaternion QuatFromEuler(const Vector3& degrees);
// Inverse of QuatFromEuler; angles in [0, 360).
Vector3 EulerFromQuat(const Quaternion& q);
// Rotation of `degrees` about `axis` (left-handed: positive is clockwise looking along the axis).
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation that looks along `forward` with `up` as near to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up);
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace Platform
