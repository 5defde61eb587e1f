#pragma once
// The round's progress through the current chunk, as enemies, segments,
// bullets and cameras read it. Each layout's progress implements it.
#include "core/services/ILevelService.h"

namespace Game {

class IPatternChunk;

class IPatternProgress : public ILevelService {
 public:
  // The chunk being played; none before the first one.
  [[nodiscard]] virtual IPatternChunk* CurrentChunk() const noexcept = 0;
  // True while the camera travels from one chunk to the next.
  [[nodiscard]] virtual bool InTransition() const noexcept = 0;
  // 0 to 1 through the current chunk; 0 while in transition.
  [[nodiscard]] virtual float PatternPercent() const noexcept = 0;
};

}  // namespace Game
