#pragma once
// Waking and putting to sleep the characters of a chunk: those of an active
// chunk take their skins and come alive, those of an inactive one stay still.
namespace ChunkSaveSystem {

class PatternController;

// Activate on every ragdoll character among the chunk's active descendants, in hierarchy order.
void ActivateRagdolls(PatternController& pattern);
// Deactivate on the same characters.
void DeactivateRagdolls(PatternController& pattern);

}  // namespace ChunkSaveSystem
