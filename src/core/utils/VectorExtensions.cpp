/*
 * Picks a random point in a box given in a transform's local units and returns it in world space.
 */
#include "core/utils/VectorExtensions.h"

#include "platform/engine/Transform.h"

namespace Game {

Platform::Vector3 Vector3Extensions::GetRandomPointInBox(const Platform::Transform& transform,
                                                         const Platform::Vector3& size) {
  const Platform::Vector3 half = size * 0.5f;
  // Braces evaluate left to right, so the shared random is drawn in the order x, y, z.
  Platform::Vector3 local{Platform::Random::Range(-half.x, half.x), Platform::Random::Range(-half.y, half.y),
                          Platform::Random::Range(-half.z, half.z)};
  return transform.TransformPoint(local);
}

}  // namespace Game
