#pragma once
// A killable with a ragdoll: animated while alive, physical once dead. A dead
// body keeps taking impulses, kill effects and kill sounds from later hits;
// OnKilled and the down events fire only on the hit that killed it.
#include "shooting/killables/Killable.h"

namespace Game {

class KillableRagdoll : public Killable {
 public:
  void Activate() override;
  void Deactivate() override;
  void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction,
             float upImpulse, float forwardImpulse, Platform::Collider* target, int32_t damage, bool isFakeDamage,
             const PlayerBulletEffect& effects, bool secondaryBullet, DamageCause damageCause) override;
  void StunEnable(float stunSpeed) override;
  void StunDisable() override;
  virtual void SetVelocity(const Platform::Vector3& velocity);

  // Where bolts and sticky projectiles attach: the head for a head collider,
  // else the body's rigid body.
  [[nodiscard]] Platform::Transform* GetBaseTransform(const Platform::Collider* collider) const;
  // 1 outside cover mode; in cover mode the tuning's compensation of ragdoll
  // throws at the current time scale.
  [[nodiscard]] static float GetImpulseMultiplier();

  void Awake() override;

 protected:
  void OnKilled(const Platform::Vector3& position, const PlayerBulletEffect& effects) override;
  void Kill(DamageCause damageCause, int32_t damage, const Platform::Vector3& position) override;
  void EnableAnimation(bool on);
};

}  // namespace Game
