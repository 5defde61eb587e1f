#pragma once
// The explosive prop an explosive template carries: its blast settings, as
// chunk files write them, and what props and blasts read of it. The
// explosion manager blows it up (shooting/blast/ExplosionManager).
#include <cstdint>

#include "core/pool/PoolItemType.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Game {

// Chooses both the sound and the haptic of a blast.
enum class ExplosionHapticPower : int32_t { Low = 0, Medium = 1, High = 2, Grenade = 3 };

class Explosive : public Platform::Component {
 public:
  Explosive() { SetFrameHooks(0); }

  struct Settings {
    float explosionRadius = 0;
    float explosionForce = 0;
    float nextExplosionDelay = 0.25f;  // seconds before going off when a neighbour sets it off
    int damage = 0;
    bool participateInSequences = true;
    float runningAgentExplosionRadius = 1.5f;
    PoolItemType explosionPrefab = PoolItemType::None;
    bool operator==(const Settings&) const = default;
  };
  // What the template sets beside the chunk's settings.
  struct Look {
    PoolItemType explosionPrefabNonLetal = PoolItemType::None;
    bool burnsFloor = true;
    PoolItemType floorBurnPrefab = PoolItemType::None;
    ExplosionHapticPower hapticPower = ExplosionHapticPower::Low;
    bool forceTriggerSequence = false;
  };
  [[nodiscard]] const Settings& GetSettings() const noexcept { return _settings; }
  void SetSettings(const Settings& s) noexcept { _settings = s; }
  [[nodiscard]] const Look& GetLook() const noexcept { return _look; }
  void SetLook(const Look& l) noexcept { _look = l; }

  [[nodiscard]] float ExplosionRadius() const noexcept { return _settings.explosionRadius; }
  [[nodiscard]] float RunningAgentExplosionRadius() const noexcept { return _settings.runningAgentExplosionRadius; }
  [[nodiscard]] float ExplosionForce() const noexcept { return _settings.explosionForce; }
  [[nodiscard]] int Damage() const noexcept { return _settings.damage; }
  [[nodiscard]] bool ParticipateInSequences() const noexcept { return _settings.participateInSequences; }
  [[nodiscard]] bool ForceTriggerSequence() const noexcept { return _look.forceTriggerSequence; }
  [[nodiscard]] ExplosionHapticPower HapticPower() const noexcept { return _look.hapticPower; }
  // Made by a rocket or a grenade at its point of impact.
  [[nodiscard]] bool IsBulletExplosion() const noexcept { return _isBulletExplosion; }
  void SetBulletExplosion(bool v) noexcept { _isBulletExplosion = v; }
  // Walls give way to this blast.
  [[nodiscard]] bool DestroyWalls() const noexcept { return _destroyWalls; }
  void SetDestroyWalls(bool v) noexcept { _destroyWalls = v; }
  [[nodiscard]] bool SlowTime() const noexcept { return _slowTime; }
  void SetSlowTime(bool v) noexcept { _slowTime = v; }
  [[nodiscard]] const Platform::AnimationCurve& CoverModeTimescaleCurve() const noexcept { return _coverModeTimescaleCurve; }
  void SetCoverModeTimescaleCurve(Platform::AnimationCurve c) { _coverModeTimescaleCurve = std::move(c); }
  // Gone off, or queued to; never back.
  [[nodiscard]] bool IsDestroyed() const noexcept { return _isDestroyed; }
  void SetDestroyed(bool v) noexcept { _isDestroyed = v; }
  // Its blast has happened (at most once).
  [[nodiscard]] bool HasExploded() const noexcept { return _hasExploded; }
  void SetExploded() noexcept { _hasExploded = true; }
  // The centre of the explosive's collider's world bounds; its position when
  // it has no collider.
  [[nodiscard]] Platform::Vector3 GetCenter() const;

  [[nodiscard]] virtual float GetExplosionDelay() const { return _settings.nextExplosionDelay; }
  // The non-lethal effect while explosions are non-lethal.
  [[nodiscard]] virtual PoolItemType GetExplosionPrefab() const;
  // Leaves fire where the explosive rests on a floor (lethal blasts only).
  void TryBurnFloor();
  [[nodiscard]] bool TouchesFloor() const noexcept { return _touchesFloor; }

  void OnCollisionEnter(const Platform::Collision& collision) override;
  void OnCollisionStay(const Platform::Collision& collision) override;
  void OnCollisionExit(const Platform::Collision& collision) override;

 private:
  void OnFloorContact(const Platform::Collision& collision);

  Settings _settings;
  Look _look;
  Platform::AnimationCurve _coverModeTimescaleCurve = Platform::AnimationCurve::Constant(0, 1, 1);
  bool _isBulletExplosion = false;
  bool _destroyWalls = true;
  bool _slowTime = true;
  bool _isDestroyed = false;
  bool _hasExploded = false;
  Platform::Vector3 _collisionPoint{0, 0, 0};
  bool _touchesFloor = false;
};

}  // namespace Game
