#pragma once
// The seven step lists of the level start, one new step object each.
#include "flow/sequence/InitGameSequence.h"

namespace Game::LevelSequence {

[[nodiscard]] InitGameSequence::Steps MakeStepList(InitGameSequence::StepList list);

}  // namespace Game::LevelSequence
