#pragma once
// A pooled object that goes back to the pool after its life time in game
// (scaled) seconds; paused time keeps it out.
#include "core/pool/IPoolItem.h"
#include "platform/engine/Component.h"

namespace Game {

class PoolItemTime final : public Platform::Component, public IPoolItem {
 public:
  explicit PoolItemTime(float lifeTime = 1.0f) : _lifeTime(lifeTime) { SetFrameHooks(kUpdate); }

  void Update() override;

  [[nodiscard]] PoolItemType GetPoolItemType() const override { return _type; }
  void SetPoolItemType(PoolItemType type) override { _type = type; }
  [[nodiscard]] Platform::GameObject* GetGameObject() override { return &Component::GetGameObject(); }
  void PrepareSpawn() override;
  void ReturnToPool() override;

  [[nodiscard]] float LifeTime() const noexcept { return _lifeTime; }
  [[nodiscard]] float LifeTimer() const noexcept { return _lifeTimer; }

 private:
  float _lifeTime;
  float _lifeTimer = 0;
  PoolItemType _type = PoolItemType::None;
};

}  // namespace Game
