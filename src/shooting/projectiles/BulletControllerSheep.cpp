/*
 * Detects the hit that takes a character from alive to dead and puts a sheep in its place. The
 * base class deals the damage in between two checks of the character's state, and the swap then
 * hides the body instead of destroying it.
 */
#include "shooting/projectiles/BulletControllerSheep.h"

#include <vector>

#include "core/audio/AudioManager.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Render.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "shooting/killables/KillableRagdoll.h"

namespace Game {

void BulletControllerSheep::OnBulletHitCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction) {
  Platform::Collider* collider = hit.GetCollider();
  KillableRagdoll* character = collider ? collider->GetGameObject().GetComponentInParent<KillableRagdoll>(true) : nullptr;
  // Must be read before the base call, which may kill the character; afterwards a fresh kill would
  // look the same as a hit on a corpse.
  const bool wasAlive = character && character->IsAlive();
  BulletController::OnBulletHitCharacter(hit, direction);
  if (character && wasAlive && !character->IsAlive()) TurnIntoSheep(character->GetGameObject());
}

void BulletControllerSheep::TurnIntoSheep(Platform::GameObject& character) {
  Platform::Transform& t = character.GetTransform();
  Platform::GameObject* sheep = Platform::Engine::Current().Instantiate(_sheepPrefab, t.Parent());
  if (!sheep) {
    Platform::Log::Error("BulletControllerSheep: no sheep template '{}'", _sheepPrefab.path);
    // Leaves before anything is hidden, so a failed spawn keeps the dead character visible.
    return;
  }
  Platform::Transform& s = sheep->GetTransform();
  // Local positions can be copied directly because both objects share a parent.
  s.SetLocalPosition(t.LocalPosition());
  if (Platform::Transform* camera = DataStorage::Data::SceneLinks().MainCameraTransform) {
    Platform::Vector3 facing = camera->Position() - t.Position();
    // Dropping the height keeps the sheep upright; a camera straight above leaves a zero vector,
    // and the spawn rotation stays.
    facing.y = 0;
    if (glm::dot(facing, facing) > 0) s.SetRotation(Platform::LookRotation(facing));
  }
  if (auto* body = sheep->GetComponent<Platform::Rigidbody>()) body->AddForce({0, kSheepJump, 0}, Platform::ForceMode::Impulse);
  std::vector<Platform::MeshRenderer*> meshes;
  character.GetComponentsInChildren(meshes, true);
  // Inactive children are included, so parts switched on later stay unseen too.
  for (auto* r : meshes) r->SetEnabled(false);
  std::vector<Platform::SkinnedMeshRenderer*> skinned;
  character.GetComponentsInChildren(skinned, true);
  for (auto* r : skinned) r->SetEnabled(false);
  std::vector<Platform::Collider*> colliders;
  character.GetComponentsInChildren(colliders, true);
  for (auto* c : colliders) c->SetEnabled(false);
  AudioManager::Play("HitSheep");
}

}  // namespace Game
