#pragma once
// The enemy killable an enemy template carries. For now it holds the
// per-placement settings chunk files write; behaviour comes with shooting.
#include <vector>

#include "platform/engine/Component.h"
#include "shooting/enemies/EnemyPhase.h"
#include "shooting/enemies/EnemyStates.h"

namespace Game {

class Enemy : public Platform::Component {
 public:
  Enemy() { SetFrameHooks(0); }

  [[nodiscard]] float AttentionPercent() const noexcept { return _attentionPercent; }
  [[nodiscard]] float ShootPercent() const noexcept { return _shootPercent; }
  [[nodiscard]] EnemyIdleState IdleState() const noexcept { return _idleState; }
  [[nodiscard]] EnemyAimShootState AimShootState() const noexcept { return _aimShootState; }
  [[nodiscard]] EnemyIdleState AfterShootState() const noexcept { return _afterShootState; }
  [[nodiscard]] float StunTime() const noexcept { return _stunTime; }
  [[nodiscard]] bool IsKillByGravity() const noexcept { return _isKillByGravity; }
  [[nodiscard]] const std::vector<EnemyPhase>& Phases() const noexcept { return _phases; }

  void SetAttentionPercent(float v) noexcept { _attentionPercent = v; }
  void SetShootPercent(float v) noexcept { _shootPercent = v; }
  void SetIdleState(EnemyIdleState v) noexcept { _idleState = v; }
  void SetAimShootState(EnemyAimShootState v) noexcept { _aimShootState = v; }
  void SetAfterShootState(EnemyIdleState v) noexcept { _afterShootState = v; }
  void SetStunTime(float v) noexcept { _stunTime = v; }
  void SetKillByGravity(bool v) noexcept { _isKillByGravity = v; }
  void SetPhases(std::vector<EnemyPhase> phases) { _phases = std::move(phases); }

 private:
  float _attentionPercent = 0;
  float _shootPercent = 0;
  EnemyIdleState _idleState = EnemyIdleState::Stay;
  EnemyAimShootState _aimShootState = EnemyAimShootState::Stay;
  EnemyIdleState _afterShootState = EnemyIdleState::Stay;
  float _stunTime = 0;
  bool _isKillByGravity = false;
  std::vector<EnemyPhase> _phases;
};

}  // namespace Game
