#pragma once
// A continuous beam that grows from the muzzle, follows the aim while the
// touch is held and hurts the characters on it again after every damage
// interval. It lives until stopped.
#include "shooting/projectiles/BulletController.h"

namespace Platform {
class LineRenderer;
}

namespace Game {

class BulletControllerLaser final : public BulletController {
 public:
  void SetBeam(float maxLength, float damageInterval, Platform::LineRenderer* line, Platform::Transform* tip);

  void Init(const Platform::Vector3& velocity, float impulse, int32_t damage, bool isFakeDamage, float upImpulse,
            float forwardImpulse, float trailTimeMultiplier, bool secondary) override;
  void PrepareSpawn() override;
  // Turns halfway toward the direction (not renormalised) from the parent's origin.
  void SetDirection(const Platform::Vector3& direction);
  void Stop() { Die(); }

  [[nodiscard]] float CurrentLength() const noexcept { return _currLaserLenght; }
  [[nodiscard]] float DrawnLength() const noexcept { return _drawnLength; }
  [[nodiscard]] const Platform::Vector3& Direction() const noexcept { return _direction; }
  void Awake() override;

 protected:
  [[nodiscard]] float DefaultLifeTime() const override;
  void Step(float dt) override;
  void OnBulletHit(const Platform::RaycastHit& hit, const Platform::Vector3& direction, bool withDeath) override;

 private:
  float _maxLaserLenght = 10;
  float _damageInterval = 0.1f;
  Platform::Handle<Platform::LineRenderer> _lineRenderer;
  Platform::Transform* _tipTransform = nullptr;  // a child of the beam
  Platform::Vector3 _direction{0, 0, 1};
  float _velocityMagnitude = 10;
  float _currLaserLenght = 0;
  float _drawnLength = 0;
  float _resetDamageTime = 0.1f;
};

}  // namespace Game
