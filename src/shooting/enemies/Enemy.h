#pragma once
// The full enemy: a ragdoll killable that notices the player, turns, aims,
// shows its exclamation mark and shoots at points of the pattern's progress
// p, may walk or fly, is stunned when hit, and dies when its floor goes. Its
// attack is planned in p, never in seconds. The chunk writes the settings
// after the enemy wakes; the state machine starts on the first frame.
//
// Settings from files are checked as they arrive: a pose outside its
// enumeration reads Stay and a NaN percent is kept (it never fires), both
// logged.
#include <vector>

#include "core/contracts/IEnemy.h"
#include "core/generic/StateMachine.h"
#include "platform/engine/Scenes.h"
#include "shooting/enemies/EnemyBehaviours.h"
#include "shooting/enemies/ExclamationMark.h"
#include "shooting/enemies/EnemyMovement.h"
#include "shooting/enemies/EnemyPhase.h"
#include "shooting/enemies/EnemyStates.h"
#include "shooting/killables/KillableRagdoll.h"

namespace Game {

class Enemy : public KillableRagdoll, public IEnemy {
 public:
  static inline constexpr const char* kExclamationMarkTemplate = ExclamationMark::kTemplate;
  // Half extents of the fall check box at the enemy's origin (its feet).
  static inline constexpr Platform::Vector3 kGravityCheckBox{0.22f, 0.11f, 0.18f};
  // Default, Hard, Soft, HardCustomInteraction, SoftCustomInteraction.
  static inline constexpr uint32_t kGravityCheckMask = 0x3C0001;
  // Game seconds after its one shot until a phase-less enemy stops holding its pattern.
  static inline constexpr float kDefeatDelay = 0.3f;

  Enemy();
  ~Enemy() override;

  // --- chunk settings ---
  [[nodiscard]] float AttentionPercent() const noexcept { return _attentionPercent; }
  [[nodiscard]] float ShootPercent() const noexcept { return _shootPercent; }
  [[nodiscard]] EnemyIdleState IdleState() const noexcept { return _idleState; }
  [[nodiscard]] EnemyAimShootState AimShootState() const noexcept { return _aimShootState; }
  [[nodiscard]] EnemyIdleState AfterShootState() const noexcept { return _afterShootState; }
  [[nodiscard]] float StunTime() const noexcept { return _stunTime; }
  [[nodiscard]] const std::vector<EnemyPhase>& Phases() const noexcept { return _phases; }
  void SetAttentionPercent(float v);
  void SetShootPercent(float v);
  void SetIdleState(EnemyIdleState v);
  void SetAimShootState(EnemyAimShootState v);
  void SetAfterShootState(EnemyIdleState v);
  void SetStunTime(float v) noexcept { _stunTime = v; }
  void SetKillByGravity(bool v) noexcept { _isKillByGravity = v; }
  void SetPhases(std::vector<EnemyPhase> phases);

  // --- template values ---
  void SetExclamationMark(Platform::Template mark) { _exclamationMark.SetTemplate(std::move(mark)); }
  [[nodiscard]] float ExclamationPosY() const noexcept { return _exclamationMark.PosY(); }
  void SetExclamationPosY(float y) final { _exclamationMark.SetPosY(y); }
  void SetHeadShotDelay(float seconds) noexcept { _headShotDelay = seconds; }
  void SetHealthHitEffectScale(float scale) noexcept { _healthHitEffectScale = scale; }

