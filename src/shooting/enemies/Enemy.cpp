/*
 * Drives an enemy's attack from the pattern's progress p. Update checks life and floor, then steps
 * the state machine; the states call back into GoToNextState, which compares p with the phases, or
 * with the two plain percents when there are none, and arms the next state. A hit on an enemy with
 * phases stuns it and plans a later shot through _nextCorrectShotPercent. Death and removal go
 * through Kill and Annihilate, which share RaiseDown so that the global event goes out at most
 * once.
 */
#include "shooting/enemies/Enemy.h"

#include <cmath>

#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/events/KillableEvents.h"
#include "core/scene/Data.h"
#include "core/services/GameServices.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "shooting/display/HitValueObject.h"
#include "shooting/enemies/AirEnemyMovement.h"
#include "shooting/hints/GameHintCollector.h"
#include "skins/SkinContainer.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "skins/roles/BaseSkinBody.h"
#include "skins/roles/BaseSkinWeapon.h"

namespace Game {

namespace {

// Only warns; the caller still stores the value. Comparisons such as p >= NaN are false, so the
// moment is not reached.
void WarnIfNaN(const Enemy& enemy, float value, const char* field) {
  if (std::isnan(value))
    Platform::Log::Warning("Enemy {}: {} is not a number; it never comes", enemy.Name(), field);
}

// The raw number is tested because an enum read from data can hold a value outside its
// enumerators.
EnemyIdleState CheckedIdle(const Enemy& enemy, EnemyIdleState v, const char* field) {
  if (IsEnemyIdleState(static_cast<int32_t>(v))) return v;
  Platform::Log::Warning("Enemy {}: {} {} is no pose; Stay is used", enemy.Name(), field, static_cast<int32_t>(v));
  return EnemyIdleState::Stay;
}

}  // namespace

Enemy::Enemy() { SetFrameHooks(kUpdate); }
Enemy::~Enemy() = default;

float Enemy::PatternPercent() { return GameServices::PatternPercent(); }
bool Enemy::GameStarted() { return DataStorage::Data::LevelState().GameStarted; }

void Enemy::SetAttentionPercent(float v) {
  WarnIfNaN(*this, v, "attention percent");
  _attentionPercent = v;
}

void Enemy::SetShootPercent(float v) {
  WarnIfNaN(*this, v, "shoot percent");
  _shootPercent = v;
}

void Enemy::SetIdleState(EnemyIdleState v) { _idleState = CheckedIdle(*this, v, "idle state"); }
void Enemy::SetAfterShootState(EnemyIdleState v) { _afterShootState = CheckedIdle(*this, v, "after-shoot state"); }

void Enemy::SetAimShootState(EnemyAimShootState v) {
  if (!IsEnemyAimShootState(static_cast<int32_t>(v))) {
    Platform::Log::Warning("Enemy {}: aim-shoot state {} is no pose; Stay is used", Name(), static_cast<int32_t>(v));
    v = EnemyAimShootState::Stay;
  }
  _aimShootState = v;
}

void Enemy::SetPhases(std::vector<EnemyPhase> phases) {
  for (const EnemyPhase& phase : phases) {
    WarnIfNaN(*this, phase._attentionPercent, "phase attention percent");
    WarnIfNaN(*this, phase._startShootPercent, "phase start shoot percent");
    WarnIfNaN(*this, phase._endShootPercent, "phase end shoot percent");
    WarnIfNaN(*this, phase._shootDelta, "phase shoot delta");
  }
  _phases = std::move(phases);
}

void Enemy::Awake() {
  KillableRagdoll::Awake();
  // The walk states reach their steps through this handle, which SetMovementConfig can replace
  // later.
  _movementConfig = GetGameObject().GetComponent<EnemyMovement>();
}

void Enemy::Start() {
  // The floor may have been placed this frame; the fall check must see it.
  Platform::Physics::SyncTransforms();
  // Index -1 makes the idle state use the enemy's own attention percent. Setup copies percents out
  // of the settings, so it has to run after they are written.
  _idle.Setup(_phases.empty() ? -1 : 0);
  _stateMachine.Initialize(_idle);
}

void Enemy::OnDestroy() {
  HideExclamationMark();
  KillableRagdoll::OnDestroy();
}

bool Enemy::CheckFloor() {
  // The box turns with the enemy and is centred on its origin, so for an upright enemy it reaches
  // 0.11 above and below the feet.
  return Platform::Physics::CheckBox(GetTransform().Position(), kGravityCheckBox, GetTransform().Rotation(),
                                     kGravityCheckMask, Platform::QueryTriggerInteraction::UseGlobal);
}

void Enemy::Update() {
  if (!IsAlive()) return;
  // The floor is tested in every game mode, while the state machine below rests in Cover mode. A
  // fall ends the frame before any state can act.
  if (_isKillByGravity && !CheckFloor()) {
    SetFullDamage(DamageCause::Fall);
    return;
  }
  if (DataStorage::Data::LevelState().Mode != GameMode::Cover) _stateMachine.DoUpdate();
}

bool Enemy::IsDefeated() const {
  // Only an enemy without phases can pass: with a shot at 12.0 it counts as defeated once the
  // clock is past 12.3.
  return _isShotMade && _phases.empty() && Platform::Time::TimeSinceStart() - _shotMadeTime > kDefeatDelay;
}

void Enemy::Activate() {
  KillableRagdoll::Activate();
  Skins::SkinContainer* skin = SkinContainer();
  // Without a skin, the weapon, the blends and the flight start below are all skipped.
  if (!skin) return;
  if (Skins::BaseSkinWeapon* weapon = skin->Weapon()) weapon->Spawn(this);
  skin->SkinAnimator()->SetBlends(_idleState, _aimShootState, _afterShootState);
  if (auto* air = GetGameObject().GetComponent<AirEnemyMovement>()) air->Activate();
}

void Enemy::ShootPlayer() {
  // The shot is recorded before the skin is looked up, so the state choice and IsDefeated see it
  // even when there is nothing to animate.
  _isShotMade = true;
  _shotMadeTime = Platform::Time::TimeSinceStart();
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin) return;
  skin->SkinAnimator()->Shoot();
  if (Skins::BaseSkinWeapon* weapon = skin->Weapon()) weapon->Shoot();
}

