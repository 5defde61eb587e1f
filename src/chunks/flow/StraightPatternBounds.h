#pragma once
// The bounds of a street chunk along the world x axis. It comes with the
// chunk root's template; the values are the root's local x coordinates.
#include "platform/engine/Component.h"

namespace ChunkSaveSystem {

class StraightPatternBounds final : public Platform::Component {
 public:
  StraightPatternBounds() { SetFrameHooks(0); }

  // World x of the root-local points (bound, 0, 0).
  [[nodiscard]] float PatternMinBound() const;
  [[nodiscard]] float PatternMaxBound() const;
  // Where progress 0 lies between the bounds; the fraction is clamped to [0, 1].
  [[nodiscard]] float PatternStart() const;

  float patternMinBound = -6;
  float patternMaxBound = 6;
  float patternStart = 0;
};

}  // namespace ChunkSaveSystem
