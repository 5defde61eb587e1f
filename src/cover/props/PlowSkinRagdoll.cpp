/*
 * Switches a character's bones between held and falling while keeping fixed trigger flags on its
 * colliders. SetParts stores the bodies and colliders as handles, Init takes the full collider
 * from the skin body, and Enable applies the state to both. Init has to run before Enable for the
 * full collider to be included. Handles that resolve to null are skipped.
 */
#include "cover/props/PlowSkinRagdoll.h"

#include "chunks/props/PlowParts.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "skins/ragdolls/PlowRagdolls.h"
#include "skins/roles/BaseSkinBody.h"

namespace Game {

void PlowSkinRagdoll::SetParts(const std::vector<Platform::Rigidbody*>& bodies,
                               const std::vector<Platform::Collider*>& colliders,
                               const std::vector<Platform::Collider*>& plowColliders) {
  _rigidBodies.assign(bodies.begin(), bodies.end());
  _colliders.assign(colliders.begin(), colliders.end());
  _plowColliders.assign(plowColliders.begin(), plowColliders.end());
}

void PlowSkinRagdoll::Init(Skins::BaseSkinBody& body) {
  _fullCollider = body.FullCollider();
  Platform::Collider* full = _fullCollider.Get();
  if (!full) return;
  // The check keeps a repeated Init from adding a second PlowCollider.
  if (!full->GetGameObject().GetComponent<PlowCollider>()) full->GetGameObject().AddComponent<PlowCollider>();
  full->SetTrigger(true);
}

void PlowSkinRagdoll::Enable(bool on) {
  for (auto& h : _rigidBodies)
    if (auto* b = h.Get()) {
      b->SetKinematic(!on);
      b->SetUseGravity(on);
    }
  for (auto& h : _colliders)
    if (auto* c = h.Get()) c->SetTrigger(true);
  // Order matters: a collider listed in both groups ends solid because this loop follows the bone
  // loop, and the full collider, set last, ends as a trigger whichever list it is in.
  for (auto& h : _plowColliders)
    if (auto* c = h.Get()) c->SetTrigger(false);
  if (auto* full = _fullCollider.Get()) full->SetTrigger(true);
}

void PlowSkinRagdoll::SetVelocity(const Platform::Vector3& velocity) {
  for (auto& h : _rigidBodies)
    if (auto* b = h.Get()) b->SetVelocity(velocity);
}

std::vector<Platform::Rigidbody*> PlowSkinRagdoll::GetRigidbodies() const {
  std::vector<Platform::Rigidbody*> out;
  out.reserve(_rigidBodies.size());
  for (auto& h : _rigidBodies)
    if (auto* b = h.Get()) out.push_back(b);
  return out;
}

void InstallPlowSkinRagdoll() {
  Skins::PlowRagdolls::Install([](Platform::GameObject& root, const std::vector<Platform::Rigidbody*>& bodies,
                                    const std::vector<Platform::Collider*>& colliders,
                                    const std::vector<Platform::Collider*>& plough) -> Skins::BaseSkinRagdoll* {
    // The parts are filled in before the pointer goes back, so the caller gets a ragdoll ready for
    // Init.
    auto* ragdoll = root.AddComponent<PlowSkinRagdoll>();
    ragdoll->SetParts(bodies, colliders, plough);
    return ragdoll;
  });
}

}  // namespace Game
