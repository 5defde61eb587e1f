/*
 * Releases waves of enemy runners once the main hostage crosses a trigger, and kills enemies left
 * too far from a running hostage. The trigger starts the Waves coroutine, which calls SpawnEnemy;
 * that builds the object, has the virtual InitEnemyRunnerController set it up, and announces it
 * first to the spawner's own listeners, then on the bus. SpawnerPath is one of those listeners and
 * hands over a path planned ahead of time. Three level events clear _canSpawn, which nothing here
 * sets again, so a stopped spawner stays stopped. The annihilator works apart from this, on the
 * enemies the BookingManager holds.
 */
#include "cover/spawners/Spawner.h"

#include <algorithm>
#include <array>

#include "core/contracts/IEnemy.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "cover/level/CoverPatternController.h"
#include "cover/reach/BookingManager.h"
#include "cover/runners/RunnerController.h"
#include "cover/spawners/Annihilator.h"
#include "cover/spawners/EnemySpawnedEvent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "skins/catalogs/MotionConfig.h"
#include "skins/sources/SkinSources.h"

namespace Game {

namespace {
// Where a spawn point puts what it spawns: on the floor just under it, else at itself.
Platform::Vector3 FloorBelow(const Platform::Vector3& at) {
  Platform::RaycastHit hit;
  // Starting 0.1 above the point lets a point lying right on the floor still hit it. The ray is 1
  // long, so it reaches 0.9 below: from y = 2 a floor at 1.5 is found, one at 1.0 is missed and
  // the point itself is used.
  if (Platform::Physics::Raycast(at + Platform::Vector3{0, 0.1f, 0}, {0, -1, 0}, hit, 1, LayerMaskCustom::CoverModeFloor,
                                 Platform::QueryTriggerInteraction::Ignore))
    return hit.point;
  return at;
}
}  // namespace

// --- Spawner ---

void Spawner::Awake() {
  // The whole object goes, so a SpawnerPath beside this component goes with it.
  if (GlobalSettings::Switches.DisableTerrorists) Platform::Destroy(&GetGameObject());
}

void Spawner::Start() {
  _patternController = GetGameObject().GetComponentInParent<CoverPatternController>(true);
  if (CoverPatternController* level = _patternController.GetAlive()) _agent = level->Agent();
  if (SpawnTrigger* trigger = Trigger()) {
    trigger->TriggerEntered().Add(Handler<>::Bind(*this, &Spawner::OnSpawnTriggerEntered));
    _triggerListening = true;
  } else {
    Platform::Log::Warning("Spawner '{}': no spawn trigger, it never spawns", GetGameObject().Name());
  }
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &Spawner::OnEnemyReachedAgent);
  bus.AddListener(*this, &Spawner::OnHostageDown);
  bus.AddListener(*this, &Spawner::OnAgentReachedFinish);
  _reachListening = _downListening = _finishListening = true;
  // Taken once, so moving the spawn point later does not move its spawns. Until this runs the
  // position is the origin, which is why SpawnerPath must not read it too early.
  _spawnPosition = FloorBelow(GetTransform().Position());
  _spawnRotation = GetTransform().Rotation();
}

void Spawner::OnDestroy() {
  auto& bus = GlobalEventDispatcher::Instance();
  // The flags tell which registrations still stand, as handlers may already have removed
  // themselves. If Start never ran they are all false and nothing is removed.
  if (_reachListening) bus.RemoveListener(*this, &Spawner::OnEnemyReachedAgent);
  if (_downListening) bus.RemoveListener(*this, &Spawner::OnHostageDown);
  if (_finishListening) bus.RemoveListener(*this, &Spawner::OnAgentReachedFinish);
  _reachListening = _downListening = _finishListening = false;
  if (_triggerListening)
    if (SpawnTrigger* trigger = Trigger()) trigger->TriggerEntered().RemoveLast(Handler<>::Bind(*this, &Spawner::OnSpawnTriggerEntered));
  _triggerListening = false;
}

void Spawner::OnEnemyReachedAgent(const EnemyReachedAgentEvent& /*ev*/) {
  // One event is enough, since _canSpawn never turns true again; the other two listeners stay
  // until their own event or OnDestroy.
  GlobalEventDispatcher::Instance().RemoveListener(*this, &Spawner::OnEnemyReachedAgent);
  _reachListening = false;
  _canSpawn = false;
}

void Spawner::OnHostageDown(const HostageDownEvent& /*ev*/) {
  GlobalEventDispatcher::Instance().RemoveListener(*this, &Spawner::OnHostageDown);
  _downListening = false;
  _canSpawn = false;
}

