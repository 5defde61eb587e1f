/*
 * Holds bodies still until their chunk starts and settles them after it ends. For a rigid body,
 * Init freezes and hides, then Enable records the start position and lets go; the fall is measured
 * from there, so Enable must come before Disable or PrepareForUpdateDisable. That last call arms a
 * timeout which UpdateDisable counts down, for ragdolls too. Explosives have only their collider
 * and kinematic flag switched.
 */
#include "chunks/props/ActivatedBodies.h"

#include "platform/engine/GameObject.h"
#include "skins/roles/BaseSkinBody.h"
#include "skins/roles/BaseSkinRagdoll.h"

namespace Game {

namespace {
void Freeze(Platform::Rigidbody& body) {
  body.SetKinematic(true);
  body.SetUseGravity(false);
}
void Release(Platform::Rigidbody& body) {
  body.SetKinematic(false);
  body.SetUseGravity(true);
}
float Speed(const Platform::Rigidbody& body) { return glm::length(body.Velocity()); }
}  // namespace

void ActivatedRigidbody::Init() {
  _rigidBody = GetGameObject().GetComponent<Platform::Rigidbody>();
  _renderer = GetGameObject().GetComponent<Platform::MeshRenderer>();
  if (auto* body = _rigidBody.Get()) Freeze(*body);
  Show(_renderer.Get(), false);
  for (auto& r : _additionalRenderers) Show(r.Get(), false);
}

void ActivatedRigidbody::Enable() {
  StartPosition = GetTransform().Position();
  if (auto* body = _rigidBody.Get()) Release(*body);
  Show(_renderer.Get(), true);
  for (auto& r : _additionalRenderers) Show(r.Get(), true);
}

// Positive when below the start: from height 12 down to 1 gives 11, past the limit of 10. Sideways
// movement does not count.
float ActivatedRigidbody::Fallen() const { return StartPosition.y - GetTransform().Position().y; }

void ActivatedRigidbody::Disable() {
  if (Fallen() > kFallenDistance) GetGameObject().SetActive(false);
}

bool ActivatedRigidbody::PrepareForUpdateDisable() {
  if (Fallen() > kFallenDistance) return false;
  _sleepTimeout = kSleepTimeout;
  return true;
}

void ActivatedRigidbody::UpdateDisable(float deltaTime) {
  // Zero or less means not armed or already finished, so the steps after the countdown run once
  // per arming.
  if (_sleepTimeout <= 0) return;
  _sleepTimeout -= deltaTime;
  if (_sleepTimeout > 0) return;
  auto* body = _rigidBody.Get();
  if (!body) return;
  // A body still moving is hidden, since freezing it in view would stop it in mid-motion; one at
  // rest stays visible.
  if (Speed(*body) > kMovingSpeed) GetGameObject().SetActive(false);
  Freeze(*body);
}

// Does not call Release, so the body stays frozen as Init left it.
void NotReallyActivatedRigidbody::Enable() {
  StartPosition = GetTransform().Position();
  Show(_renderer.Get(), true);
}

void ActivatedRagdoll::Init(Skins::BaseSkinBody* skinBody, Skins::BaseSkinRagdoll* skinRagdoll) {
  _skinBody = skinBody;
  _skinRagdoll = skinRagdoll;
}

bool ActivatedRagdoll::PrepareForUpdateDisable() {
  _sleepTimeout = ActivatedRigidbody::kSleepTimeout;
  return true;
}

void ActivatedRagdoll::UpdateDisable(float deltaTime) {
  if (_sleepTimeout <= 0) return;
  _sleepTimeout -= deltaTime;
  if (_sleepTimeout > 0) return;
  auto* skinBody = _skinBody.Get();
  Platform::Rigidbody* head = skinBody ? skinBody->HeadRigidbody() : nullptr;
  // The head's speed stands for the whole ragdoll; without a head it counts as at rest and goes on
  // to be frozen.
  if (head && Speed(*head) > ActivatedRigidbody::kMovingSpeed) {
    GetGameObject().SetActive(false);
    return;
  }
  if (auto* ragdoll = _skinRagdoll.Get())
    for (Platform::Rigidbody* body : ragdoll->GetRigidbodies())
      if (body) Freeze(*body);
  if (_disableRenderWithRigidbody) GetGameObject().SetActive(false);
}

void ActivatedExplosive::Init() {
  if (auto* c = _collider.Get()) c->SetEnabled(false);
  if (auto* body = _rigidbody.Get()) body->SetKinematic(true);
}

void ActivatedExplosive::Enable() {
  if (auto* c = _collider.Get()) c->SetEnabled(true);
  // Gives back the flag from Setup, which Init overrode with true.
  if (auto* body = _rigidbody.Get()) body->SetKinematic(_isKinematic);
}

}  // namespace Game
