#include "chunks/flow/CurveProgress.h"

#include "chunks/flow/PatternController.h"

namespace Game {

IPatternChunk* CurveProgress::CurrentChunk() const noexcept { return _currentPattern; }

void CurveProgress::Update() {
  // No chunk can be current before the pattern flow hands one over.
  if (!_currentPattern || inTransition) return;
}

}  // namespace Game
