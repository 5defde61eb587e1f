/*
 * Counts a pooled object's life down frame by frame and returns it at zero; each spawn restarts
 * the full count.
 */
#include "core/pool/PoolItemTime.h"

#include "core/pool/PoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Game {

void PoolItemTime::Update() {
  _lifeTimer -= Platform::Time::DeltaTime();
  if (_lifeTimer <= 0) ReturnToPool();
}

void PoolItemTime::PrepareSpawn() {
  _lifeTimer = _lifeTime;
  Component::GetGameObject().SetActive(true);
}

void PoolItemTime::ReturnToPool() {
  // Switched off before the hand-over, so the object is inactive even when the pool refuses it.
  Component::GetGameObject().SetActive(false);
  PoolManager::ReturnToPool(*this);
}

}  // namespace Game
