/*
 * Plays the effects, hints and events of an enemy whose damage and life state are kept by
 * Killable. A shot enters through Shoot, which applies the damage and then picks hit or kill
 * effects by the resulting state. Kill and Annihilate call the base first, then raise the down
 * event where it applies and invoke their own handler lists. The skin is looked up at each use and
 * may be absent, so the methods here test it before playing anything on it.
 */
#include "shooting/enemies/SimpleEnemy.h"

#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "shooting/display/HitValueObject.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/hints/GameHintCollector.h"
#include "skins/SkinContainer.h"
#include "skins/roles/BaseSkinEffects.h"
#include "skins/roles/BaseSkinMeshRenderer.h"

namespace Game {

Platform::MeshRenderer* SimpleEnemy::Renderer() const { return GetGameObject().GetComponent<Platform::MeshRenderer>(); }

void SimpleEnemy::Awake() {
  Killable::Awake();
  _movementConfig = GetGameObject().GetComponent<EnemyMovement>();
}

void SimpleEnemy::OnDestroy() {
  HideExclamationMark();
  Killable::OnDestroy();
}

void SimpleEnemy::Activate() {
  Killable::Activate();
  if (Skins::SkinContainer* skin = SkinContainer()) skin->Show();
}

// A box overlap at the enemy's position looks for the floor; one frame with nothing from the mask
// in the box is enough to kill.
void SimpleEnemy::Update() {
  if (!IsAlive() || !_isKillByGravity) return;
  if (!Platform::Physics::CheckBox(GetTransform().Position(), Enemy::kGravityCheckBox, GetTransform().Rotation(),
                                   Enemy::kGravityCheckMask))
    SetFullDamage(DamageCause::Fall);
}

void SimpleEnemy::Shoot(float /*bulletImpulse*/, const Platform::Vector3& position, const Platform::Vector3& direction,
                        float /*upImpulse*/, float /*forwardImpulse*/, Platform::Collider* target, int32_t damage,
                        bool isFakeDamage, const PlayerBulletEffect& effects, bool /*secondaryBullet*/,
                        DamageCause damageCause) {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin) return;
  // Read before the damage so that only the shot that takes the enemy from alive to killed calls
  // OnKilled; later hits on the body repeat just the effects.
  const bool wasAlive = IsAlive();
  if (wasAlive && !isFakeDamage) SetDamage(damage, position, damageCause);
  if (!IsKilled()) {
    if (IsHeadCollider(target)) OnHeadShot(position);
    skin->Effects()->DamageEffect(effects, position, direction);
    skin->Effects()->DamageSound();
  } else if (!GlobalSettings::Switches.NonMatureDeath) {
    // The kill effect plays at the enemy itself, never as a head shot.
    skin->Effects()->KillEffect(effects, GetTransform().Position(), direction, false);
    skin->Effects()->KillSound();
  }
  if (wasAlive && IsKilled()) OnKilled(position, effects);
}

void SimpleEnemy::StunEnable(float /*stunSpeed*/) {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin || !IsAlive() || IsStun()) return;
  SetStunFlag(true);
  skin->MeshRenderer()->StunEnableEffect();
}

// Does not ask for IsAlive, unlike StunEnable, because OnKilled calls it when the enemy is already
// dead.
void SimpleEnemy::StunDisable() {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin || !IsStun()) return;
  SetStunFlag(false);
  skin->MeshRenderer()->StunDisableEffect();
}

// Hiding comes first, so a call on a dead enemy leaves it without a mark.
void SimpleEnemy::ShowExclamationMark() {
  _exclamationMark.Hide();
  if (IsAlive()) _exclamationMark.Show(GetTransform());
}

void SimpleEnemy::HideExclamationMark() { _exclamationMark.Hide(); }

void SimpleEnemy::DeactivateByDifficulty() {
  SetRemoved();
  ReturnHealthBar();
  HideExclamationMark();
  GetGameObject().SetActive(false);
}

void SimpleEnemy::OnDamaged(int32_t damage, const Platform::Vector3& position) {
  if (GlobalSettings::Switches.PerformanceHitValues) HitValueObject::Show(damage, position, 1);
}

void SimpleEnemy::OnKilled(const Platform::Vector3& position, const PlayerBulletEffect& effects) {
  StunDisable();
  if (Skins::SkinContainer* skin = SkinContainer()) skin->MeshRenderer()->DeathEffect(&effects, position);
  GameHintCollector::ShowHint(GameHintType::Kill, position);
}

void SimpleEnemy::Kill(DamageCause damageCause, int32_t damage, const Platform::Vector3& position) {
  Killable::Kill(damageCause, damage, position);
  RaiseDown(damageCause);
  _killed.Invoke();
  HideExclamationMark();
}

// Without points no down event is raised here, but _annihilated is invoked either way.
void SimpleEnemy::Annihilate(bool withPoints, DamageCause damageCause) {
  Killable::Annihilate(withPoints, damageCause);
  HideExclamationMark();
  if (withPoints)
    RaiseDown(damageCause);
  _annihilated.Invoke();
}

void SimpleEnemy::RaiseDown(DamageCause damageCause) {
  if (_downRaised) return;
  // Set before the dispatch, so a handler that kills or annihilates this enemy again cannot raise
  // a second event.
  _downRaised = true;
  GlobalEventDispatcher::Instance().Dispatch(EnemyDownEvent(&GetGameObject(), static_cast<int>(damageCause)));
}

}  // namespace Game
