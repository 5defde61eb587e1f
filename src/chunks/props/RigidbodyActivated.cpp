/*
 * Wakes sleeping props and pushes them. Each kind goes through WakeBody, which lets just the first
 * call through, and then raises Activated; hits and blasts apply their force after the wake-up, on
 * later calls as well. RigidbodyAnyActivated also spreads the wake-up through a sphere search,
 * using one buffer and one queue shared by all its instances, so its activations have to stay on
 * one thread.
 */
#include "chunks/props/RigidbodyActivated.h"

#include "core/utils/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "shooting/explosions/Explosive.h"

namespace Game {

namespace {
constexpr float kBlastUpwardModifier = 0.9f;
constexpr uint32_t kCustomInteraction =
    static_cast<uint32_t>(LayerMaskCustom::HardCustomInteraction | LayerMaskCustom::SoftCustomInteraction);
}  // namespace

void ApplyBlastForce(Platform::Rigidbody& body, const Explosive& bomb) {
  body.AddExplosionForce(bomb.ExplosionForce(), bomb.GetCenter(), bomb.ExplosionRadius(), kBlastUpwardModifier,
                         Platform::ForceMode::Force);
}

bool RigidbodyActivatedBase::WakeBody(Platform::Rigidbody* body) {
  if (_isActivated) return false;
  _isActivated = true;
  if (body) {
    body->SetKinematic(false);
    body->SetUseGravity(true);
  }
  return true;
}

std::array<Platform::Collider*, RigidbodyAnyActivated::kNeighbourBuffer>& RigidbodyAnyActivated::Buffer() noexcept {
  static std::array<Platform::Collider*, kNeighbourBuffer> buffer{};
  return buffer;
}

ArrayQueue<Platform::Handle<RigidbodyAnyActivated>>& RigidbodyAnyActivated::Queue() noexcept {
  static ArrayQueue<Platform::Handle<RigidbodyAnyActivated>> queue(kNeighbourBuffer);
  return queue;
}

void RigidbodyAnyActivated::Activate() {
  if (!WakeBody(_rigidbody.Get())) return;
  auto& buffer = Buffer();
  auto& queue = Queue();
  const Platform::Vector3 center = GetTransform().TransformPoint(_activationCenter);
  // Returns at most kNeighbourBuffer colliders. This prop's own may be among them; it is dropped
  // below because the prop already counts as awake.
  const int found = Platform::Physics::OverlapSphereNonAlloc(center, _activationRadius, buffer, kCustomInteraction);
  // The buffer is read whole before any neighbour wakes: their own queries reuse it.
  for (int i = 0; i < found; ++i) {
    Platform::Collider*& slot = buffer[static_cast<size_t>(i)];
    if (Platform::Rigidbody* body = slot ? slot->AttachedRigidbody() : nullptr) {
      auto* neighbour = body->GetGameObject().GetComponent<RigidbodyAnyActivated>();
      if (neighbour && !neighbour->IsActivated()) queue.Enqueue(neighbour);
    }
    slot = nullptr;
  }
  // Nested calls drain the same queue. If A finds B and C, B wakes first, queues C again and wakes
  // it; the spare C is skipped as already awake, and Activated is raised for C, then B, then A.
  while (queue.Count() > 0) {
    // Activated handlers run while other entries still wait, so a queued prop may be gone by its
    // turn.
    RigidbodyAnyActivated* next = queue.Dequeue().GetAlive();
    if (next && !next->IsActivated()) next->Activate();
  }
  OnActivated();
}

void RigidbodyAnyActivated::Shoot(float bulletImpulse, const Platform::Vector3& position,
                                  const Platform::Vector3& direction) {
  // Waking comes first because a kinematic body ignores forces.
  Activate();
  if (auto* body = _rigidbody.Get())
    body->AddForceAtPosition(direction * bulletImpulse, position, Platform::ForceMode::Impulse);
}

void RigidbodyAnyActivated::Explode(Explosive& bomb, float /*explosionRadius*/) {
  Activate();
  if (auto* body = _rigidbody.Get()) ApplyBlastForce(*body, bomb);
}

void RigidbodyHitActivated::Shoot(float bulletImpulse, const Platform::Vector3& position,
                                  const Platform::Vector3& direction) {
  if (WakeBody(_rigidbody.Get())) OnActivated();
  if (auto* body = _rigidbody.Get())
    body->AddForceAtPosition(direction * bulletImpulse, position, Platform::ForceMode::Impulse);
}

void RigidbodyExplosionActivated::Explode(Explosive& bomb, float /*explosionRadius*/) {
  if (_ignoreExplosionFromBullets && bomb.IsBulletExplosion()) return;
  if (WakeBody(_rigidbody.Get())) OnActivated();
  if (auto* body = _rigidbody.Get(); body && !_ignoreExplosionForce) ApplyBlastForce(*body, bomb);
}

void RigidbodyScriptActivated::Activate() {
  // With no body passed, this only sets the flag and raises the event.
  if (WakeBody(nullptr)) OnActivated();
}

}  // namespace Game
