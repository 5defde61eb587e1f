#pragma once
// One state of a StateMachine.
namespace Generic {

class IState {
 public:
  virtual ~IState() = default;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
  virtual void Update() = 0;
  virtual void PhysicsUpdate() = 0;
};

}  // namespace Generic
