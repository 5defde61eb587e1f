#pragma once
// Plain values shared by the physics components and queries.
#include <cstdint>
#include <limits>

#include "platform/engine/Math.h"

namespace Platform {

// How a force call changes a body's motion.
enum class ForceMode : uint8_t {
  Force,           // newtons, over the next step (depends on mass)
  Acceleration,    // m/s^2, over the next step (ignores mass)
  Impulse,         // N*s, at once (depends on mass)
  VelocityChange,  // m/s, at once (ignores mass)
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction : uint8_t {
  UseGlobal,  // the world's queriesHitTriggers setting
  Ignore,
  Collide,
};

enum class CollisionDetectionMode : uint8_t { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Axes a body may not move or turn along, as bit flags.
enum RigidbodyConstraints : uint32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size

  [[nodiscard]] Vector3 Min() const { return center - extents; }
  [[nodiscard]] Vector3 Max() const { return center + extents; }
  [[nodiscard]] Vector3 Size() const { return extents * 2.0f; }
  [[nodiscard]] bool Contains(const Vector3& p) const {
    Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
};

}  // namespace Platform
