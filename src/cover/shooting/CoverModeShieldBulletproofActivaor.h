#pragma once
// The bulletproof variant of the hostage's shield: it watches the player's
// own bullets instead of the enemies. A bullet heading for the hostage
// (its forward ray meets the shield layer) asks for slow motion once per
// activation when it comes within the slow-time radius and raises a screen
// between the hostage and the player within the activation radius; while
// the screen is up, bullets inside the ricochet sphere glance off it.
#include <vector>

#include "core/scene/TransformHandle.h"
#include "cover/shooting/CoverModeShieldActivaor.h"
#include "shooting/projectiles/BulletController.h"

namespace Game {

class BulletDieEvent;
class BulletInitEvent;
class Player;

class CoverModeShieldBulletproofActivaor final : public CoverModeShieldActivaor {
 public:
  struct BulletproofTuning {
    float slowTimeRadius = 1;
    float ricochetRadius = 1;
    bool ricochetBulletTrail = true;
    float ricochetBulletVelocitySlowdown = 1;
  };
  static inline constexpr float kBulletRay = 10;  // units ahead of a bullet

  CoverModeShieldBulletproofActivaor() { SetFrameHooks(kUpdate | kLateUpdate); }

  void SetBulletproofTuning(const BulletproofTuning& tuning) { _bulletproof = tuning; }
  [[nodiscard]] size_t TrackedBullets() const noexcept { return _bullets.size(); }
  [[nodiscard]] Platform::Transform* ShieldTransform() const { return _shieldTransform.Get(); }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 protected:
  void InitController() override;
  void SpawnShield(const Platform::Vector3& direction) override;
  void RechargeShield() override;
  void Listen(bool on) override;
  void ApproachRule() override {}

 private:
  void OnBulletInit(const BulletInitEvent& e);
  void OnBulletDie(const BulletDieEvent& e);
  [[nodiscard]] Platform::Vector3 HostageCentre() const;

  BulletproofTuning _bulletproof;
  bool _isSlowTime = false;
  Platform::Handle<Player> _player;
  TransformHandle _shieldTransform;
  std::vector<FlightRef> _bullets;
  bool _bulletsListening = false;
};

}  // namespace Game
