#pragma once
// Finds a free spot beside a chunk for an energy sphere and makes it there.
#include "platform/engine/Math.h"

namespace Game::Meta {

class EnergySphere;

class EnergySphereGenerator final {
 public:
  EnergySphereGenerator() = delete;
  // A sphere at one of the free spots right of and behind the chunk, or null.
  static EnergySphere* TryGenerate(const Platform::Vector3& basePosition, const Platform::Vector3& forward,
                                   const Platform::Vector3& right);
  // Whether the sphere would be free at the point: nothing within its radius,
  // and at least one open side.
  [[nodiscard]] static bool CheckPosition(const Platform::Vector3& point);
  // Chunks ask for spheres from now on, and the sphere template is made.
  static void Install();
};

}  // namespace Game::Meta
