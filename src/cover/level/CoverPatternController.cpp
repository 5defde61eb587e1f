/*
 * Gathers a cover level's parts from the objects under its root, counts kills and starts the
 * hostage run. Awake finds the camera, checkpoints and activated elements, takes over the saved
 * kill count and starts listening for downed enemies; OnDestroy ends the listening. StartLevel
 * relies on the agent and finish set from outside and on what Awake found. The parts found are
 * held by handles and tested at use, since their objects may be gone by then.
 */
#include "cover/level/CoverPatternController.h"

#include "chunks/props/SmallProps.h"
#include "core/contracts/IEnemy.h"
#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/settings/GlobalSettings.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/level/CoverModeCheckpoint.h"
#include "cover/reach/EnemyReachController.h"
#include "cover/runners/RunnerController.h"
#include "cover/spawners/Spawner.h"
#include "platform/camera/SmoothPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/navigation/NavigationSystem.h"
#include "shooting/explosions/Explosive.h"

namespace Game {

CoverPatternController::CoverPatternController() { SetFrameHooks(0); }

CoverPatternController::~CoverPatternController() = default;

void CoverPatternController::Awake() {
  Platform::GameObject& root = GetGameObject();
  _levelCamera = root.GetComponentInChildren<Platform::VirtualCamera>();
  if (Platform::VirtualCamera* camera = _levelCamera.GetAlive()) {
    // The path animator is sought on the smooth path under the camera's parent, so a camera
    // without a parent leaves the level without one.
    Platform::Transform* rig = camera->GetTransform().Parent();
    auto* path = rig ? rig->GetGameObject().GetComponentInChildren<Platform::SmoothPath>() : nullptr;
    _levelCameraAnimator = path ? path->GetGameObject().GetComponent<CamrigPathAnimator>() : nullptr;
  }
  std::vector<IActivatedElement*> elements;
  root.GetComponentsInChildren(elements, true);
  _activatedElements.clear();
  _activatedElements.reserve(elements.size());
  // The interface pointer alone cannot tell whether its object still exists, so a handle to the
  // same object as a component is stored with it.
  for (IActivatedElement* e : elements) _activatedElements.push_back({dynamic_cast<Platform::Component*>(e), e});
  // Both counts are taken before the elements are initialised and the decor is removed, so neither
  // step changes them.
  _explosivesCountCached = CountExplosives();
  _enemiesCountCached = CountEnemies();
  _sqrDistanceToDisableGlass = _distanceToDisableGlass * _distanceToDisableGlass;
  for (const Element& e : _activatedElements)
    if (IActivatedElement* alive = e.Alive()) {
      // Liveness is asked anew for each element, because an earlier Init or Enable may destroy a
      // later one.
      alive->Init();
      alive->Enable();
    }
  std::vector<CoverModeCheckpoint*> checkpoints;
  root.GetComponentsInChildren(checkpoints);
  _checkpoints.assign(checkpoints.begin(), checkpoints.end());
  // Kills saved with the checkpoint carry over, while armoured kills start again from zero.
  _killedEnemies = Var::KillsOnCheckpoint();
  RemoveDecor();
  _reachLogic = std::make_unique<EnemyReachController>();
  GlobalEventDispatcher::Instance().AddListener(*this, &CoverPatternController::OnEnemyDown);
  _listening = true;
}

void CoverPatternController::OnDestroy() {
  if (_reachLogic) _reachLogic->Deinit();
  // The flag keeps a level that never woke from removing a listener it did not add.
  if (_listening) GlobalEventDispatcher::Instance().RemoveListener(*this, &CoverPatternController::OnEnemyDown);
  _listening = false;
}

void CoverPatternController::RemoveDecor() {
  const auto& world = DataStorage::Data::LevelState().World();
  const bool simple = (world && world->IsSimpleFurniture) || !GlobalSettings::Switches.DecorEnabled;
  if (!simple) return;
  std::vector<WorldLogicObject*> decor;
  GetGameObject().GetComponentsInChildren(decor, true);
  for (WorldLogicObject* d : decor)
    if (d->IsCoverModeSimpleFurniture()) Platform::Destroy(&d->GetGameObject());
}

int CoverPatternController::CountExplosives() const {
  std::vector<Explosive*> found;
  GetGameObject().GetComponentsInChildren(found);
  int n = 0;
  for (const Explosive* e : found) n += e->IsEnabled() ? 1 : 0;
  return n;
}

int CoverPatternController::CountEnemies() const {
  std::vector<Spawner*> found;
  GetGameObject().GetComponentsInChildren(found);
  int n = 0;
  // A spawner with 3 spawns of 4 enemies adds 12; a disabled one adds nothing.
  for (const Spawner* s : found)
    if (s->IsEnabled()) n += s->SpawnCount() * s->SpawnEnemiesCount();
  return n;
}

Platform::VirtualCamera* CoverPatternController::LevelCamera() const { return _levelCamera.GetAlive(); }

CamrigPathAnimator* CoverPatternController::PathAnimator() const { return _levelCameraAnimator.GetAlive(); }

std::string CoverPatternController::GetName() const { return GetGameObject().Name(); }

int CoverPatternController::GetExplosivesCount() const {
  // A negative value means not counted yet, so a call before Awake counts on demand.
  if (_explosivesCountCached < 0) _explosivesCountCached = CountExplosives();
  return _explosivesCountCached;
}

int CoverPatternController::GetEnemiesCount() const {
  if (_enemiesCountCached < 0) _enemiesCountCached = CountEnemies();
  return _enemiesCountCached;
}

void CoverPatternController::OnEnemyDown(const EnemyDownEvent& ev) {
  Platform::GameObject* go = ev.EnemyObj.GetAlive();
  IEnemy* enemy = go ? go->GetComponent<IEnemy>() : nullptr;
  if (!enemy) {
    Platform::Log::Error("CoverPatternController '{}': a downed enemy without an enemy component is not counted",
                         GetName());
    return;
  }
  if (enemy->GetHealthType() == HealthType::CoverModeArmored)
    ++_killedBigEnemies;
  else
    ++_killedEnemies;
}

void CoverPatternController::AddSecondaryHostage(AgentRunnerController* hostage) {
  _secondaryHostages.emplace_back(hostage);
}

void CoverPatternController::StartLevel() {
  // Placement comes before StartMoving so that the run sets out from the checkpoint.
  PositionOnCheckpoint();
  AgentRunnerController* agent = Agent();
  if (agent) agent->StartMoving(Finish());
  ++_runningHostages;
  if (_reachLogic) _reachLogic->AddAgent(agent);
  if (CamrigPathAnimator* animator = PathAnimator()) animator->StartAnimation();
}

void CoverPatternController::PositionOnCheckpoint() {
  const int saved = Var::CurrentCoverCheckpoint();
  if (saved == 0) return;  // 0 is no checkpoint: the run starts where the hostage stands
  CoverModeCheckpoint* checkpoint = nullptr;
  for (const auto& h : _checkpoints)
    if (CoverModeCheckpoint* c = h.GetAlive(); c && c->CheckpointIndex() == saved) {
      checkpoint = c;
      break;
    }
  if (!checkpoint) return;
  // Marked before the hostage is moved here, so that landing in the trigger does not save the same
  // checkpoint a second time.
  checkpoint->MarkTaken();
  AgentRunnerController* agent = Agent();
  if (agent) {
    Platform::NavMeshAgent* navAgent = agent->NavMeshAgent();
    if (!navAgent) navAgent = agent->GetGameObject().GetComponent<Platform::NavMeshAgent>();
    // Switched off while the position is set directly, so that navigation does not steer the
    // hostage at the same time.
    if (navAgent) navAgent->SetEnabled(false);
    const Platform::Vector3 at = checkpoint->GetTransform().Position();
    Platform::NavMeshHit hit;
    auto& navigation = Platform::NavigationSystem::Of(Platform::Engine::Current());
    const bool found = navigation.SamplePosition(at, hit, kCheckpointSampleDistance);
    // With no navigation mesh within the sample distance, the checkpoint's own position is used.
    agent->GetTransform().SetPosition(found ? hit.position : at);
    if (navAgent) navAgent->SetEnabled(true);
  }
  GlobalEventDispatcher::Instance().Dispatch(RestoreFromCheckpointEvent{});
}

}  // namespace Game