  // --- IEnemy ---
  [[nodiscard]] HandlerList<>& Killed() final { return _killed; }
  [[nodiscard]] HandlerList<>& Annihilated() final { return _annihilated; }
  [[nodiscard]] bool IsDefeated() const final;
  [[nodiscard]] EnemyMovement* MovementConfig() const final { return _movementConfig.Get(); }
  void SetMovementConfig(EnemyMovement* movement) final { _movementConfig = movement; }
  [[nodiscard]] float ExclamationMarkDelay() const final { return _exclamationMarkDelay; }
  void SetExclamationMarkDelay(float seconds) final { _exclamationMarkDelay = seconds; }
  [[nodiscard]] bool IsKillByGravity() const final { return _isKillByGravity; }
  void SetIsKillByGravity(bool value) final { _isKillByGravity = value; }
  [[nodiscard]] Skins::SkinContainer* Skin() const final { return SkinContainer(); }
  void StunEnable(float stunSpeed) final { KillableRagdoll::StunEnable(stunSpeed); }
  void StunDisable() final { KillableRagdoll::StunDisable(); }
  void ShowExclamationMark() final;
  void HideExclamationMark() final;
  // Removed without an event: it no longer counts for its pattern.
  void DeactivateByDifficulty() final;
  void SetVelocity(const Platform::Vector3& velocity) final { KillableRagdoll::SetVelocity(velocity); }
  void ShowWeapons(bool show) final;
  void Activate() final;
  void Annihilate(bool withPoints, DamageCause damageCause) final;

  // --- behaviour ---
  void ShootPlayer();
  // Chooses the next state by p; nothing before the game has started.
  void GoToNextState();
  // Plans the next shot after a hit; nothing before the game has started.
  void UpdateShootPoint();
  void Aim();
  void StunAnimation();
  void WaitAnimation();
  void DisableSecondaryColliders();

  [[nodiscard]] bool IsShotMade() const noexcept { return _isShotMade; }
  [[nodiscard]] float NextCorrectShotPercent() const noexcept { return _nextCorrectShotPercent; }
  [[nodiscard]] const Generic::IState* CurrentState() const noexcept { return _stateMachine.CurrentState(); }
  [[nodiscard]] Platform::GameObject* ExclamationMarkObject() const { return _exclamationMark.Object(); }

  // p of the round's current chunk; 0 outside a round.
  [[nodiscard]] static float PatternPercent();
  [[nodiscard]] static bool GameStarted();

  // For the states: re-arm one and change to it.
  void ChangeToIdle(int phaseIndex);
  void ChangeToAggressive(float shootPercent);
  void ChangeToCycle(float oldPercent);
  void ChangeToStun(float stunTime);
  void ChangeToMove();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnDamaged(int32_t damage, const Platform::Vector3& position) override;
  void OnKilled(const Platform::Vector3& position, const PlayerBulletEffect& effects) override;
  void OnHeadShot(const Platform::Vector3& position) override;
  void Kill(DamageCause damageCause, int32_t damage, const Platform::Vector3& position) override;

 private:
  bool CheckFloor();
  void ShowHitValue(int32_t damage, const Platform::Vector3& position);
  // EnemyDownEvent, at most once per enemy: a removal with points after the
  // death counts nothing more.
  void RaiseDown(DamageCause damageCause);

  HandlerList<> _killed;
  HandlerList<> _annihilated;
  ExclamationMark _exclamationMark;
  float _attentionPercent = 0;
  float _shootPercent = 0;
  EnemyIdleState _idleState = EnemyIdleState::Stay;
  EnemyAimShootState _aimShootState = EnemyAimShootState::Stay;
  EnemyIdleState _afterShootState = EnemyIdleState::Stay;
  bool _isKillByGravity = true;
  float _exclamationMarkDelay = 0.1f;  // seconds
  std::vector<EnemyPhase> _phases;
  float _stunTime = 0;  // pattern progress
  float _headShotDelay = 1;  // unscaled seconds
  float _healthHitEffectScale = 1;
  bool _isShotMade = false;
  bool _downRaised = false;
  double _shotMadeTime = 0;
  Generic::StateMachine _stateMachine;
  Platform::Handle<EnemyMovement> _movementConfig;
  float _nextCorrectShotPercent = 0;
  double _lastHeadShotShowTime = -1e9;

  IdleBehavior _idle{*this, _stateMachine};
  AggressiveBehavior _aggressive{*this, _stateMachine};
  CycleBehaviour _cycle{*this, _stateMachine};
  StunBehaviour _stun{*this, _stateMachine};
  MoveBehaviour _move{*this, _stateMachine};
};

}  // namespace Game
