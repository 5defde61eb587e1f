#pragma once
// Effects variants per character family: which pooled effects and sounds a
// hit, a kill and a head shot make, and whether a kill pushes the ragdoll.
#include <string>

#include "platform/engine/Scenes.h"
#include "skins/roles/BaseSkinEffects.h"
#include "skins/sources/SkinSourceBases.h"

namespace Game::Skins {

class PlayerSkinEffects final : public BaseSkinEffects {
 public:
  using BaseSkinEffects::KillEffect;
  // Pushes the head (15 to 30 N*s along the shot), then, with blood on, a
  // new copy of the head blood.
  void KillEffect(const Platform::Vector3& direction) override;
  void SetBloodEffect(Platform::Template blood) { _bloodEffect = std::move(blood); }

 private:
  Platform::Template _bloodEffect;
};

class ConfigurableSkinEffects : public BaseSkinEffects {
 public:
  void Init(BaseSkinBody& skinBody, BaseSkinMeshRenderer& meshRenderer) override;
  using BaseSkinEffects::KillEffect;
  void KillEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                  const Platform::Vector3& direction, bool isHeadShot) override;
  void DamageEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                    const Platform::Vector3& direction) override;
  void KillSound() override;
  void DamageSound() override;
  void SetSource(ConfigurableSkinSourceBase* source) { _source = source; }
  [[nodiscard]] const SkinPrefabConfig::SkinData* Data() const noexcept { return _data; }

 protected:
  Platform::Handle<ConfigurableSkinSourceBase> _source;
  std::shared_ptr<const SkinPrefabConfig> _catalogue;  // keeps _data alive
  const SkinPrefabConfig::SkinData* _data = nullptr;
};

class BeanSkinEffects final : public ConfigurableSkinEffects {
 public:
  using BaseSkinEffects::KillEffect;
  void KillEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                  const Platform::Vector3& direction, bool isHeadShot) override;
};

class BlockySkinEffects final : public ConfigurableSkinEffects {
 public:
  using BaseSkinEffects::KillEffect;
  // The kill effect and death sound come after the delay, on the level timer.
  void KillEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                  const Platform::Vector3& direction, bool isHeadShot) override;
  void KillSound() override;
  void SetDeathDelay(float seconds) { _deathDelay = seconds; }

 private:
  void KillEnd();
  float _deathDelay = 1;  // seconds of game time
  Platform::Vector3 _killDirection{0, 0, 0};
};

// Alien, robot and zombie: a head-shot kill removes the head instead of
// bleeding; their mesh renderer is an EnemyPartsSkinMeshRenderer.
class FamilySkinEffects : public BaseSkinEffects {
 public:
  struct Family {
    PoolItemType Damage, DamageCover, HeadShot, HeadFountain;
    const char* DeathSound;
  };
  explicit FamilySkinEffects(const Family& family) : _family(family) {}
  using BaseSkinEffects::KillEffect;
  void KillEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                  const Platform::Vector3& direction, bool isHeadShot) override;
  void DamageEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                    const Platform::Vector3& direction) override;
  void KillSound() override;
  void DamageSound() override;
  [[nodiscard]] bool IsNeedKillImpulse(bool isHeadTarget) const override { return !isHeadTarget; }

 private:
  Family _family;
};

class AlienSkinEffects final : public FamilySkinEffects {
 public:
  AlienSkinEffects();
};
class RobotSkinEffects final : public FamilySkinEffects {
 public:
  RobotSkinEffects();
};
class ZombieSkinEffects final : public FamilySkinEffects {
 public:
  ZombieSkinEffects();
};

class CockroachSkinEffects final : public BaseSkinEffects {
 public:
  using BaseSkinEffects::KillEffect;
  void KillEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                  const Platform::Vector3& direction, bool isHeadShot) override;
  void DamageEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                    const Platform::Vector3& direction) override;
  void KillSound() override;
  void DamageSound() override;
  [[nodiscard]] bool IsNeedKillImpulse(bool /*isHeadTarget*/) const override { return false; }
  void DummyExplode(const Platform::Vector3& impulse) override;
};

class HeroicSkinEffects final : public BaseSkinEffects {
 public:
  void KillSound() override;
};

}  // namespace Game::Skins
