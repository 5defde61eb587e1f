/*
 * Switches a skin's bodies between animated and physical. The player variant flips lists of bone
 * bodies and colliders together. The runner variant holds only a main and a head body and leaves
 * the rest to a collector, which builds them on the first enable. SetParts has to come before
 * Enable, because both variants act only on the handles they were given.
 */
#include "skins/ragdolls/SkinRagdolls.h"

#include "skins/roles/BaseSkinBody.h"

namespace Game::Skins {

void PlayerSkinRagdoll::Enable(bool on) {
  for (auto& h : _rigidBodies)
    if (auto* b = h.Get()) {
      b->SetKinematic(!on);
      b->SetUseGravity(on);
    }
  for (auto& h : _colliders)
    if (auto* c = h.Get()) c->SetTrigger(!on);
}

void PlayerSkinRagdoll::SetVelocity(const Platform::Vector3& velocity) {
  for (auto& h : _rigidBodies)
    if (auto* b = h.Get()) b->SetVelocity(velocity);
}

std::vector<Platform::Rigidbody*> PlayerSkinRagdoll::GetRigidbodies() const {
  std::vector<Platform::Rigidbody*> out;
  out.reserve(_rigidBodies.size());
  for (auto& h : _rigidBodies)
    if (auto* b = h.Get()) out.push_back(b);
  return out;
}

void PlayerSkinRagdoll::SetParts(const std::vector<Platform::Rigidbody*>& bodies,
                                 const std::vector<Platform::Collider*>& colliders) {
  _rigidBodies.assign(bodies.begin(), bodies.end());
  _colliders.assign(colliders.begin(), colliders.end());
}

void RunningSkinRagdoll::Init(BaseSkinBody& body) { _body = &body; }

void RunningSkinRagdoll::Enable(bool on) {
  // Disabling before the first enable builds nothing; later enables only toggle the two bodies and
  // the head collider.
  if (on && !_write) {
    if (auto* c = _collector.Get()) c->WriteToObjects();
    _write = true;
  }
  if (_body) _body->TriggerHeadCollider(!on);
  if (auto* b = _mainRigidbody.Get()) b->SetKinematic(!on);
  if (auto* b = _headRigidbody.Get()) b->SetKinematic(!on);
}

bool RunningSkinRagdoll::Deactivate() {
  if (IsDestroying()) return true;
  if (auto* b = _mainRigidbody.Get()) b->SetKinematic(true);
  if (auto* b = _headRigidbody.Get()) b->SetKinematic(true);
  // The collector's answer tells whether the ragdoll had come to rest; without a collector there
  // is nothing to wait for.
  auto* c = _collector.Get();
  return c ? c->Deactivate() : true;
}

void RunningSkinRagdoll::SetParts(Platform::Rigidbody* main, Platform::Rigidbody* head, RagdollCollector* collector) {
  _mainRigidbody = main;
  _headRigidbody = head;
  _collector = collector;
}

}  // namespace Game::Skins
