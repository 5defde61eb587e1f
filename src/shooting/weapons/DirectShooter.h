#pragma once
// The player's gun as the game logic sees it. Given the aimed hit and the hit
// under the finger, it decides whether a shot is allowed now, turns the
// player toward the target and, after the shoot delay, fires the bullets of
// every weapon held: all at once (a volley) or as a burst of rounds spaced in
// time with a climbing kick. It steers live beams and reports shots that hit
// nothing. One per round; the game controller owns it and ticks Update.
//
// Times are scaled game time: the shot's timeline runs on the level's manual
// tween clock. A shot's callbacks keep the weapons of the accepted shot as
// handles, so a weapon swap mid-burst cannot leave them dangling.
#include <memory>
#include <vector>

#include "core/configs/TuningAssets.h"
#include "core/events/Handler.h"
#include "core/events/HandlerList.h"
#include "core/types/LevelType.h"
#include "platform/engine/Object.h"
#include "platform/physics/RaycastHit.h"
#include "platform/tween/Tween.h"
#include "shooting/projectiles/BulletController.h"

namespace Game {

class WeaponData;
class WeaponBurst;
class WeaponsUpdatedEvent;
class SuppressNextShot;
class ForceNextShot;

class DirectShooter final : public HandlerOwner {
 public:
  DirectShooter(std::shared_ptr<const Configs::ShootModeConfig> config, GameMode gameMode);
  ~DirectShooter() override;
  DirectShooter(const DirectShooter&) = delete;
  DirectShooter& operator=(const DirectShooter&) = delete;

  // Raised when a shot's bullets are about to be fired (after the delay).
  HandlerList<> ShotStarted;

  void Shoot(const Platform::RaycastHit& hitInfo, const Platform::RaycastHit& touchInfo);
  // Turns the player toward the hit without shooting (cover mode).
  void UpdateWeaponRotation(const Platform::RaycastHit& hitInfo);
  // Stops every live beam.
  void EndShoot();
  // Per frame: the shots' miss reports; reported shots are dropped.
  void Update();

  [[nodiscard]] float GetBulletSpeed() const;
  [[nodiscard]] WeaponData* MainWeapon() const;
  [[nodiscard]] bool IsContinuousShooting() const;
  [[nodiscard]] int ShotsMade() const noexcept { return _shotsMade; }
  [[nodiscard]] size_t LiveBeams() const noexcept { return _lasers.size(); }
  [[nodiscard]] size_t PendingBursts() const noexcept { return _bursts.size(); }
  [[nodiscard]] size_t WeaponCount() const noexcept { return _weaponData.size(); }
  // Where the player stands (the weapon holder); the origin without one.
  [[nodiscard]] Platform::Vector3 PlayerPosition() const;

 private:
  using WeaponRef = Platform::Handle<WeaponData>;
  void OnWeaponsUpdated(const WeaponsUpdatedEvent& e);
  void OnSuppressNextShot(const SuppressNextShot& e);
  void OnForceNextShot(const ForceNextShot& e);
  void Turn(const Platform::Vector3& direction);
  void FireVolley(const std::vector<WeaponRef>& weapons, const std::vector<Platform::Vector3>& directions,
                  const Platform::Vector3& touch, WeaponBurst& burst);
  void FireBurstRound(int k, const std::vector<WeaponRef>& weapons, const std::vector<Platform::Vector3>& directions,
                      const Platform::Vector3& touch, WeaponBurst& burst);
  BulletController* FireBullet(WeaponData& weapon, const Platform::Vector3& direction, const Platform::Vector3& touch,
                               WeaponBurst& burst, bool straight, bool secondary);
  void KeepBeam(BulletController* bullet, WeaponData& weapon);
  void PlayShotSound() const;
  static void PlayHaptic(bool shotgun);

  std::shared_ptr<const Configs::ShootModeConfig> _config;
  GameMode _gameMode;
  std::vector<WeaponRef> _weaponData;
  std::vector<FlightRef> _lasers;
  double _lastShootTime = 0;
  Platform::Sequence _weaponRotationSequence;
  std::vector<Platform::Sequence> _shotSequences;
  int _shotsMade = 0;
  bool _suppressNextShot = false;
  bool _forceNextShot = false;
  Platform::Vector3 _forceNextPoint{0, 0, 0};
  std::vector<std::shared_ptr<WeaponBurst>> _bursts;
  float _trailTimeMultiplier = 1;
  bool _isFullRotationWithoutReset = false;
  Platform::Quaternion _restRotation{1, 0, 0, 0};
};

// Makes the round's shooter with the loaded shoot-mode configuration.
class ShooterFabric final {
 public:
  ShooterFabric() = delete;
  [[nodiscard]] static std::unique_ptr<DirectShooter> GetShooter(GameMode gameMode);
};

}  // namespace Game
