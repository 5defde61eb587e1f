#pragma once
// The shield wave cover mode throws from a hostage: it slides along the
// ground (a probe down each physics step), sweeps the box of its collider
// forward, goes through walls without dying and hurts the enemies on its
// way (never hostages). Against an armored runner its damage can become a
// share of that runner's full health for the rest of the flight.
#include <array>
#include <cstdint>

#include "platform/physics/RaycastHit.h"
#include "shooting/projectiles/BulletController.h"

namespace Platform {
class Collider;
class GameObject;
}  // namespace Platform

namespace Game {

class BulletControllerShield final : public BulletController {
 public:
  // The full health of the armored runner above a hit object, or 0 when
  // there is none. Cover mode installs it; unset, no runner counts as armored.
  using ArmoredHealthQuery = int32_t (*)(const Platform::GameObject& hitObject);
  static void SetArmoredHealthQuery(ArmoredHealthQuery query) noexcept;

  BulletControllerShield() { SetFrameHooks(kUpdate | kFixedUpdate); }

  void SetShield(float lifeTime, float bossDamagePercent, Platform::Collider* collider);
  [[nodiscard]] float BossDamagePercent() const noexcept { return _bossDamagePercent; }

  void FixedUpdate() override;

 protected:
  [[nodiscard]] float DefaultLifeTime() const override { return _lifeTime; }
  void UpdateHits(const Platform::Vector3& oldPosition, const Platform::Vector3& direction, float& distance) override;
  void OnBulletHitCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction) override;

 private:
  float _lifeTime = 1;
  float _bossDamagePercent = 0;
  Platform::Handle<Platform::Collider> _collider;
  std::array<Platform::RaycastHit, 1> _raycastHits{};
};

}  // namespace Game
