/*
 * Runs a stun as a small state machine driven by Update: Activate only stores the request, Begin
 * applies the slowdown on the next Update, and End restores it once the waits are used up.
 */
#include "cover/shooting/StunController.h"

#include "core/contracts/IEnemy.h"
#include "cover/runners/EnemyRunnerController.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Game {

void StunController::Activate(EnemyRunnerController* runnerController, float interval, float speed) {
  _runnerController = runnerController;
  _stunInterval = interval;
  _stunSpeed = speed;
  if (!runnerController || _running) return;
  _running = true;
  _begun = false;
}

void StunController::Update() {
  if (!_running) return;
  if (!_begun) {
    Begin();
    // The first frame only starts the wait; its delta time is not taken off.
    return;
  }
  _waitLeft -= Platform::Time::DeltaTime();
  if (_waitLeft > 0) return;
  if (_stunInterval > 0) {
    // Adding keeps the overshoot: at -0.02 with a new interval of 2, the wait is 1.98. Zeroing the
    // interval marks it as used.
    _waitLeft += _stunInterval;
    _stunInterval = 0;
    return;
  }
  End();
}

void StunController::Begin() {
  _begun = true;
  EnemyRunnerController* runner = _runnerController.GetAlive();
  if (!runner) {
    _running = false;
    return;
  }
  if (Platform::NavMeshAgent* agent = runner->NavMeshAgent()) {
    // The speed must be saved before it is scaled, as End puts it back: 4 at a factor of 0.3 runs
    // at 1.2.
    _defaultSpeed = agent->Speed();
    agent->SetSpeed(_defaultSpeed * _stunSpeed);
  }
  if (IEnemy* enemy = runner->Enemy()) enemy->StunEnable(_stunSpeed);
  _waitLeft = _stunInterval;
  _stunInterval = 0;
}

void StunController::End() {
  _running = false;
  EnemyRunnerController* runner = _runnerController.GetAlive();
  if (!runner) return;
  if (Platform::NavMeshAgent* agent = runner->NavMeshAgent()) agent->SetSpeed(_defaultSpeed);
  if (IEnemy* enemy = runner->Enemy()) enemy->StunDisable();
}

}  // namespace Game
