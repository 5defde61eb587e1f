#pragma once
// The angular bounds of a round chunk (a tower floor or a cottage seen
// around its vertical axis). Block 2 adds and fills it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ChunkSaveSystem {

class RoundPatternBounds final : public Platform::Component {
 public:
  RoundPatternBounds() { SetFrameHooks(0); }

  // Where the chunk's progress starts: the root's forward turned by
  // -360 x StartDirection degrees about the vertical axis.
  [[nodiscard]] Platform::Vector3 PatternStartDirection() const;
  // Where a rig arriving from the previous chunk leaves its back: the start
  // direction turned a further -SecondChunkAdditionalDegree degrees.
  [[nodiscard]] Platform::Vector3 NonFirstPatterStart() const;
  [[nodiscard]] float SecondChunkAdditionalDegree() const noexcept { return secondChunkAdditionalDegree; }
  [[nodiscard]] float StartDirection() const noexcept { return patternStartDirection; }

  float secondChunkAdditionalDegree = 0;  // degrees
  float patternStartDirection = 0;        // fraction of a full turn
};

}  // namespace ChunkSaveSystem
