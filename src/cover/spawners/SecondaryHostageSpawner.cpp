/*
 * Spawns an idle hostage at level start and later sets it running, either from the run trigger or
 * from a checkpoint restore. Both ways end in StartRun, which takes effect once and registers the
 * runner with the level. A restore first tries to move the hostage to a free spot behind the main
 * one. Flags record which listeners are attached, so that each is removed only if it was added.
 */
#include "cover/spawners/SecondaryHostageSpawner.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/utils/Layers.h"
#include "cover/level/CoverPatternController.h"
#include "cover/reach/EnemyReachController.h"
#include "cover/runners/ChaseBehaviour.h"
#include "cover/runners/RunnerController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "skins/sources/SkinSourceBases.h"
#include "skins/sources/SkinSources.h"

namespace Game {

AgentRunnerController* SecondaryHostageSpawner::SpawnedHostage() const { return _hostage.GetAlive(); }

void SecondaryHostageSpawner::Start() {
  _patternController = GetGameObject().GetComponentInParent<CoverPatternController>(true);
  if (SpawnTrigger* trigger = Trigger()) {
    trigger->TriggerEntered().Add(Handler<>::Bind(*this, &SecondaryHostageSpawner::StartRun));
    _triggerListening = true;
  }
  const Platform::Vector3 at = GetTransform().Position();
  Platform::RaycastHit hit;
  // Looks for floor from 0.1 above the spawner to 0.9 below it, and falls back to the spawner's
  // own position on a miss.
  _spawnPosition = Platform::Physics::Raycast(at + Platform::Vector3{0, 0.1f, 0}, {0, -1, 0}, hit, 1,
                                              LayerMaskCustom::CoverModeFloor, Platform::QueryTriggerInteraction::Ignore)
                       ? hit.point
                       : at;
  _spawnRotation = GetTransform().Rotation();
  SpawnHostage();
  // Subscribed after the spawn, so a restore finds the hostage already there.
  GlobalEventDispatcher::Instance().AddListener(*this, &SecondaryHostageSpawner::OnRestoreFromCheckpoint);
  _restoreListening = true;
}

void SecondaryHostageSpawner::OnDestroy() {
  if (_restoreListening)
    GlobalEventDispatcher::Instance().RemoveListener(*this, &SecondaryHostageSpawner::OnRestoreFromCheckpoint);
  _restoreListening = false;
  // StartRun may have detached the handler already, and the trigger may be destroyed before the
  // spawner.
  if (_triggerListening)
    if (SpawnTrigger* trigger = Trigger())
      trigger->TriggerEntered().RemoveLast(Handler<>::Bind(*this, &SecondaryHostageSpawner::StartRun));
  _triggerListening = false;
}

void SecondaryHostageSpawner::SpawnHostage() {
  CoverPatternController* level = _patternController.GetAlive();
  AgentRunnerController* main = level ? level->Agent() : nullptr;
  // The hostage becomes a sibling of the main one; without a level or main hostage it gets no
  // parent.
  Platform::Transform* parent = main ? main->GetTransform().Parent() : nullptr;
  Platform::GameObject* go = Platform::Engine::Current().Instantiate(_hostagePrefab, _spawnPosition, _spawnRotation, parent);
  auto* hostage = go ? go->GetComponent<AgentRunnerController>() : nullptr;
  if (!hostage) {
    Platform::Log::Warning("SecondaryHostageSpawner '{}': hostage template '{}' has no hostage runner",
                           GetGameObject().Name(), _hostagePrefab.path);
    // An instance without a runner is useless here. The hostage handle stays empty, and StartRun
    // then does nothing more than detach from the trigger.
    if (go) Platform::Destroy(go);
    return;
  }
  _hostage = hostage;
  go->AddComponent<Skins::SecondaryHostage>()->SetSpawnerId(_spawnerId);
  std::vector<Skins::HealthTypeSourceBase*> sources;
  go->GetComponents(sources);
  // The template's own health sources go first, and are collected before the secondary one is
  // added so that it can't be among those destroyed.
  for (Skins::HealthTypeSourceBase* s : sources) Platform::Destroy(s);
  go->AddComponent<Skins::HostageHealthTypeSecondary>();
  if (level) level->AddSecondaryHostage(hostage);
}

void SecondaryHostageSpawner::StartRun() {
  if (_triggerListening)
    if (SpawnTrigger* trigger = Trigger())
      trigger->TriggerEntered().RemoveLast(Handler<>::Bind(*this, &SecondaryHostageSpawner::StartRun));
  // Detached before the checks, so the trigger can't start a second run after a restore has
  // already started one.
  _triggerListening = false;
  AgentRunnerController* hostage = _hostage.GetAlive();
  if (!hostage || _running) return;
  _running = true;
  CoverPatternController* level = _patternController.GetAlive();
  auto* chase = hostage->GetGameObject().AddComponent<ChaseBehaviour>();
  chase->Init(level ? level->Agent() : nullptr, _initialSpeed, _distanceForEqualSpeed);
  if (level) {
    level->SetRunningHostages(level->RunningHostages() + 1);
    if (EnemyReachController* reach = level->ReachLogic()) reach->AddAgent(hostage);
  }
  // Sent last, so listeners already see the raised count and the hostage known to the reach logic.
  GlobalEventDispatcher::Instance().Dispatch(SecondaryHostageRunStarted{*hostage});
}

void SecondaryHostageSpawner::OnRestoreFromCheckpoint(const RestoreFromCheckpointEvent& /*ev*/) {
  const std::vector<int32_t> saved = Var::RunningSecondaryHostagesOnCheckpoint();
  // Only spawners whose hostage was running at the checkpoint go on; the others keep waiting for
  // their trigger.
  if (std::find(saved.begin(), saved.end(), _spawnerId) == saved.end()) return;
  CoverPatternController* level = _patternController.GetAlive();
  AgentRunnerController* main = level ? level->Agent() : nullptr;
  AgentRunnerController* hostage = _hostage.GetAlive();
  if (main && hostage) {
    const Platform::Vector3 mainAt = main->GetTransform().Position();
    Platform::Vector3 forward = main->GetTransform().Forward();
    const Platform::Vector2 ground{forward.x, forward.z};
    Platform::NavMeshAgent* mainAgent = main->NavMeshAgent();
    // Smallest distance from the main hostage, so the two don't overlap: an agent radius of 0.5
    // gives 1.
    const float minLength = (mainAgent ? mainAgent->Radius() : 0.0f) + 0.5f;
    auto& navigation = Platform::NavigationSystem::Of(Platform::Engine::Current());
    for (int attempt = 0; attempt < kRestoreAttempts; ++attempt) {
      Platform::Vector2 v = Platform::Random::InsideUnitCircle() * _distanceForEqualSpeed;
      const float len = glm::length(v);
      // Mirrors a point in front of the main hostage to behind it: facing (0, 1), the offset (1,
      // 2) becomes (-1, -2). Only the sign of the product matters, so the ground vector needn't
      // have unit length.
      if (len > 0 && glm::dot(v / len, ground) > 0) v = -v;
      if (len < minLength) continue;
      Platform::NavMeshHit hit;
      // The spot must have navigation mesh within 1 unit, otherwise another is drawn.
      if (!navigation.SamplePosition(mainAt + Platform::Vector3{v.x, 0, v.y}, hit, 1)) continue;
      Platform::NavMeshAgent* agent = hostage->NavMeshAgent();
      // The agent is off while the position is written, so it doesn't act on the jump and resumes
      // from the new place.
      if (agent) agent->SetEnabled(false);
      hostage->GetTransform().SetPosition(hit.position);
      if (agent) agent->SetEnabled(true);
      break;
    }
  }
  // Runs even if no attempt found a place; the hostage then starts from where it stands.
  StartRun();
}

}  // namespace Game
