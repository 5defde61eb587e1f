/*
 * Breaks props that a plowing trigger runs into. PlowCollider passes each contact on the hard
 * layer to the breakable parts on the touched object: a parent swaps its intact object for its
 * pieces, a child frees its body to fall. Update then carries an activated child through two
 * countdowns, first to its release and then to switching its object off.
 */
#include "chunks/props/PlowParts.h"

#include "core/utils/Layers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Game {

void ActivatedByPlowParent::Setup(Platform::Collider* collider, Platform::GameObject* fullObject,
                                  const std::vector<Platform::GameObject*>& children) {
  _collider = collider;
  _fullObject = fullObject;
  _children.assign(children.begin(), children.end());
}

void ActivatedByPlowParent::Activate() {
  if (auto* c = _collider.Get()) c->SetEnabled(false);
  if (auto* full = _fullObject.Get()) full->SetActive(false);
  for (auto& child : _children)
    if (auto* go = child.Get()) go->SetActive(true);
}

void ActivatedByPlowChild::Release() {
  _released = true;
  if (auto* body = _rigidbody.Get()) {
    body->SetKinematic(false);
    body->SetUseGravity(true);
  }
}

void ActivatedByPlowChild::Activate(bool isForce) {
  if (_activated) return;
  _activated = true;
  _disableTimer = _lifeTime;
  if (isForce) {
    _activationTimer = -1;
    Release();
  } else {
    _activationTimer = Platform::Random::Value() * _activationRandomTime;
  }
}

void ActivatedByPlowChild::Update() {
  if (!_activated) return;
  const float dt = Platform::Time::DeltaTime();
  // The lifetime waits for the release: with a 0.5 s delay and a 3 s lifetime, the piece goes
  // about 3.5 s after activation.
  if (!_released) {
    _activationTimer -= dt;
    if (_activationTimer <= 0) Release();
    return;
  }
  _disableTimer -= dt;
  if (_disableTimer <= 0) GetGameObject().SetActive(false);
}

void PlowCollider::OnTriggerEnter(Platform::Collider& other) {
  Platform::GameObject& go = other.GetGameObject();
  if (go.Layer() != LayerIndex(Layers::Hard)) return;
  if (auto* parent = go.GetComponent<ActivatedByPlowParent>()) parent->Activate();
  if (auto* child = go.GetComponent<ActivatedByPlowChild>()) child->Activate(true);
}

}  // namespace Game