void Spawner::OnAgentReachedFinish(const AgentReachedFinish& /*ev*/) {
  GlobalEventDispatcher::Instance().RemoveListener(*this, &Spawner::OnAgentReachedFinish);
  _finishListening = false;
  _canSpawn = false;
}

void Spawner::OnSpawnTriggerEntered() {
  // The trigger fires on each entry, so without leaving it here a second entry would start a
  // second run of Waves beside the first.
  if (SpawnTrigger* trigger = Trigger()) trigger->TriggerEntered().RemoveLast(Handler<>::Bind(*this, &Spawner::OnSpawnTriggerEntered));
  _triggerListening = false;
  if (GlobalSettings::Switches.PerformanceTurnOff) {
    const auto live = static_cast<int>(BookingManager::Instance().EnemyCount());
    // The higher limit has to be tested first, since 60 live enemies exceed both. 51 or more give
    // 3 waves, 31 to 50 give 5, and 30 or fewer keep the spawner's own counts. Both settings are
    // replaced, so a throttled wave is a single enemy.
    if (live > kThrottleFewer)
      SetupSpawnCount(3, 1);
    else if (live > kThrottleFew)
      SetupSpawnCount(5, 1);
  }
  StartCoroutine(Waves());
}

// The first wave goes at once, so a count of 0 or less still releases one.
Platform::Routine Spawner::Waves() {
  // A copy, so changing the wave count later does not affect a run under way, while the wave size
  // and period are read afresh. With the defaults, 10 waves of one enemy go out 0.3 s apart.
  int left = _spawnCount;
  while (true) {
    // The flag is checked for each enemy, so a wave can stop halfway. The coroutine still counts
    // down its remaining waves, releasing nothing.
    for (int i = 0; i < _spawnEnemiesCount; ++i)
      if (_canSpawn) SpawnEnemy();
    --left;
    co_await Platform::WaitForSeconds(_spawnPeriodSeconds);
    if (left <= 0) break;
  }
}

void Spawner::SpawnEnemy() {
  const Platform::Template prefab = GetEnemyPrefab();
  Platform::GameObject* go = Platform::Engine::Current().Instantiate(prefab, _spawnPosition, _spawnRotation);
  if (!go) {
    Platform::Log::Warning("Spawner '{}': enemy template '{}' builds nothing", GetGameObject().Name(), prefab.path);
    return;
  }
  EnemyRunnerController* enemy = InitEnemyRunnerController(*go);
  if (!enemy) {
    Platform::Log::Warning("Spawner '{}': enemy template '{}' has no enemy runner; the object is dropped",
                           GetGameObject().Name(), prefab.path);
    Platform::Destroy(go);
    return;
  }
  if (IEnemy* killable = enemy->Enemy()) {
    killable->Activate();
    killable->ShowWeapons(false);
  }
  // The runner is initialised by now, and SpawnerPath sets its path in this call, so bus listeners
  // meet an enemy that already has it.
  _onSpawn.Invoke(*enemy);
  GlobalEventDispatcher::Instance().Dispatch(EnemySpawnedEvent{*enemy});
}

// Asked for each enemy, so a changed skin preference shows from the next spawn on.
Platform::Template Spawner::GetEnemyPrefab() const {
  if (DataStorage::Data::Preferences().EnemyCustomSkin() != kCockroachSkin) return _enemyPrefab;
  const Platform::Template cockroach = Skins::MotionConfigWrapper::Instance().Config().Cockroach.Load();
  if (cockroach.Valid()) return cockroach;
  Platform::Log::Warning("Spawner '{}': the motion config names no cockroach runner; spawning the usual enemy",
                         GetGameObject().Name());
  return _enemyPrefab;
}

float Spawner::DrawSpeed() const {
  // Sorting the ends lets a range entered as (4, 3) draw the same speeds as (3, 4).
  const float lo = std::min(_enemySpeedRange.x, _enemySpeedRange.y);
  const float hi = std::max(_enemySpeedRange.x, _enemySpeedRange.y);
  return Platform::Random::Range(lo, hi);
}

EnemyRunnerController* Spawner::InitEnemyRunnerController(Platform::GameObject& enemyGO) {
  auto* runner = enemyGO.GetComponent<EnemyRunnerController>();
  if (!runner) return nullptr;
  runner->Init(_agent.GetAlive(), _patternController.GetAlive(), DrawSpeed());
  return runner;
}

