/*
 * Builds rotations from angles, axes and directions, turns them back into Euler angles, and
 * composes transform matrices. A zero or non-finite axis or forward direction gives the identity
 * rotation.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// With +X right, +Y up and +Z forward, glm's rotation formulas already give the
// left-handed sense: +90 about Y turns forward into right, +90 about X looks down.
Quaternion Axis(float degrees, const Vector3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  float len = glm::length(axis);
  if (len <= 0.0f || !std::isfinite(len)) return QuatIdentity;
  return Axis(degrees, axis / len);
}

Quaternion QuatFromEuler(const Vector3& d) {
  return Axis(d.y, Vec3::Up) * Axis(d.x, Vec3::Right) * Axis(d.z, Vec3::Forward);
}

Vector3 EulerFromQuat(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);
  // m = Ry * Rx * Rz; element m[col][row].
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin would give NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // At a pitch of 90 degrees up or down, yaw and roll turn about the same line, so only their
    // combination can be found. Yaw takes it all: (90, 30, 10) comes back as about (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  float len = glm::length(forward);
  if (len <= 1e-6f || !std::isfinite(len)) return QuatIdentity;
  Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  // `up` along `forward` gives no sideways direction, so another axis stands in: Right when
  // looking almost straight up or down, else world up.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.99f ? Vec3::Up : Vec3::Right, f);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // Scaling the rotation's columns makes scale apply first, then rotation, then position.
  Matrix4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.0f);
  return m;
}

}  // namespace Platform
