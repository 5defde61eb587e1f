/*
 * Reports steps that cannot run; UnbuiltElement::Start logs without calling Finish, and that alone
 * keeps the sequence waiting.
 */
#include "flow/sequence/SequenceElement.h"

#include "platform/engine/Log.h"

namespace Game::LevelSequence {

void LogWaitingFor(const char* step, const char* missing) {
  Platform::Log::Error("Level start: {} needs {}, which is not built; the sequence waits here", step, missing);
}

void UnbuiltElement::Start(LevelSequenceContext&) { LogWaitingFor(_name, _missing); }

}  // namespace Game::LevelSequence
