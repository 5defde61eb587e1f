#pragma once
// Rockets and grenades: where they hit they make an explosive object and hand
// it to the game controller (BulletCollideObjectEvent), whose explosion does
// the damage. One explosion per flight.
#include <string>

#include "shooting/projectiles/BulletController.h"

namespace Game {

class ExplosiveProjectile : public BulletController {
 public:
  // The template of the explosive made at the point of impact.
  void SetExplosivePrefab(std::string templatePath) { _explosivePrefab = std::move(templatePath); }
  void PrepareSpawn() override;

 protected:
  void Explode(const Platform::Vector3& point);
  [[nodiscard]] bool HasExploded() const noexcept { return _exploded; }

 private:
  std::string _explosivePrefab;
  bool _exploded = false;
};

// Explodes at the first hard, character or explosive hit; never shoots a
// character itself.
class RocketController final : public ExplosiveProjectile {
 protected:
  void Step(float dt) override;
};

// Explodes at a character or a hard surface; explosives on its way are only
// reported.
class GrenadeController final : public ExplosiveProjectile {
 protected:
  void Step(float dt) override;
  void OnBulletHitCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction) override;
  void OnBulletHit(const Platform::RaycastHit& hit, const Platform::Vector3& direction, bool withDeath) override;

 private:
  void TryExplode(const Platform::RaycastHit& hit);
  float _lastDt = 0;
};

}  // namespace Game