// This and the four methods below reuse one state object each. Setup comes before ChangeState so
// that the state is entered with its new numbers, not those of its last use.
void Enemy::ChangeToIdle(int phaseIndex) {
  _idle.Setup(phaseIndex);
  _stateMachine.ChangeState(_idle);
}
void Enemy::ChangeToAggressive(float shootPercent) {
  _aggressive.Setup(shootPercent);
  _stateMachine.ChangeState(_aggressive);
}
void Enemy::ChangeToCycle(float oldPercent) {
  _cycle.Setup(oldPercent);
  _stateMachine.ChangeState(_cycle);
}
void Enemy::ChangeToStun(float stunTime) {
  _stun.Setup(stunTime);
  _stateMachine.ChangeState(_stun);
}
void Enemy::ChangeToMove() {
  _move.Setup();
  _stateMachine.ChangeState(_move);
}

void Enemy::GoToNextState() {
  if (!GameStarted()) return;
  const float p = PatternPercent();
  if (!_phases.empty()) {
    const float next = _nextCorrectShotPercent;
    for (size_t i = 0; i < _phases.size(); ++i) {
      const EnemyPhase& phase = _phases[i];
      if (p < phase._attentionPercent) {
        ChangeToIdle(static_cast<int>(i));
        return;
      }
      // A planned shot counts only while it is ahead of p and inside this phase's window; one
      // planned past the window's end is not fired in this phase.
      if (p < next && next >= phase._startShootPercent && next <= phase._endShootPercent) {
        ChangeToAggressive(next);
        return;
      }
      // No shot is planned for this window or a later point, so the window's start serves.
      if (p < phase._startShootPercent && next < phase._startShootPercent) {
        ChangeToAggressive(phase._startShootPercent);
        return;
      }
    }
    ChangeToCycle(p);
    // A plan left over from this run would otherwise delay the first shot of the next: with 0.45
    // kept, a window opening at 0.3 would fire at 0.45.
    _nextCorrectShotPercent = 0;
    return;
  }
  // Past the shoot percent with no shot made, no branch applies and the current state stays.
  if (p < _attentionPercent)
    ChangeToIdle(-1);
  else if (p < _shootPercent)
    ChangeToAggressive(_shootPercent);
  else if (_isShotMade)
    ChangeToCycle(p);
}

