#pragma once
// Small vector helpers of the shooting code.
#include <cmath>
#include <limits>

#include "platform/engine/Math.h"

namespace Game::ShotMath {

// v / |v|, or zero for a vector too short to have a direction.
[[nodiscard]] inline Platform::Vector3 Normalized(const Platform::Vector3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : Platform::Vector3{0, 0, 0};
}

// A sweep segment's unit direction and length; the direction is zero when
// the segment is not longer than the smallest positive float.
struct Segment {
  Platform::Vector3 direction{0, 0, 0};
  float distance = 0;
};
[[nodiscard]] inline Segment SegmentOf(const Platform::Vector3& from, const Platform::Vector3& to) {
  const Platform::Vector3 d = to - from;
  const float length = glm::length(d);
  if (!(length > std::numeric_limits<float>::denorm_min())) return {{0, 0, 0}, length};
  return {d / length, length};
}

// A rotation whose up axis is `normal` and which looks as nearly along world
// up as the normal allows (along world forward on floors and ceilings). A
// zero normal gives world up.
[[nodiscard]] inline Platform::Quaternion UpAlong(const Platform::Vector3& normal) {
  const Platform::Vector3 up = Normalized(normal);
  if (glm::dot(up, up) == 0) return Platform::QuatIdentity;
  Platform::Vector3 forward = Platform::Vec3::Up - up * glm::dot(Platform::Vec3::Up, up);
  if (glm::dot(forward, forward) < 1e-6f) forward = Platform::Vec3::Forward - up * glm::dot(Platform::Vec3::Forward, up);
  return Platform::LookRotation(glm::normalize(forward), up);
}

// Squared distance from c to the segment a-b.
[[nodiscard]] inline float SquaredDistanceToSegment(const Platform::Vector3& c, const Platform::Vector3& a,
                                                    const Platform::Vector3& b) {
  const Platform::Vector3 ab = b - a;
  const float t = glm::dot(c - a, ab);
  if (t < 0) return glm::dot(c - a, c - a);
  const float l = glm::dot(ab, ab);
  // A segment of no length (a paused frame) is the point a.
  if (l <= 0) return glm::dot(c - a, c - a);
  if (t > l) return glm::dot(c - b, c - b);
  const Platform::Vector3 p = c - (a + ab * (t / l));
  return glm::dot(p, p);
}

}  // namespace Game::ShotMath