EnemyRunnerController* SpawnerArmored::InitEnemyRunnerController(Platform::GameObject& enemyGO) {
  // A plain runner does not count here: the null makes SpawnEnemy destroy the object.
  auto* runner = enemyGO.GetComponent<EnemyArmoredRunnerController>();
  if (!runner) return nullptr;
  runner->Init(_agent.GetAlive(), _patternController.GetAlive(), DrawSpeed(), HealthPoints());
  return runner;
}

// --- SpawnerPath ---

void SpawnerPath::Start() {
  _spawner = GetGameObject().GetComponent<Spawner>();
  if (Spawner* spawner = _spawner.GetAlive()) spawner->OnSpawn().Add(Handler<EnemyRunnerController&>::Bind(*this, &SpawnerPath::OnSpawn));
  _patternController = GetGameObject().GetComponentInParent<CoverPatternController>(true);
  StartCoroutine(Plan());
}

void SpawnerPath::OnDestroy() {
  if (Spawner* spawner = _spawner.GetAlive())
    spawner->OnSpawn().RemoveLast(Handler<EnemyRunnerController&>::Bind(*this, &SpawnerPath::OnSpawn));
}

Platform::Routine SpawnerPath::Plan() {
  // At most 64 colliders are looked at; obstacles beyond that stay enabled.
  std::array<Platform::Collider*, 64> found{};
  const int n = Platform::Physics::OverlapSphereNonAlloc(GetTransform().Position(), kObstacleDisableRadius, found);
  int disabled = 0;
  for (int i = 0; i < n; ++i) {
    Platform::Collider* c = found[static_cast<size_t>(i)];
    auto* obstacle = c ? c->GetGameObject().GetComponent<Platform::NavMeshObstacle>() : nullptr;
    // An object with several colliders can turn up more than once; after the first time its
    // obstacle is off, so it is counted once.
    if (obstacle && obstacle->IsEnabled()) {
      obstacle->SetEnabled(false);
      ++disabled;
    }
  }
  Platform::Log::Info("Spawner: {0} disable {1} obstacles", GetGameObject().Name(), disabled);
  // By the next frame the Spawner has settled its position, whichever Start ran first. The handles
  // are resolved after the wait because their objects may have gone in the meantime.
  co_await Platform::NextFrame();
  Spawner* spawner = _spawner.GetAlive();
  CoverPatternController* level = _patternController.GetAlive();
  Platform::Transform* finish = level ? level->Finish() : nullptr;
  if (!spawner || !finish) co_return;
  auto& navigation = Platform::NavigationSystem::Of(Platform::Engine::Current());
  Platform::NavMeshHit from, to;
  if (navigation.SamplePosition(spawner->SpawnPosition(), from, kSpawnSampleDistance) &&
      navigation.SamplePosition(finish->Position(), to, kFinishSampleDistance)) {
    navigation.CalculatePath(from.position, to.position, _path);
    _hasPath = true;
    Platform::Log::Info("Spawner: {0} find path with {1} corners", GetGameObject().Name(), _path.corners.size());
  }
}

void SpawnerPath::OnSpawn(EnemyRunnerController& enemy) {
  // Enemies released before the plan is ready get no path, and none is handed to them afterwards.
  if (_hasPath) enemy.SetNavMeshPath(_path);
}

// --- SpawnTrigger ---

void SpawnTrigger::OnTriggerEnter(Platform::Collider& other) {
  Platform::GameObject& go = other.GetGameObject();
  // The tag alone does not single out the main hostage, so a tagged object with the secondary
  // component is turned away.
  if (!go.CompareTag(Tags::RunningAgent) || go.GetComponent<Skins::SecondaryHostage>()) return;
  _triggerEntered.Invoke();
}

// --- Annihilator ---

void Annihilator::OnTriggerEnter(Platform::Collider& other) {
  if (!other.GetGameObject().CompareTag(Tags::RunningAgent)) return;
  if (!BookingManager::HasInstance()) return;
  const Platform::Vector3 at = other.GetTransform().Position();
  // Squared distances avoid a root: with a distance of 20 the limit is 400, so an enemy 21 away
  // (441) dies and one exactly 20 away is spared. Direction does not matter, and height counts
  // too.
  const float sq = _distance * _distance;
  std::vector<IEnemy*> doomed;
  for (EnemyRunnerController* enemy : BookingManager::Instance().Enemies()) {
    const Platform::Vector3 d = enemy->GetTransform().Position() - at;
    if (glm::dot(d, d) > sq)
      if (IEnemy* killable = enemy->Enemy()) doomed.push_back(killable);
  }
  // Killing waits until the walk is over, so a death that changes the booked enemies cannot
  // disturb the loop above.
  for (IEnemy* killable : doomed) killable->Annihilate(false, DamageCause::Other);
}

}  // namespace Game
