#pragma once
// The light enemy of cover-mode crowds: a killable without ragdoll or state
// machine that the runners drive through IEnemy. It is always defeated (it
// never holds a pattern), shows the same marks and hints as a full enemy and
// dies when its floor goes.
#include "core/contracts/IEnemy.h"
#include "platform/engine/Scenes.h"
#include "shooting/enemies/EnemyMovement.h"
#include "shooting/enemies/ExclamationMark.h"
#include "shooting/killables/Killable.h"

namespace Platform {
class MeshRenderer;
}

namespace Game {

class SimpleEnemy final : public Killable, public IEnemy {
 public:
  SimpleEnemy() { SetFrameHooks(kUpdate); }

  void SetExclamationMark(Platform::Template mark) { _exclamationMark.SetTemplate(std::move(mark)); }
  // The renderer on the enemy's own object, or none.
  [[nodiscard]] Platform::MeshRenderer* Renderer() const;

  // --- IEnemy ---
  [[nodiscard]] HandlerList<>& Killed() override { return _killed; }
  [[nodiscard]] HandlerList<>& Annihilated() override { return _annihilated; }
  [[nodiscard]] bool IsDefeated() const override { return true; }
  [[nodiscard]] EnemyMovement* MovementConfig() const override { return _movementConfig.Get(); }
  void SetMovementConfig(EnemyMovement* movement) override { _movementConfig = movement; }
  [[nodiscard]] float ExclamationMarkDelay() const override { return _exclamationMarkDelay; }
  void SetExclamationMarkDelay(float seconds) override { _exclamationMarkDelay = seconds; }
  void SetExclamationPosY(float y) override { _exclamationMark.SetPosY(y); }
  [[nodiscard]] bool IsKillByGravity() const override { return _isKillByGravity; }
  void SetIsKillByGravity(bool value) override { _isKillByGravity = value; }
  [[nodiscard]] Skins::SkinContainer* Skin() const override { return SkinContainer(); }
  void StunEnable(float stunSpeed) override;
  void StunDisable() override;
  void ShowExclamationMark() override;
  void HideExclamationMark() override;
  void DeactivateByDifficulty() override;
  void SetVelocity(const Platform::Vector3& /*velocity*/) override {}
  void ShowWeapons(bool /*show*/) override {}
  void Activate() override;
  void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction,
             float upImpulse, float forwardImpulse, Platform::Collider* target, int32_t damage, bool isFakeDamage,
             const PlayerBulletEffect& effects, bool secondaryBullet, DamageCause damageCause) override;
  void Annihilate(bool withPoints, DamageCause damageCause) override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnDamaged(int32_t damage, const Platform::Vector3& position) override;
  void OnKilled(const Platform::Vector3& position, const PlayerBulletEffect& effects) override;
  void Kill(DamageCause damageCause, int32_t damage, const Platform::Vector3& position) override;

 private:
  // EnemyDownEvent, at most once per enemy (see Enemy).
  void RaiseDown(DamageCause damageCause);

  HandlerList<> _killed;
  HandlerList<> _annihilated;
  ExclamationMark _exclamationMark;
  bool _isKillByGravity = true;
  bool _downRaised = false;
  float _exclamationMarkDelay = 0.1f;  // seconds
  Platform::Handle<EnemyMovement> _movementConfig;
};

}  // namespace Game
