/*
 * Maps root-local bounds to world x through the root's transform, so a moved or scaled chunk
 * carries them along.
 */
#include "chunks/flow/StraightPatternBounds.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace ChunkSaveSystem {

float StraightPatternBounds::PatternMinBound() const {
  return GetTransform().TransformPoint({patternMinBound, 0, 0}).x;
}

float StraightPatternBounds::PatternMaxBound() const {
  return GetTransform().TransformPoint({patternMaxBound, 0, 0}).x;
}

float StraightPatternBounds::PatternStart() const {
  const float t = std::clamp(patternStart, 0.0f, 1.0f);
  const float lo = PatternMinBound();
  // World bounds -6 and 6 with fraction 0.25 give -6 + 12 * 0.25 = -3.
  return lo + (PatternMaxBound() - lo) * t;
}

}  // namespace ChunkSaveSystem
