#pragma once
// The numbers of one weapon model (bullet kind and speed, fire rate, burst,
// dispersion, damage, impulses, camera kick) and its own effects when it
// fires. One per weapon model template; the shooter reads it.
//
// In cover levels speed, rates, dispersion and kick take a cover factor: the
// weapon's own when its switch is on, else the remote one.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/pool/PoolItemType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "skins/weapons/ISkinGun.h"

namespace Platform {
class Transform;
class GameObject;
class MeshRenderer;
struct Material;
}  // namespace Platform

namespace Game {

// Enemy guns carry it too: the skins' weapons fire through it.
class WeaponData : public Platform::Component, public Skins::ISkinGun {
 public:
  // What a weapon template sets.
  struct Stats {
    PoolItemType shootEffect = PoolItemType::None;
    PoolItemType bulletShellPrefab = PoolItemType::None;
    PoolItemType bulletPrefab = PoolItemType::PlayerPistolBullet;
    float bulletSpeed = 60;  // units per second
    float bulletImpulse = 0;
    float upBodyImpulse = 0;
    float forwardBodyImpulse = 0;
    float shootRate = 0.35f;  // seconds between accepted shots
    int burstCount = 1;       // rounds (burst) or bullets per gun (volley)
    float burstRate = 0;      // seconds between rounds; 0: volley
    float burstRecoilAdditionalAngle = 0;  // degrees per round
    float dispersion = 0;
    int firstShotInTapDirectionRate = 1;
    float shakeDuration = 0.05f, shakeStrength = 0, shakeResetDuration = 0.1f;
    bool isNormalDistribution = false;
    int normalDistributionN = 4;
    int damage = 100;
    bool isFakeDamage = false;
    bool isContinuousShooting = false;
    // Own cover factors, used while the matching switch is on.
    bool overrideBulletSpeedModifier = false;
    float bulletSpeedModifier = 1;
    bool overrideShootRateModifier = false;
    float shootRateModifier = 1;
    bool overrideBurstRateModifier = false;
    float burstRateModifier = 1;
    bool overrideShakeStrengthModifier = false;
    float shakeStrengthModifier = 0.1f;
    bool overrideDispersionModifier = false;
    float dispersionModifier = 1;
  };

  WeaponData() { SetFrameHooks(0); }

  // Checks the template's values once: counts that divide are raised to 1,
  // logged with the weapon's name.
  void SetStats(const Stats& stats);
  [[nodiscard]] const Stats& GetStats() const noexcept { return _stats; }
  void SetShootPoints(std::vector<Platform::Transform*> points);
  void SetBulletShellPoint(Platform::Transform* point);
  // The object the camera kick moves (the main camera's holder).
  void SetCameraParent(Platform::Transform* parent);

  // Cover rule applied.
  [[nodiscard]] float BulletSpeed() const;
  [[nodiscard]] float ShootRate() const;
  [[nodiscard]] float BurstRate() const override;
  [[nodiscard]] float Dispersion() const override;
  [[nodiscard]] float CoverModeBulletSpeed() const;
  [[nodiscard]] float CoverModeShootRate() const;
  [[nodiscard]] float CoverModeBurstRate() const;
  [[nodiscard]] float CoverModeShakeStrength() const;
  [[nodiscard]] float CoverModeDispersion() const;

  // The muzzle point in use; the weapon's own transform without points.
  [[nodiscard]] Platform::Transform* ShootPoint() const override;
  [[nodiscard]] size_t ShootPointIndex() const noexcept { return _shootPointIndex; }
  [[nodiscard]] PoolItemType BulletPrefab() const noexcept override { return _stats.bulletPrefab; }
  [[nodiscard]] float BulletImpulse() const noexcept override { return _stats.bulletImpulse; }
  [[nodiscard]] float UpBodyImpulse() const noexcept { return _stats.upBodyImpulse; }
  [[nodiscard]] float ForwardBodyImpulse() const noexcept { return _stats.forwardBodyImpulse; }
  [[nodiscard]] int BurstCount() const noexcept override { return _stats.burstCount; }
  [[nodiscard]] float BurstRecoilAdditionalAngle() const noexcept { return _stats.burstRecoilAdditionalAngle; }
  [[nodiscard]] int FirstShotInTapDirectionRate() const noexcept { return _stats.firstShotInTapDirectionRate; }
  [[nodiscard]] bool IsNormalDistribution() const noexcept { return _stats.isNormalDistribution; }
  [[nodiscard]] int NormalDistributionN() const noexcept { return _stats.normalDistributionN; }
  [[nodiscard]] int Damage() const noexcept { return _stats.damage; }
  [[nodiscard]] bool IsFakeDamage() const noexcept { return _stats.isFakeDamage; }
  [[nodiscard]] bool IsContinuousShooting() const noexcept { return _stats.isContinuousShooting; }

  // Takes the scene's camera holder as the object its kick moves.
  void Awake() override;

  // Next muzzle point.
  void Shoot() override;
  // Muzzle flash, shell, camera kick.
  void ShootEffects() override;
  // The materials the customisation screens show the model with.
  void SetLooks(Platform::MeshRenderer* renderer, std::shared_ptr<Platform::Material> masked,
                std::shared_ptr<Platform::Material> ui);
  void EnableMasking() override;
  void EnableUiMaterial() override;

 private:
  [[nodiscard]] static bool IsCoverLevel();
  Stats _stats;
  std::vector<Platform::Transform*> _shootPoints;  // children of the weapon: live as long as it
  Platform::Transform* _bulletShellPoint = nullptr;
  Platform::Transform* _cameraParent = nullptr;
  Platform::Handle<Platform::GameObject> _cameraParentObject;
  Platform::Sequence _shootSequence1, _shootSequence2;
  Platform::Handle<Platform::MeshRenderer> _renderer;
  std::shared_ptr<Platform::Material> _maskedMaterial, _uiMaterial;
  size_t _shootPointIndex = 0;
};

}  // namespace Game
