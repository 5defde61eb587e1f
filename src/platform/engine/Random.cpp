/*
 * Produces repeatable random values from a 64-bit seed. InitState spreads the seed over four words
 * of state, and NextU32 advances them; ranges, floats and points are all built on its draws, so
 * the same seed and the same calls in order give the same results.
 */
#include "platform/engine/Random.h"

namespace Platform {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomGenerator::InitState(uint64_t seed) {
  uint64_t x = seed;
  // Seed 0 works too: the mixing yields nonzero state, without which the generator would return
  // zero forever.
  for (auto& s : _s) s = SplitMix(x);
}

// xoshiro256**
uint32_t RandomGenerator::NextU32() {
  uint64_t result = Rotl(_s[1] * 5, 7) * 9;
  uint64_t t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 45);
  return static_cast<uint32_t>(result >> 32);
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Scales the draw instead of taking a remainder: with span 10, a draw of 2147483648 gives 5.
  uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float RandomGenerator::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector3 RandomGenerator::InsideUnitSphere() {
  for (;;) {
    // Points outside the sphere are redrawn, so the number of draws used varies.
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector2 RandomGenerator::InsideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

RandomGenerator& Random::Shared() {
  static RandomGenerator g(1);
  return g;
}

}  // namespace Platform
