/*
 * Answers bullets, blasts, trigger entries and hard contacts on behalf of props. The bullet
 * absorber compares its pose at each physics step with the one stored at start, and moves to the
 * soft layer once it has strayed too far. The blast relay and the trigger handler switch
 * themselves off before calling out, while the effect spawner filters contacts and counts what it
 * spawns.
 */
#include "chunks/props/Handlers.h"

#include <algorithm>
#include <cmath>

#include "core/contracts/IActivatedElement.h"
#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/utils/Layers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collision.h"

namespace Game {

// --- HitAbsorber ---

namespace {
constexpr float kAngleMargin = 1e-3f;  // degrees
}  // namespace

void HitAbsorber::Start() {
  _rigidbody = GetGameObject().GetComponent<Platform::Rigidbody>();
  // Position is kept relative to the parent, so a prop carried along by its parent does not count
  // as moved.
  _initialPos = GetTransform().LocalPosition();
  _initialForward = GetTransform().Forward();
  // In Cover mode the pose is not checked, so the prop goes on absorbing however far it is pushed.
  if (DataStorage::Data::LevelState().Mode == GameMode::Cover) _disabled = true;
}

void HitAbsorber::FixedUpdate() {
  if (_disabled || !_absorb) return;
  const float moved = glm::length(GetTransform().LocalPosition() - _initialPos);
  // Rounding can take the dot product of two unit vectors slightly past 1, where acos gives NaN
  // and the angle test would fail silently; the clamp prevents that.
  const float cosine = std::clamp(glm::dot(glm::normalize(_initialForward), glm::normalize(GetTransform().Forward())),
                                  -1.0f, 1.0f);
  const float turned = glm::degrees(std::acos(cosine));
  // A turn of exactly the threshold still absorbs; the margin keeps rounding from tipping it.
  if (moved > _distanceThreshold || turned > _angleThreshold + kAngleMargin) {
    // One-way: putting the prop back in place does not make it absorb again.
    _absorb = false;
    GetGameObject().SetLayer(LayerIndex(Layers::Soft));
  }
}

void HitAbsorber::Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction) {
  auto* body = _rigidbody.Get();
  if (!body) return;
  // Forces do not move a kinematic body, so the first bullet frees it before pushing; later ones
  // only push.
  if (body->IsKinematic()) {
    body->SetKinematic(false);
    body->SetUseGravity(true);
  }
  body->AddForceAtPosition(direction * bulletImpulse, position, Platform::ForceMode::Impulse);
}

// --- ExplosionHandler ---

void ExplosionHandler::Explode(Explosive& bomb, float explosionRadius) {
  if (!_isActive) return;
  // Cleared before relaying, so a target whose own blast reaches back here cannot start the relay
  // again.
  _isActive = false;
  for (auto& target : _explosionTargets) {
    auto* go = target.Get();
    auto* receiver = go ? go->GetComponent<IExplosionTarget>() : nullptr;
    // A bad or destroyed entry is logged and passed over, so the rest of the list still receives
    // the blast.
    if (!receiver) {
      Platform::Log::Warning("ExplosionHandler on '{}': listed target '{}' has no explosion receiver, skipped", Name(),
                             go ? go->Name() : "<destroyed>");
      continue;
    }
    receiver->Explode(bomb, explosionRadius);
  }
  for (auto& element : _activateElements) {
    auto* go = element.Get();
    auto* activated = go ? go->GetComponent<IActivatedElement>() : nullptr;
    if (!activated) {
      Platform::Log::Warning("ExplosionHandler on '{}': listed element '{}' has no activated element, skipped", Name(),
                             go ? go->Name() : "<destroyed>");
      continue;
    }
    activated->Enable();
  }
  // Invoked last, when the targets have taken the blast and the elements are on.
  OnExplosion.Invoke();
}

void ExplosionDestroyer::Explode(Explosive& /*bomb*/, float /*explosionRadius*/) { GetGameObject().SetActive(false); }

// --- CollisionHandler ---

void CollisionHandler::Awake() {
  _collider = GetGameObject().GetComponent<Platform::Collider>();
  if (auto* c = _collider.Get()) c->SetTrigger(true);
}

void CollisionHandler::OnTriggerEnter(Platform::Collider& other) {
  auto* own = _collider.Get();
  // A disabled collider marks a handler that has already fired.
  if (own && !own->IsEnabled()) return;
  // The chosen collider counts whatever its layer; others need a layer in the mask, so a mask of 0
  // leaves only the chosen one.
  if (&other != _objectToCollide.Get() && !LayerMaskContains(_layerMask, other.GetGameObject().Layer())) return;
  if (own) own->SetEnabled(false);
  OnCollision.Invoke();
}

// --- CollisionEffectSpawner ---

void CollisionEffectSpawner::Start() { _impulseFilterSqr = _settings.impulseFilter * _settings.impulseFilter; }

void CollisionEffectSpawner::OnCollisionEnter(const Platform::Collision& collision) {
  if (!collision.gameObject || !LayerMaskContains(_settings.layerMask, collision.gameObject->Layer())) return;
  if (_settings.maxSpawnCount > 0 && _spawnCount >= _settings.maxSpawnCount) return;
  // Compares squares to avoid a root: a filter of 3 is stored as 9, and an impulse of (2, 2, 0)
  // gives 8, too weak. The square is taken in Start, so Setup must come earlier.
  if (glm::dot(collision.impulse, collision.impulse) < _impulseFilterSqr) return;
  // The null test keeps a destroyed exclusion from matching a collision that has no collider.
  for (auto& excluded : _exclusion)
    if (excluded.Get() && excluded.Get() == collision.collider) return;
  for (size_t i = 0; i < collision.ContactCount(); ++i) {
    PoolManager::SpawnObject(_settings.effectPrefab, collision.GetContact(i).point, Platform::QuatIdentity);
    ++_spawnCount;
  }
}

}  // namespace Game
