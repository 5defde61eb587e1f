/*
 * Refuses a template that lacks a required role before any role is touched, then starts the roles
 * in dependency order and passes Hide and Show on to the mesh renderer.
 */
#include "skins/SkinContainer.h"

#include "platform/engine/Log.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "skins/roles/BaseSkinBody.h"
#include "skins/roles/BaseSkinEffects.h"
#include "skins/roles/BaseSkinMeshRenderer.h"
#include "skins/roles/BaseSkinRagdoll.h"
#include "skins/roles/BaseSkinWeapon.h"

namespace Game::Skins {

// The owner is stored first and stays stored even when Init() returns false.
bool SkinContainer::Init(IKillable& killable) {
  _killable = &killable;
  return Init();
}

bool SkinContainer::Init() {
  // Only the first missing role in this order is logged. Weapon is left out because it is
  // optional.
  const char* missing = !_roles.Body           ? "body"
                        : !_roles.MeshRenderer ? "mesh renderer"
                        : !_roles.Effects      ? "effects"
                        : !_roles.SkinAnimator ? "animator"
                        : !_roles.Ragdoll      ? "ragdoll"
                                               : nullptr;
  if (missing) {
    Platform::Log::Error("SkinContainer: template {} has no {} role; the skin is not initialised", Name(), missing);
    return false;
  }
  _roles.Body->Init();
  _roles.MeshRenderer->Init();
  _roles.Effects->Init(*_roles.Body, *_roles.MeshRenderer);
  _roles.SkinAnimator->Init();
  _roles.Ragdoll->Init(*_roles.Body);
  if (_roles.Weapon) _roles.Weapon->Init();
  _initialised = true;
  return true;
}

// Tolerates a missing renderer, so it can be called on a container that failed Init.
void SkinContainer::Hide() {
  if (_roles.MeshRenderer) _roles.MeshRenderer->Hide();
}

void SkinContainer::Show() {
  if (_roles.MeshRenderer) _roles.MeshRenderer->Show();
}

}  // namespace Game::Skins
