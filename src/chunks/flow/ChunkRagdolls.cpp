/*
 * Switches all ragdoll characters below a chunk's pattern object on or off.
 */
#include "chunks/flow/ChunkRagdolls.h"

#include <vector>

#include "chunks/flow/PatternController.h"
#include "shooting/killables/KillableRagdoll.h"

namespace ChunkSaveSystem {

namespace {
// The list is complete before the first character is switched, so hierarchy changes made while
// switching do not alter which ones are visited.
std::vector<Game::KillableRagdoll*> Characters(PatternController& pattern) {
  std::vector<Game::KillableRagdoll*> found;
  pattern.GetGameObject().GetComponentsInChildren(found);
  return found;
}
}  // namespace

void ActivateRagdolls(PatternController& pattern) {
  for (Game::KillableRagdoll* k : Characters(pattern)) k->Activate();
}

void DeactivateRagdolls(PatternController& pattern) {
  for (Game::KillableRagdoll* k : Characters(pattern)) k->Deactivate();
}

}  // namespace ChunkSaveSystem
