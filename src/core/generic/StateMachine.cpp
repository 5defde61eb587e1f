/*
 * Forwards ticks to a single current state, which Initialize sets first and ChangeState replaces.
 */
#include "core/generic/StateMachine.h"

#include "platform/engine/Log.h"

namespace Generic {

void StateMachine::Initialize(IState& state) {
  _currentState = &state;
  state.Enter();
}

void StateMachine::ChangeState(IState& state) {
  if (!_currentState) {
    Platform::Log::Error("StateMachine: state changed before Initialize");
  } else {
    _currentState->Exit();
  }
  // Set before Enter, so when a state changes state from its own Enter, the newer state stays
  // current.
  _currentState = &state;
  state.Enter();
}

void StateMachine::DoUpdate() {
  if (_currentState) _currentState->Update();
}

void StateMachine::DoPhysicsUpdate() {
  if (_currentState) _currentState->PhysicsUpdate();
}

}  // namespace Generic
