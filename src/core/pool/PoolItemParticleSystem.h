#pragma once
// A pooled particle effect: emits one particle from each of its systems when
// handed out, goes back after its life time in game seconds, and always comes
// back with the local scale it was made with (a scaled parent does not stick).
#include <vector>

#include "core/pool/IPoolItem.h"
#include "core/pool/ParticleEmitter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Game {

class PoolItemParticleSystem final : public Platform::Component, public IPoolItem {
 public:
  explicit PoolItemParticleSystem(float lifeTime = 1.0f) : _lifeTime(lifeTime) { SetFrameHooks(kUpdate); }

  // Components implementing IParticleEmitter, in emission order (set on the template).
  void AddParticleSystem(Platform::Component& system) { _particleSystems.emplace_back(&system); }

  void Awake() override;
  void Update() override;

  [[nodiscard]] PoolItemType GetPoolItemType() const override { return _type; }
  void SetPoolItemType(PoolItemType type) override { _type = type; }
  [[nodiscard]] Platform::GameObject* GetGameObject() override { return &Component::GetGameObject(); }
  void PrepareSpawn() override;
  void ReturnToPool() override;

  [[nodiscard]] float LifeTime() const noexcept { return _lifeTime; }

 private:
  float _lifeTime;
  std::vector<Platform::Handle<Platform::Component>> _particleSystems;
  Platform::Vector3 _localScale{1, 1, 1};
  float _lifeTimer = 0;
  PoolItemType _type = PoolItemType::None;
};

}  // namespace Game
