#pragma once
// The explosive prop an explosive template carries: its blast settings, as
// chunk files write them, and what props and blasts read of it.
#include "core/pool/PoolItemType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Game {

class Explosive : public Platform::Component {
 public:
  Explosive() { SetFrameHooks(0); }

  struct Settings {
    float explosionRadius = 0;
    float explosionForce = 0;
    float nextExplosionDelay = 0;
    int damage = 0;
    bool participateInSequences = false;
    float runningAgentExplosionRadius = 0;
    PoolItemType explosionPrefab = PoolItemType::None;
    bool operator==(const Settings&) const = default;
  };
  [[nodiscard]] const Settings& GetSettings() const noexcept { return _settings; }
  void SetSettings(const Settings& s) noexcept { _settings = s; }

  [[nodiscard]] float ExplosionRadius() const noexcept { return _settings.explosionRadius; }
  [[nodiscard]] float ExplosionForce() const noexcept { return _settings.explosionForce; }
  [[nodiscard]] int Damage() const noexcept { return _settings.damage; }
  // Made by a rocket or a grenade at its point of impact.
  [[nodiscard]] bool IsBulletExplosion() const noexcept { return _isBulletExplosion; }
  void SetBulletExplosion(bool v) noexcept { _isBulletExplosion = v; }
  // Walls give way to this blast.
  [[nodiscard]] bool DestroyWalls() const noexcept { return _destroyWalls; }
  void SetDestroyWalls(bool v) noexcept { _destroyWalls = v; }
  [[nodiscard]] bool SlowTime() const noexcept { return _slowTime; }
  // Gone off, or about to.
  [[nodiscard]] bool IsDestroyed() const noexcept { return _isDestroyed; }
  void SetDestroyed(bool v) noexcept { _isDestroyed = v; }
  // The centre of the explosive's collider's world bounds; its position when
  // it has no collider.
  [[nodiscard]] Platform::Vector3 GetCenter() const;

 private:
  Settings _settings;
  bool _isBulletExplosion = false;
  bool _destroyWalls = true;
  bool _slowTime = true;
  bool _isDestroyed = false;
};

}  // namespace Game
