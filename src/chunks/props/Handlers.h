#pragma once
// Small handlers through which props react to bullets, blasts and contacts:
// a loose prop that catches bullets until knocked out of place, callbacks on
// hits and contacts, a one-shot blast relay, and pooled effects at hard knocks.
#include <vector>

#include "core/contracts/IExplosionTarget.h"
#include "core/contracts/IHitTarget.h"
#include "core/events/HandlerList.h"
#include "core/pool/PoolItemType.h"
#include "platform/engine/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Game {

class HitAbsorber final : public Platform::Component, public IHitTarget {
 public:
  HitAbsorber() { SetFrameHooks(kFixedUpdate); }

  void SetThresholds(float distance, float angleDegrees) noexcept {
    _distanceThreshold = distance;
    _angleThreshold = angleDegrees;
  }
  [[nodiscard]] bool IsAbsorbing() const noexcept { return _absorb; }

  void Start() override;
  void FixedUpdate() override;
  void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction) override;

 private:
  Platform::Handle<Platform::Rigidbody> _rigidbody;
  Platform::Vector3 _initialPos{0, 0, 0};
  Platform::Vector3 _initialForward{0, 0, 1};
  float _distanceThreshold = 1;
  float _angleThreshold = 15;
  bool _absorb = true;
  bool _disabled = false;
};

class HitHandler final : public Platform::Component, public IHitTarget {
 public:
  HitHandler() { SetFrameHooks(0); }
  HandlerList<> OnHit;
  void Shoot(float /*bulletImpulse*/, const Platform::Vector3& /*position*/,
             const Platform::Vector3& /*direction*/) override {
    OnHit.Invoke();
  }
};

// Relays the first blast to its targets and switches its elements on.
class ExplosionHandler : public Platform::Component, public IExplosionTarget {
 public:
  ExplosionHandler() { SetFrameHooks(0); }

  [[nodiscard]] std::vector<Platform::Handle<Platform::GameObject>>& ExplosionTargets() noexcept {
    return _explosionTargets;
  }
  [[nodiscard]] std::vector<Platform::Handle<Platform::GameObject>>& ActivateElements() noexcept {
    return _activateElements;
  }
  HandlerList<> OnExplosion;

  void Explode(Explosive& bomb, float explosionRadius) override;

 private:
  std::vector<Platform::Handle<Platform::GameObject>> _explosionTargets;
  std::vector<Platform::Handle<Platform::GameObject>> _activateElements;
  bool _isActive = true;
};

class ExplosionDestroyer final : public Platform::Component, public IExplosionTarget {
 public:
  ExplosionDestroyer() { SetFrameHooks(0); }
  void Explode(Explosive& bomb, float explosionRadius) override;
};

// Fires once, when its chosen collider or a collider of its layers enters.
class CollisionHandler final : public Platform::Component {
 public:
  CollisionHandler() { SetFrameHooks(0); }
  void Setup(uint32_t layerMask, Platform::Collider* objectToCollide) noexcept {
    _layerMask = layerMask;
    _objectToCollide = objectToCollide;
  }
  HandlerList<> OnCollision;

  void Awake() override;
  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  uint32_t _layerMask = 0;
  Platform::Handle<Platform::Collider> _objectToCollide;
  Platform::Handle<Platform::Collider> _collider;
};

class CollisionEffectSpawner final : public Platform::Component {
 public:
  CollisionEffectSpawner() { SetFrameHooks(0); }
  struct Settings {
    float impulseFilter = 0;
    int maxSpawnCount = 0;  // 0 or less: no cap
    uint32_t layerMask = 0;
    PoolItemType effectPrefab = PoolItemType::None;
  };
  void Setup(const Settings& settings) noexcept { _settings = settings; }
  void AddExclusion(Platform::Collider* collider) { _exclusion.emplace_back(collider); }
  void SetSpawnCount(int count) noexcept { _spawnCount = count; }
  [[nodiscard]] int SpawnCount() const noexcept { return _spawnCount; }

  void Start() override;
  void OnCollisionEnter(const Platform::Collision& collision) override;

 private:
  Settings _settings;
  std::vector<Platform::Handle<Platform::Collider>> _exclusion;
  int _spawnCount = 0;
  float _impulseFilterSqr = 0;
};

// True when bit `layer` of the mask is set.
[[nodiscard]] constexpr bool LayerMaskContains(uint32_t mask, int layer) noexcept {
  return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

}  // namespace Game
