#pragma once
// Vector helpers, layer masks and collection helpers.
#include <algorithm>
#include <cstdint>
#include <glm/vec3.hpp>
#include <unordered_set>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace Platform {
class Transform;
}

namespace Game {

class Vector3Extensions final {
 public:
  Vector3Extensions() = delete;

  // A random point of a box of `size` centred on the transform's origin: each
  // local coordinate uniform in [-size/2, size/2], then taken to world space
  // by the transform (a box collider's centre offset is not added).
  [[nodiscard]] static Platform::Vector3 GetRandomPointInBox(const Platform::Transform& transform,
                                                             const Platform::Vector3& size);
  [[nodiscard]] static int Area(const glm::ivec3& v) noexcept { return v.x * v.y * v.z; }
  [[nodiscard]] static Platform::Vector3 Divide(const Platform::Vector3& a, const Platform::Vector3& b) { return a / b; }
  [[nodiscard]] static Platform::Vector3 Multiply(const Platform::Vector3& a, const Platform::Vector3& b) { return a * b; }
  [[nodiscard]] static Platform::Vector3 SetX(Platform::Vector3 v, float x) { return v.x = x, v; }
  [[nodiscard]] static Platform::Vector3 SetY(Platform::Vector3 v, float y) { return v.y = y, v; }
  [[nodiscard]] static Platform::Vector3 SetZ(Platform::Vector3 v, float z) { return v.z = z, v; }
  // t is clamped to [0, 1].
  [[nodiscard]] static Platform::Vector3 Lerp(const Platform::Vector3& a, const Platform::Vector3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
  }
};

class LayerMaskExtention final {
 public:
  LayerMaskExtention() = delete;
  // The mask's bit `layer` (modulo 32) is set.
  [[nodiscard]] static bool Contains(int32_t mask, int layer) noexcept {
    return (static_cast<uint32_t>(mask) >> (static_cast<uint32_t>(layer) & 31u)) & 1u;
  }
};

class ListExtensions final {
 public:
  ListExtensions() = delete;
  // A shuffled copy; the engine's shared random is drawn n - 1 times.
  template <typename T>
  [[nodiscard]] static std::vector<T> Shuffle(const std::vector<T>& list) {
    std::vector<T> out = list;
    size_t n = out.size();
    while (n > 1) {
      auto k = static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(n)));
      --n;
      std::swap(out[k], out[n]);
    }
    return out;
  }
};

class ArrayExtensions final {
 public:
  ArrayExtensions() = delete;
  // The elements from `count` on, then the first `count`, each distinct value
  // kept only at its first place: [-1, -1, 5, 7] by 2 gives [5, 7, -1].
  template <typename T>
  [[nodiscard]] static std::vector<T> ShiftLeft(const std::vector<T>& array, int count) {
    size_t cut = std::min(array.size(), static_cast<size_t>(std::max(count, 0)));
    std::vector<T> out;
    auto keep = [&out](const T& v) {
      if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    };
    for (size_t i = cut; i < array.size(); ++i) keep(array[i]);
    for (size_t i = 0; i < cut; ++i) keep(array[i]);
    return out;
  }
};

}  // namespace Game
