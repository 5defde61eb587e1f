/*
 * Steers one runner after a hostage in two independent ways: a coroutine renews the destination at
 * intervals, while Update compares distances each frame and copies the target's speed when close.
 * Init must run first, since both do nothing without a target.
 */
#include "cover/runners/ChaseBehaviour.h"

#include "cover/runners/RunnerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Game {

void ChaseBehaviour::Awake() { _controller = GetGameObject().GetComponent<RunnerController>(); }

void ChaseBehaviour::Init(AgentRunnerController* target, float speed, float distance) {
  _hostageToChase = target;
  _chaseSpeed = speed;
  _distanceToStopChasing = distance;
  // Squared once here so that Update needs no root: a stop distance of 3 is compared as 9.
  _sqrDistanceToStopChasing = distance * distance;
  if (RunnerController* runner = _controller.GetAlive())
    if (Platform::NavMeshAgent* agent = runner->NavMeshAgent()) {
      agent->SetSpeed(speed);
      agent->SetRadius(kObstacleAvoidanceRadius);
    }
  StartCoroutine(FollowTarget());
}

Platform::Routine ChaseBehaviour::FollowTarget() {
  // Checked again after each wait, so the loop ends by itself once the target is destroyed.
  while (AgentRunnerController* target = _hostageToChase.GetAlive()) {
    if (RunnerController* runner = _controller.GetAlive()) runner->SetDestinationPosition(target->GetTransform().Position());
    co_await Platform::WaitForSeconds(kPathUpdatePeriod);
  }
}

// The speed is matched, never given back: a chaser that falls behind again keeps it.
void ChaseBehaviour::Update() {
  AgentRunnerController* target = _hostageToChase.GetAlive();
  RunnerController* runner = _controller.GetAlive();
  if (!target || !runner) return;
  const Platform::Vector3 d = target->GetTransform().Position() - runner->GetTransform().Position();
  if (glm::dot(d, d) > _sqrDistanceToStopChasing) return;
  Platform::NavMeshAgent* own = runner->NavMeshAgent();
  Platform::NavMeshAgent* theirs = target->NavMeshAgent();
  if (own && theirs) own->SetSpeed(theirs->Speed());
}

}  // namespace Game
