#pragma once
// Puts the chunks' own elements on the shooting's templates: the ragdoll
// element on every character, the activation guard on every explosive.
// Called once at start-up.
namespace ChunkSaveSystem {

void InstallChunkElements();

}  // namespace ChunkSaveSystem
