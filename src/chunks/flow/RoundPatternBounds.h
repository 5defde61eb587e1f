#pragma once
// The angular bounds of a round chunk (a tower floor seen around).
#include "platform/engine/Component.h"

namespace ChunkSaveSystem {

class RoundPatternBounds final : public Platform::Component {
 public:
  RoundPatternBounds() { SetFrameHooks(0); }

  float secondChunkAdditionalDegree = 0;
  float patternStartDirection = 0;
};

}  // namespace ChunkSaveSystem