void Enemy::UpdateShootPoint() {
  if (!GameStarted()) return;
  _nextCorrectShotPercent = 0;
  const float p = PatternPercent();
  for (const EnemyPhase& phase : _phases) {
    // The first window not yet closed takes the shot. A hit at p 0.35 with delta 0.1 and a window
    // from 0.3 to 0.5 plans 0.45; a hit at 0.1 plans 0.3, as the shot may not come before the
    // window. With no window left the plan stays 0.
    if (phase._endShootPercent >= p) {
      _nextCorrectShotPercent = std::max(p + phase._shootDelta, phase._startShootPercent);
      return;
    }
  }
}

void Enemy::Aim() {
  if (Skins::SkinContainer* skin = SkinContainer()) skin->SkinAnimator()->Aim();
}
void Enemy::StunAnimation() {
  if (Skins::SkinContainer* skin = SkinContainer()) skin->SkinAnimator()->Stun();
}
void Enemy::WaitAnimation() {
  if (Skins::SkinContainer* skin = SkinContainer()) skin->SkinAnimator()->Idle();
}
void Enemy::ShowWeapons(bool show) {
  Skins::SkinContainer* skin = SkinContainer();
  if (Skins::BaseSkinWeapon* weapon = skin ? skin->Weapon() : nullptr) weapon->Show(show);
}

void Enemy::DisableSecondaryColliders() {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin) return;
  if (Platform::Collider* head = skin->Body()->HeadCollider()) head->SetEnabled(false);
  if (Platform::Collider* neck = skin->Body()->NeckCollider()) neck->SetEnabled(false);
}

void Enemy::ShowExclamationMark() {
  // Hiding first means a repeated call starts from a cleared mark, and a dead enemy ends up with
  // none.
  _exclamationMark.Hide();
  if (IsAlive()) _exclamationMark.Show(GetTransform());
}

void Enemy::HideExclamationMark() { _exclamationMark.Hide(); }

void Enemy::DeactivateByDifficulty() {
  SetRemoved();
  ReturnHealthBar();
  HideExclamationMark();
  GetGameObject().SetActive(false);
}

void Enemy::ShowHitValue(int32_t damage, const Platform::Vector3& position) {
  if (GlobalSettings::Switches.PerformanceHitValues) HitValueObject::Show(damage, position, _healthHitEffectScale);
}

void Enemy::OnDamaged(int32_t damage, const Platform::Vector3& position) {
  // Zero damage shows no number but still sends the event and, with phases, still stuns.
  if (damage > 0) ShowHitValue(damage, position);
  GlobalEventDispatcher::Instance().Dispatch(EnemyDamagedEvent(*this));
  if (!_phases.empty()) {
    ChangeToStun(_stunTime);
    UpdateShootPoint();
  }
}

void Enemy::OnHeadShot(const Platform::Vector3& position) {
  const double now = Platform::Time::UnscaledTime();
  // Measured from the last hint shown, not the last head shot: with a delay of 1, shots at 10.0,
  // 10.6 and 11.2 show the first and the third. The far negative start value lets the first one
  // through.
  if (now - _lastHeadShotShowTime <= _headShotDelay) return;
  GameHintCollector::ShowHint(GameHintType::HeadShot, position);
  _lastHeadShotShowTime = now;
}

void Enemy::OnKilled(const Platform::Vector3& position, const PlayerBulletEffect& effects) {
  KillableRagdoll::OnKilled(position, effects);
  GameHintCollector::ShowHint(GameHintType::Kill, position);
  if (GlobalSettings::Switches.NonMatureDeath) WaitAnimation();
}

void Enemy::Kill(DamageCause damageCause, int32_t damage, const Platform::Vector3& position) {
  KillableRagdoll::Kill(damageCause, damage, position);
  // The global event goes out before the Killed handlers run.
  RaiseDown(damageCause);
  _killed.Invoke();
  if ((_healthType == HealthType::Armored || _healthType == HealthType::Heroic) && damage > 0)
    ShowHitValue(damage, position);
  HideExclamationMark();
}

void Enemy::Annihilate(bool withPoints, DamageCause damageCause) {
  KillableRagdoll::Annihilate(withPoints, damageCause);
  HideExclamationMark();
  // Without points the global event is withheld, yet the Annihilated handlers are still called.
  if (withPoints)
    RaiseDown(damageCause);
  _annihilated.Invoke();
}

void Enemy::RaiseDown(DamageCause damageCause) {
  if (_downRaised) return;
  // Set before dispatching, so a listener that removes this enemy during the event cannot raise a
  // second one.
  _downRaised = true;
  GlobalEventDispatcher::Instance().Dispatch(EnemyDownEvent(&GetGameObject(), static_cast<int>(damageCause)));
}

}  // namespace Game
