/*
 * Keeps an object's activity, layer, contact listener counts and component list in step with the
 * current engine. Activity is not stored but found by walking up the transform parents, so a
 * change compares the answer before and after and sends a notice only if it differs. The Component
 * methods that forward to the owning object need Attach to have set that owner first.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectEnds.h"

namespace Platform {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() { ObjectRegistry::CountGameObjectEnd(); }

bool GameObject::ActiveInHierarchy() const noexcept {
  for (const Transform* t = &_transform; t; t = t->Parent())
    if (!t->GetGameObject()._activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == _activeSelf) return;
  // Under an inactive parent both answers are false, so no notice goes out; the new flag still
  // counts once that parent turns active.
  bool was = ActiveInHierarchy();
  _activeSelf = active;
  bool now = ActiveInHierarchy();
  if (was != now) Engine::Current().OnActivationChanged(*this, now);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("'{}': layer {} is outside 0..31", _name, layer);
    return;
  }
  // Only an object with components can hold a collider that queries see.
  const bool seen = layer != _layer && !_components.empty();
  // Counted before the engine check, so LayerChanges moves even with no engine present.
  if (seen) ++s_layerChanges;
  _layer = layer;
  if (seen && Engine::Exists()) Engine::Current().OnLayerChanged(*this);
}

void GameObject::CountListener(const Component& c, int delta) {
  const uint8_t hooks = c.ContactHooks();
  if (hooks == 0) return;
  // The engine hears only of a count leaving or reaching zero: a second trigger listener takes the
  // count from 1 to 2, HearsTriggers stays true and nothing is sent.
  const bool heardTriggers = HearsTriggers(), heardCollisions = HearsCollisions();
  if (hooks & Component::kTriggerHooks) _triggerListeners = static_cast<uint16_t>(_triggerListeners + delta);
  if (hooks & Component::kCollisionHooks) _collisionListeners = static_cast<uint16_t>(_collisionListeners + delta);
  if ((heardTriggers != HearsTriggers() || heardCollisions != HearsCollisions()) && Engine::Exists())
    Engine::Current().OnContactListenersChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // Stays valid after the move below, which changes the component's holder but not its address.
  Component& ref = *c;
  ref._gameObject = this;
  _components.push_back(std::move(c));
  CountListener(ref, +1);
  Engine::Current().OnComponentAttached(ref);
}

// The caller passes the old activity because the parent link has already changed, so it can no
// longer be worked out here.
void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  Engine& e = Engine::Current();
  if (_transform.Parent())
    e.RemoveRoot(this);
  else
    e.AddRoot(this);
  bool now = ActiveInHierarchy();
  if (now != wasActiveInHierarchy) e.OnActivationChanged(*this, now);
}

size_t GameObject::RootIndex() const { return Engine::Current().RootIndexOf(this); }

// --- Component ---------------------------------------------------------------

Transform& Component::GetTransform() const noexcept { return _gameObject->GetTransform(); }
const std::string& Component::Name() const { return _gameObject->Name(); }

bool Component::IsActiveAndEnabled() const noexcept { return _live; }

void Component::SetEnabled(bool enabled) {
  if (enabled == _enabled) return;
  _enabled = enabled;
  Engine::Current().OnComponentEnabledChanged(*this);
}

RoutineId Component::StartCoroutine(Routine routine) { return Engine::Current().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { Engine::Current().StopRoutine(id); }
void Component::StopAllCoroutines() { Engine::Current().StopRoutines(*this); }

}  // namespace Platform
