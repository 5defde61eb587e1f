#include "chunks/flow/ChunkRagdolls.h"

#include <vector>

#include "chunks/flow/PatternController.h"
#include "core/contracts/IKillable.h"

namespace ChunkSaveSystem {

namespace {
std::vector<Game::IKillable*> Characters(PatternController& pattern) {
  std::vector<Game::IKillable*> found;
  pattern.GetGameObject().GetComponentsInChildren(found);
  return found;
}
}  // namespace

void ActivateRagdolls(PatternController& pattern) {
  for (Game::IKillable* k : Characters(pattern)) k->Activate();
}

void DeactivateRagdolls(PatternController& pattern) {
  for (Game::IKillable* k : Characters(pattern)) k->Deactivate();
}

}  // namespace ChunkSaveSystem
