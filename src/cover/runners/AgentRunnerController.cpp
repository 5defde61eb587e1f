/*
 * Adds a hostage's fate to the common runner: OnStart wires the hostage component and the bus, and
 * three handlers react to events about this object alone. A catch stops the run, the finish stops
 * it and makes the hostage invincible, and a down event takes the runner off the navigation mesh.
 * The finish outranks a catch, because _finishReached makes later catches ignored.
 */
#include "cover/runners/AgentRunnerController.h"

#include <vector>

#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "shooting/killables/Hostage.h"

namespace Game {

Hostage* AgentRunnerController::Hostage() const {
  // Before OnStart has filled the handle, the component is looked up on each call; the result
  // isn't stored.
  if (Game::Hostage* h = _hostage.GetAlive()) return h;
  return GetGameObject().GetComponent<Game::Hostage>();
}

Platform::Vector3 AgentRunnerController::FallOffset() const { return GetTransform().Forward() * 2.0f; }

Platform::Vector3 AgentRunnerController::GetPositionOverTime(float time) const {
  const Platform::Vector3 at = GetTransform().Position();
  Platform::NavMeshAgent* agent = NavMeshAgent();
  if (!agent || !agent->IsEnabled() || agent->IsStopped()) return at;
  // At speed 4 and a time of 0.75 s this is 3 units ahead. Enemies use it to aim in front of the
  // hostage; bends in the route aren't considered.
  return at + GetTransform().Forward() * agent->Speed() * time;
}

void AgentRunnerController::OnStart() {
  RunnerController::OnStart();
  // A hostage given earlier through SetHostage is kept.
  if (!_hostage.GetAlive()) _hostage = GetGameObject().GetComponent<Game::Hostage>();
  if (Game::Hostage* hostage = _hostage.GetAlive()) {
    hostage->Activate();
    if (GlobalSettings::Switches.ImmortalHostage) hostage->MakeInvincible();
  }
  // Dressing the skin switched the character's own colliders off; the
  // trigger round the feet is how the level's gates see this runner.
  std::vector<Platform::Collider*> own;
  GetGameObject().GetComponents(own);
  for (Platform::Collider* c : own)
    if (c->IsTrigger()) c->SetEnabled(true);
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &AgentRunnerController::OnAgentReachedFinish);
  bus.AddListener(*this, &AgentRunnerController::OnEnemyReachedAgent);
  bus.AddListener(*this, &AgentRunnerController::OnHostageDown);
  _busListening = _downListening = _finishListening = true;
}

void AgentRunnerController::StopListening() {
  auto& bus = GlobalEventDispatcher::Instance();
  // One flag per listener, since the down and finish handlers remove themselves after they match.
  if (_finishListening) bus.RemoveListener(*this, &AgentRunnerController::OnAgentReachedFinish);
  if (_busListening) bus.RemoveListener(*this, &AgentRunnerController::OnEnemyReachedAgent);
  if (_downListening) bus.RemoveListener(*this, &AgentRunnerController::OnHostageDown);
  _busListening = _downListening = _finishListening = false;
}

void AgentRunnerController::OnDestroy() {
  StopListening();
  RunnerController::OnDestroy();
}

void AgentRunnerController::OnHostageDown(const HostageDownEvent& ev) {
  if (ev.Hostage.GetAlive() != &GetGameObject()) return;
  GlobalEventDispatcher::Instance().RemoveListener(*this, &AgentRunnerController::OnHostageDown);
  _downListening = false;
  // Navigation goes off and the body becomes kinematic, so neither the agent nor physics forces
  // move the downed hostage.
  if (Platform::NavMeshAgent* agent = NavMeshAgent()) agent->SetEnabled(false);
  _isOnNavMesh = false;
  if (Platform::Rigidbody* body = Rigidbody()) body->SetKinematic(true);
}

void AgentRunnerController::OnEnemyReachedAgent(const EnemyReachedAgentEvent& ev) {
  if (ev.Agent.GetAlive() != &GetGameObject() || _finishReached) return;
  StopRunning();
}

void AgentRunnerController::OnAgentReachedFinish(const AgentReachedFinish& ev) {
  if (ev.Agent.GetAlive() != &GetGameObject()) return;
  GlobalEventDispatcher::Instance().RemoveListener(*this, &AgentRunnerController::OnAgentReachedFinish);
  _finishListening = false;
  StopRunning();
  // From here on OnEnemyReachedAgent returns early, so a catch reported after the finish can't
  // stop the runner a second time.
  _finishReached = true;
  if (Game::Hostage* hostage = _hostage.GetAlive()) hostage->MakeInvincible();
}

void AgentRunnerController::Fall() {
  RunnerController::Fall();
  // The base handles the motion first; full damage then makes the fall deadly.
  if (Game::Hostage* hostage = _hostage.GetAlive()) hostage->SetFullDamage(DamageCause::Fall);
}

}  // namespace Game
