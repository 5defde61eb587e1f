/*
 * Checks that the state machine passes updates to its current state alone and calls Exit and Enter
 * in the right order on a change. The states write their calls into one shared log, which is
 * compared as a whole, so a missing, extra or misplaced call shows up.
 */
#include "core/generic/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingState final : public Generic::IState {
 public:
  RecordingState(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
  void Enter() override { _log.push_back(_name + ".Enter"); }
  void Exit() override { _log.push_back(_name + ".Exit"); }
  void Update() override { _log.push_back(_name + ".Update"); }
  void PhysicsUpdate() override { _log.push_back(_name + ".PhysicsUpdate"); }

 private:
  std::string _name;
  // Held by reference so that several states share one sequence; the log must outlive them.
  std::vector<std::string>& _log;
};

TEST(StateMachine, RunsOneStateAtATime) {
  std::vector<std::string> log;
  RecordingState idle("idle", log), attack("attack", log);
  Generic::StateMachine machine;
  // Without a current state, updates must do nothing.
  machine.DoUpdate();
  machine.DoPhysicsUpdate();
  EXPECT_TRUE(log.empty());

  machine.Initialize(idle);
  machine.DoUpdate();
  machine.ChangeState(attack);
  machine.DoPhysicsUpdate();
  // Changing to the state already active is not ignored: it exits and enters again.
  machine.ChangeState(attack);
  EXPECT_EQ(log, (std::vector<std::string>{"idle.Enter", "idle.Update", "idle.Exit", "attack.Enter",
                                           "attack.PhysicsUpdate", "attack.Exit", "attack.Enter"}));
  EXPECT_EQ(machine.CurrentState(), &attack);
}

TEST(StateMachine, ChangeBeforeInitializeEntersWithoutExiting) {
  std::vector<std::string> log;
  RecordingState idle("idle", log);
  Generic::StateMachine machine;
  machine.ChangeState(idle);
  EXPECT_EQ(log, (std::vector<std::string>{"idle.Enter"}));
  EXPECT_EQ(machine.CurrentState(), &idle);
}

}  // namespace
