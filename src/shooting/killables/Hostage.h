#pragma once
// A hostage: a ragdoll killable whose health type comes from the first
// health-type source on its object, with a help balloon shown while it is
// active. Removal always kills it, so its loss is always reported. In cover
// mode the later bullets of one shot leave it alone, and an enemy reaching
// any hostage takes every hostage of the scene out (cover mode counts the
// loss).
#include "core/events/Handler.h"
#include "shooting/killables/KillableRagdoll.h"
#include "skins/sources/SkinSourceBases.h"

namespace Game {

class EnemyReachedAgentEvent;

class Hostage final : public KillableRagdoll {
 public:
  void SetHelpBanner(Platform::GameObject* banner) { _helpBanner = banner; }
  void SetIgnoreHelpBalloon(bool ignore) noexcept { _ignoreHelpBalloon = ignore; }
  [[nodiscard]] Platform::GameObject* HelpBanner() const { return _helpBanner.Get(); }

  void Activate() override;
  void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction,
             float upImpulse, float forwardImpulse, Platform::Collider* target, int32_t damage, bool isFakeDamage,
             const PlayerBulletEffect& effects, bool secondaryBullet, DamageCause damageCause) override;
  void Annihilate(bool withPoints, DamageCause damageCause) override;

  void Awake() override;
  void OnDestroy() override;

 protected:
  void Kill(DamageCause damageCause, int32_t damage, const Platform::Vector3& position) override;

 private:
  // The first source (active and enabled ones only when asked); false when none.
  bool ReadHealthType(bool activeOnly);
  void ShowBalloon(bool show);
  void OnEnemyReachedAgent(const EnemyReachedAgentEvent& event);

  Platform::Handle<Platform::GameObject> _helpBanner;
  bool _ignoreHelpBalloon = false;
};

// A health-type source that always answers one type (the classic hostage templates).
class FixedHealthTypeSource final : public Skins::HealthTypeSourceBase {
 public:
  explicit FixedHealthTypeSource(HealthType type = HealthType::Hostage) : _type(type) {}
  [[nodiscard]] HealthType GetHealthType() override { return _type; }

 private:
  HealthType _type;
};

}  // namespace Game
