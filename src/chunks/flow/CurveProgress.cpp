#include "chunks/flow/CurveProgress.h"

namespace Game {

void CurveProgress::Update() {
  // No chunk can be current before the pattern flow hands one over.
  if (!_currentPattern || inTransition) return;
}

}  // namespace Game
