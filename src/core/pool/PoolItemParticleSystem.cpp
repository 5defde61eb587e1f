/*
 * Runs a particle effect from hand-out to return: a spawn restarts the timer and triggers the
 * emitters, and Update sends the item back when the timer runs out.
 */
#include "core/pool/PoolItemParticleSystem.h"

#include "core/pool/PoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Game {

void PoolItemParticleSystem::Awake() { _localScale = GetTransform().LocalScale(); }

void PoolItemParticleSystem::Update() {
  _lifeTimer -= Platform::Time::DeltaTime();
  if (_lifeTimer <= 0) ReturnToPool();
}

void PoolItemParticleSystem::PrepareSpawn() {
  _lifeTimer = _lifeTime;
  Component::GetGameObject().SetActive(true);
  GetTransform().SetLocalScale(_localScale);
  // A destroyed emitter gives a null handle, the cast of null stays null, and the loop passes over
  // it.
  for (auto& h : _particleSystems)
    if (auto* e = dynamic_cast<IParticleEmitter*>(h.GetAlive())) e->Emit(1);
}

void PoolItemParticleSystem::ReturnToPool() {
  for (auto& h : _particleSystems)
    if (auto* e = dynamic_cast<IParticleEmitter*>(h.GetAlive())) e->Clear();
  Component::GetGameObject().SetActive(false);
  PoolManager::ReturnToPool(*this);
}

}  // namespace Game
