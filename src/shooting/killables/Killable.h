#pragma once
// The base of every shootable character: health from the health table (or
// saved for a restart), damage, death, removal, stun, and the health bar it
// borrows from the pool while alive. Its skin is made from the template of
// its health type when the object is created, and stays hidden until the
// chunk activates the character.
//
// A skin that cannot be made (no template, a template whose container does
// not initialise) is logged with the type and the object's path; the
// character then stays removed (killed, not alive) and no skin role is
// called.
#include <cstdint>

#include "core/contracts/IKillable.h"
#include "core/scene/TransformHandle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Game::Skins {
class SkinContainer;
}

namespace Game {

class HealthBar;

class Killable : public Platform::Component, public virtual IKillable {
 public:
  // Health-bar height above the character's origin used by the templates.
  static inline constexpr float kDefaultHealthBarHeight = 2.3f;

  Killable() { SetFrameHooks(0); }
  ~Killable() override;

  // --- template values (set before the object wakes) ---
  void SetHealthType(HealthType type) noexcept { _healthType = type; }
  void SetHealthBarScale(float scale) noexcept { _healthBarScale = scale; }
  // The placeholder skin placed in the template: its parent becomes the skin parent.
  void SetDefaultSkinContainer(Skins::SkinContainer* container);
  // The chunk's ragdoll element (an IRagdollElement) that each new skin is handed to.
  void SetActivatedRagdoll(Platform::Component* element) { _activatedRagdoll = element; }

  // --- IKillable ---
  [[nodiscard]] HandlerList<>& Damaged() final { return _damaged; }
  [[nodiscard]] Platform::GameObject& CharacterObject() const final { return GetGameObject(); }
  [[nodiscard]] bool IsKilled() const final { return _isKilled; }
  [[nodiscard]] bool IsAlive() const final { return _isAlive; }
  [[nodiscard]] Platform::Vector3 Center() const final;
  [[nodiscard]] HealthType GetHealthType() const final { return _healthType; }
  [[nodiscard]] int32_t CurrentHealth() const final { return _currentHealth; }
  [[nodiscard]] int32_t MaxHealth() const final { return _maxHealth; }
  [[nodiscard]] float HealthBarHeight() const final { return _healthBarHeight; }
  void SetHealthBarHeight(float height) final { _healthBarHeight = height; }
  void SetExternalHealth(int32_t maxHealth) final;
  void Activate() override;
  void Deactivate() override {}
  void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction,
             float upImpulse, float forwardImpulse, Platform::Collider* target, int32_t damage, bool isFakeDamage,
             const PlayerBulletEffect& effects, bool secondaryBullet, DamageCause damageCause) override;
  void MakeInvincible() final { _invincible = true; }
  void SetFullDamage(DamageCause damageCause) final;
  [[nodiscard]] bool CanKill(int32_t damage) const final { return damage >= _currentHealth; }
  void Explode(DamageCause damageCause, float impulse, const Platform::Vector3& direction, int32_t damage,
               float upImpulse) final;
  void Annihilate(bool withPoints, DamageCause damageCause) override;

  // --- beyond the contract ---
  // The current skin; none when it could not be made.
  [[nodiscard]] Skins::SkinContainer* SkinContainer() const;
  [[nodiscard]] bool HasSkin() const { return SkinContainer() != nullptr; }
  [[nodiscard]] bool IsStun() const noexcept { return _isStun; }
  [[nodiscard]] bool HasHealthBar() const noexcept { return _isHealthBar; }
  // The bar borrowed from the pool; none while not shown.
  [[nodiscard]] HealthBar* CurrentHealthBar() const;
  virtual void StunEnable(float stunSpeed);
  virtual void StunDisable();
  [[nodiscard]] bool IsHeadCollider(const Platform::Collider* collider) const;
  [[nodiscard]] bool IsSolidCollider(const Platform::Collider* collider) const;

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void OnKilled(const Platform::Vector3& /*position*/, const PlayerBulletEffect& /*effects*/) {}
  virtual void OnHeadShot(const Platform::Vector3& /*position*/) {}
  virtual void OnDamaged(int32_t /*damage*/, const Platform::Vector3& /*position*/) {}
  virtual void Kill(DamageCause damageCause, int32_t damage, const Platform::Vector3& position);

  // Replaces the current skin by a new one of the health type; false (and
  // the character removed) when none could be made.
  bool InstantiateSkin();
  void SetDamage(int32_t damage, const Platform::Vector3& position, DamageCause cause);
  void ShowHealthBar();
  void ReturnHealthBar();
  // Alive and killed flags together, for removals that raise nothing.
  void SetRemoved() noexcept {
    _isAlive = false;
    _isKilled = true;
  }
  void SetActiveFlags() noexcept {
    _isAlive = true;
    _isKilled = false;
  }
  void SetStunFlag(bool stun) noexcept { _isStun = stun; }

  HealthType _healthType = HealthType::Simple;
  float _healthBarHeight = kDefaultHealthBarHeight;
  float _healthBarScale = 1;

 private:
  void ReadHealth();
  [[nodiscard]] int32_t SavedArmoredHealth() const;
  void SaveBossHealth();

  HandlerList<> _damaged;
  Platform::Handle<Skins::SkinContainer> _defaultSkinContainer;
  Platform::Handle<Platform::Component> _activatedRagdoll;
  Platform::Handle<Skins::SkinContainer> _skinContainer;
  TransformHandle _skinContainerParent;
  bool _isAlive = false;
  bool _isKilled = false;
  int32_t _maxHealth = 0;
  int32_t _currentHealth = 0;
  bool _isHealthBar = false;
  Platform::Handle<HealthBar> _healthBar;
  bool _invincible = false;
  bool _isStun = false;
};

}  // namespace Game
