#pragma once
// The states of an enemy's state machine. Each hands control back through
// Enemy::GoToNextState when its part is done. An enemy owns one of each and
// re-arms it (Setup) before every change, so state changes allocate nothing.
// p is the pattern percent; states that read it wait for the game to start,
// except the walk.
#include "core/generic/IState.h"
#include "platform/engine/Math.h"

namespace Generic {
class StateMachine;
}

namespace Game {

class Enemy;
class Player;

class EnemyBehavior : public Generic::IState {
 public:
  EnemyBehavior(Enemy& context, Generic::StateMachine& stateMachine) : _context(context), _stateMachine(stateMachine) {}
  void Enter() override {}
  void Exit() override {}
  void Update() override {}
  void PhysicsUpdate() override {}

 protected:
  Enemy& _context;
  Generic::StateMachine& _stateMachine;
};

// Waits for the attention percent (of the phase, or the enemy's own for -1)
// or for the current walk step's start; the walk wins when both are due.
class IdleBehavior final : public EnemyBehavior {
 public:
  using EnemyBehavior::EnemyBehavior;
  void Setup(int phaseIndex);
  void Update() override;
  [[nodiscard]] int PhaseIndex() const noexcept { return _phaseIndex; }

 private:
  int _phaseIndex = -1;
  float _attentionPercent = 0;
  float _movementPercent = 0;
};

// Turns to the player (0.15 s), aims, shows the mark after its delay, keeps
// tracking the player's head, and shoots at the shoot percent. Without a
// player it neither turns nor shoots.
class AggressiveBehavior final : public EnemyBehavior {
 public:
  static inline constexpr float kRotationTime = 0.15f;  // seconds
  // Share of the way to the player's heading taken per frame once turned.
  static inline constexpr float kTrackingShare = 0.2f;
  // Rotations this close in every part are one heading (about 0.0002 degrees).
  static inline constexpr float kFacingTolerance = 1e-6f;

  using EnemyBehavior::EnemyBehavior;
  void Setup(float shootPercent);
  void Enter() override;
  void Update() override;
  [[nodiscard]] float ShootPercent() const noexcept { return _shootPercent; }

 private:
  // The horizontal heading towards the player's head; false without a player
  // or when the head is straight above or below.
  bool LookAtPlayer(Platform::Quaternion& rotation) const;
  static bool Faces(const Platform::Quaternion& a, const Platform::Quaternion& b);

  float _shootPercent = 0;
  bool _rotationFinished = false;
  float _rotationTimer = 0;
  Platform::Quaternion _targetRotation{1, 0, 0, 0};
  Platform::Quaternion _startRotation{1, 0, 0, 0};
  bool _exclamationInProgress = false;
  float _exclamationTimer = 0;
  bool _noPlayerLogged = false;
};

// After the shot: idles until p goes backwards (a new lap or a transition).
class CycleBehaviour final : public EnemyBehavior {
 public:
  using EnemyBehavior::EnemyBehavior;
  void Setup(float oldPercent) { _oldProgress = oldPercent; }
  void Enter() override;
  void Update() override;

 private:
  float _oldProgress = 0;
};

// Stunned until p passes p-at-the-hit + stun time.
class StunBehaviour final : public EnemyBehavior {
 public:
  using EnemyBehavior::EnemyBehavior;
  void Setup(float stunTime);
  void Enter() override;
  void Update() override;
  [[nodiscard]] float StunEndPercent() const noexcept { return _stunEndPercent; }

 private:
  float _stunEndPercent = 0;
};

// Walks the current step in scaled seconds; no animation of its own.
class MoveBehaviour final : public EnemyBehavior {
 public:
  using EnemyBehavior::EnemyBehavior;
  void Setup() {}
  void Enter() override;
  void Update() override;

 private:
  float _timeSinceStart = 0;
  Platform::Vector3 _initialPos{0, 0, 0};
  Platform::Vector3 _destinationPos{0, 0, 0};
  float _movementTime = 0;
};

// Idle for good.
class EndBehaviour final : public EnemyBehavior {
 public:
  using EnemyBehavior::EnemyBehavior;
  void Enter() override;
};

}  // namespace Game
