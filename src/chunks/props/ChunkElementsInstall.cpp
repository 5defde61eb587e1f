/*
 * Hands the shooting's makers two callbacks that add chunk components to characters and
 * explosives.
 */
#include "chunks/props/ChunkElementsInstall.h"

#include "chunks/props/ActivatedBodies.h"
#include "platform/engine/GameObject.h"
#include "shooting/templates/ChunkElementMakers.h"

namespace ChunkSaveSystem {

void InstallChunkElements() {
  Game::ChunkElementMakers::Install(
      {[](Platform::GameObject& character) -> Platform::Component* {
         return character.AddComponent<Game::ActivatedRagdoll>();
       },
       [](Platform::GameObject& explosive, Platform::Collider* collider, Platform::Rigidbody* body, bool isKinematic) {
         // Setup only stores what it is given; the collider is switched off later, when the
         // element's Init runs.
         explosive.AddComponent<Game::ActivatedExplosive>()->Setup(collider, body, isKinematic);
       }});
}

}  // namespace ChunkSaveSystem
