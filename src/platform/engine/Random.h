#pragma once
// The game's one shared random generator. Reseedable so that level builds and
// tests repeat exactly; the draws use our own mappings, not <random>'s
// distributions, so sequences are the same on every standard library.
#include <cstdint>

#include "platform/engine/Math.h"

namespace Platform {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) { InitState(seed); }
  void InitState(uint64_t seed);
  uint32_t NextU32();
  // [minInclusive, maxExclusive); answers min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [min, max], both ends inclusive.
  float Range(float minInclusive, float maxInclusive);
  // [0, 1] inclusive.
  float Value();
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();

 private:
  uint64_t _s[4]{};
};

namespace Random {
RandomGenerator& Shared();
inline void InitState(uint64_t seed) { Shared().InitState(seed); }
inline int Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
inline float Range(float minInclusive, float maxInclusive) { return Shared().Range(minInclusive, maxInclusive); }
inline float Value() { return Shared().Value(); }
inline Vector3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
inline Vector2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
}  // namespace Random

}  // namespace Platform
