#pragma once
// Runs one state at a time. States are owned by whoever owns the machine and
// must outlive it.
#include "core/generic/IState.h"

namespace Generic {

class StateMachine final {
 public:
  // Makes `state` current and enters it; no previous state is exited.
  void Initialize(IState& state);
  // Exits the current state, then enters `state` (changing to the current
  // state exits and re-enters it). Before Initialize it logs an error and
  // acts as Initialize.
  void ChangeState(IState& state);
  // Ticks the current state; nothing before Initialize.
  void DoUpdate();
  void DoPhysicsUpdate();

  [[nodiscard]] IState* CurrentState() const noexcept { return _currentState; }

 private:
  IState* _currentState = nullptr;
};

}  // namespace Generic
