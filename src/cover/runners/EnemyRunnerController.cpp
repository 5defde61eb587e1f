/*
 * Drives an enemy from spawn to its end: Init sets speed and target, PathUpdate keeps aiming ahead
 * of the hostage, and path results or level events lead to a pose. The flags _canReachAgent,
 * _canStop, _hostageDown and _crowding decide which ending applies. Death and annihilation both
 * take the runner off the mesh, disable it and report the kill once. The simple runner mills about
 * in a crowd and leans with the floor; the armored one has its own health and slows down when hit.
 */
#include "cover/runners/EnemyRunnerController.h"

#include "core/contracts/IEnemy.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/Timer.h"
#include "cover/level/CoverPatternController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "skins/SkinContainer.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "skins/roles/BaseSkinRagdoll.h"

namespace Game {

namespace {
Skins::BaseSkinAnimator* SkinAnimatorOf(const IEnemy* enemy) {
  Skins::SkinContainer* skin = enemy ? enemy->Skin() : nullptr;
  return skin ? skin->SkinAnimator() : nullptr;
}
}  // namespace

// --- EnemyRunnerController ---

void EnemyRunnerController::SetEnemyComponent(Platform::Component* enemy) {
  _enemyComponent = enemy;
  // The interface pointer can't tell when its object is gone, so it is stored beside a component
  // handle, and Enemy() hands it out only while that handle is alive.
  _enemy = dynamic_cast<IEnemy*>(enemy);
}

IEnemy* EnemyRunnerController::Enemy() const { return _enemyComponent.GetAlive() ? _enemy : nullptr; }

Platform::Animator* EnemyRunnerController::Animator() const {
  Skins::BaseSkinAnimator* animator = SkinAnimatorOf(Enemy());
  return animator ? animator->Animator() : nullptr;
}

AgentRunnerController* EnemyRunnerController::ChasedAgent() const { return _agent.GetAlive(); }

bool EnemyRunnerController::EnemyKilled() const {
  const IEnemy* enemy = Enemy();
  // A missing enemy counts as killed, so a runner without a body skips the path and crowding work
  // in OnUpdate.
  return !enemy || enemy->IsKilled();
}

void EnemyRunnerController::Init(AgentRunnerController* agent, CoverPatternController* coverPatternController,
                                 float speed) {
  if (Platform::NavMeshAgent* navAgent = NavMeshAgent()) navAgent->SetSpeed(speed);
  SetDestinationTransform(agent ? &agent->GetTransform() : nullptr);
  _agent = agent;
  _agentTransform = agent ? &agent->GetTransform() : nullptr;
  _patternController = coverPatternController;
  // Last, because the coroutine it may start reads _agent.
  TryStartPathfindingCoroutine();
}

void EnemyRunnerController::TryStartPathfindingCoroutine() {
  // With HugeCrowds on, no coroutine is started from here. The armored runner overrides this and
  // chases regardless.
  if (!GlobalSettings::Switches.HugeCrowds) StartChase();
}

void EnemyRunnerController::StartChase() {
  // Keeps to one path loop per runner; PathUpdate clears the flag when it ends, so a later call
  // can start again.
  if (_chaseRunning) return;
  _chaseRunning = true;
  StartCoroutine(PathUpdate());
}

Platform::Routine EnemyRunnerController::PathUpdate() {
  // The random delay spreads the first path requests of enemies that spawned together over several
  // frames.
  co_await Platform::WaitForSeconds(Platform::Random::Range(0.0f, kFirstPathDelayMax));
  const float interval = GlobalSettings::Switches.CoverPathfindingUpdateInterval;
  while (true) {
    // The chase is over once the runner is off the mesh, may stop, or can't reach the hostage.
    // After a hostage down this is also where the finish pose gets played, at the first wake after
    // the event.
    if (!_isOnNavMesh || _canStop || !_canReachAgent) {
      if (_hostageDown) OnPathComplete();
      break;
    }
    if (HasDestination())
      if (AgentRunnerController* agent = _agent.GetAlive()) FindPath(agent->GetPositionOverTime(interval * 1.5f));
    co_await Platform::WaitForSeconds(interval);
  }
  _chaseRunning = false;
}

void EnemyRunnerController::SetNavMeshPath(const Platform::NavMeshPath& path) {
  if (Platform::NavMeshAgent* agent = NavMeshAgent(); agent && agent->IsActiveAndEnabled()) agent->SetPath(path);
}

void EnemyRunnerController::SetCrowding(const Platform::Vector3& position, bool drawGun) {
  // Besides the new spot, the give-up clock and the finished flag are reset, so a runner that had
  // already settled its crowding state counts as on its way again.
  SetDestinationPosition(position);
  _crowdingTime = 0;
  _crowding = true;
  _crowdingFinished = false;
  _crowdingDrawGun = drawGun;
}

void EnemyRunnerController::OnStart() {
  RunnerController::OnStart();
  // An enemy assigned earlier is kept; otherwise the first one found among the children is taken.
  if (!_enemyComponent.GetAlive()) {
    std::vector<IEnemy*> found;
    GetGameObject().GetComponentsInChildren(found, true);
    if (!found.empty()) SetEnemyComponent(dynamic_cast<Platform::Component*>(found.front()));
  }
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &EnemyRunnerController::OnAgentReachedFinish);
  bus.AddListener(*this, &EnemyRunnerController::OnEnemyReachedAgent);
  bus.AddListener(*this, &EnemyRunnerController::OnHostageDown);
  // _busListening stands for the first two listeners. The down handler has its own flag because it
  // removes itself.
  _busListening = _downListening = true;
  if (IEnemy* enemy = Enemy()) {
    enemy->Killed().Add(Handler<>::Bind(*this, &EnemyRunnerController::OnEnemyDown));
    enemy->Annihilated().Add(Handler<>::Bind(*this, &EnemyRunnerController::OnEnemyAnnihilated));
    // Set before the check below, since OnEnemyDown clears _killedListening; set afterwards, the
    // flag would claim a handler that is already gone.
    _killedListening = _annihilatedListening = true;
    // Downed before its first frame (shot or blown up the frame it spawned):
    // the death it missed still stops it.
    if (enemy->IsKilled()) OnEnemyDown();
  }
}

void EnemyRunnerController::Unsubscribe() {
  auto& bus = GlobalEventDispatcher::Instance();
  if (_busListening) {
    bus.RemoveListener(*this, &EnemyRunnerController::OnAgentReachedFinish);
    bus.RemoveListener(*this, &EnemyRunnerController::OnEnemyReachedAgent);
  }
  if (_downListening) bus.RemoveListener(*this, &EnemyRunnerController::OnHostageDown);
  _busListening = _downListening = false;
  if (IEnemy* enemy = Enemy()) {
    // The flags skip handlers that have removed themselves. Without a live enemy there is no list
    // left to remove from.
    if (_killedListening) enemy->Killed().RemoveLast(Handler<>::Bind(*this, &EnemyRunnerController::OnEnemyDown));
    if (_annihilatedListening)
      enemy->Annihilated().RemoveLast(Handler<>::Bind(*this, &EnemyRunnerController::OnEnemyAnnihilated));
  }
  _killedListening = _annihilatedListening = false;
  // A pending delay would otherwise still be registered on the timer for this runner.
  if (_ragdollPending)
    if (Timer* timer = LevelServices::Timer()) timer->RemoveDelayListener(*this, &EnemyRunnerController::DeactivateRagdoll);
  _ragdollPending = false;
}

void EnemyRunnerController::OnDestroy() {
  Unsubscribe();
  RunnerController::OnDestroy();
}

void EnemyRunnerController::PhysicsStep() {
  CheckFall();
  // While crowding, or once the hostage can't be reached, the goal is a set destination rather
  // than the moving hostage, so the path is renewed on each physics step. After a finish this
  // carries the enemy on when PathUpdate has ended.
  if (_crowding || !_canReachAgent) FindPath(GetDestination());
  Glide();
}

void EnemyRunnerController::Glide() {
  Platform::Rigidbody* body = Rigidbody();
  // Applies after the run to the finish is complete: the agent is off by then, and a kinematic
  // body needs to be moved by hand. At speed 5 and a step of 0.02 s that is 0.1 units per step.
  if (!body || !body->IsKinematic() || !_canStop || !_pathComplete) return;
  GetTransform().SetPosition(GetTransform().Position() + _moveSpeed * Platform::Time::FixedDeltaTime());
}

void EnemyRunnerController::OnUpdate() {
  if (!EnemyKilled()) {
    CheckPath();
    if (_crowding && !_crowdingFinished) {
      _crowdingTime += Platform::Time::DeltaTime();
      // Stops a runner from pushing for ever towards a crowded spot. OnNoPath may decline, as the
      // simple runner does near the hostage; the clock then stays over the limit and it is asked
      // again next frame.
      if (_crowdingTime > kCrowdingGiveUpTime) OnNoPath();
    }
  } else if (_fallen && GetTransform().Position().y < kDestroyFallDistance) {
    // Reached when the enemy is dead or missing and has dropped below the limit.
    Platform::Destroy(&GetGameObject());
  }
}

void EnemyRunnerController::PlayFinish() {
  if (Skins::BaseSkinAnimator* animator = SkinAnimatorOf(Enemy())) animator->Finish();
}

void EnemyRunnerController::TurnTowards(const Platform::Vector3& point, float seconds) {
  Platform::Vector3 dir = point - GetTransform().Position();
  dir.y = 0;
  // A flat distance under 0.0001 has no usable direction, and normalizing a zero vector would give
  // NaN.
  if (glm::dot(dir, dir) < 1e-8f) return;
  Platform::Tweens::Rotate(GetTransform(), Platform::LookRotation(glm::normalize(dir)), seconds);
}

void EnemyRunnerController::Settle(const Platform::Vector3& faceTowards) {
  // The agent goes off before the obstacle comes on, so the settled enemy is something others walk
  // round and not a walker itself.
  if (Platform::NavMeshAgent* agent = NavMeshAgent()) agent->SetEnabled(false);
  if (Platform::NavMeshObstacle* obstacle = _navMeshObstacle.GetAlive()) obstacle->SetEnabled(true);
  _isOnNavMesh = false;
  TurnTowards(faceTowards, 0.1f);
}

void EnemyRunnerController::OnPathComplete() { OnPathCompleteCommon(); }

void EnemyRunnerController::OnPathCompleteCommon() {
  // The three blocks below aren't exclusive: a crowding enemy whose hostage is down passes through
  // both of the first two.
  RunnerController::OnPathComplete();
  if (_hostageDown) {
    PlayFinish();
    _isOnNavMesh = false;
    if (Platform::NavMeshAgent* agent = NavMeshAgent()) agent->SetEnabled(false);
  }
  if (_crowding) {
    _crowdingFinished = true;
    // SetCrowding chose the pose: aim with the weapon shown, or the finish animation.
    if (_crowdingDrawGun) {
      if (Skins::BaseSkinAnimator* animator = SkinAnimatorOf(Enemy())) animator->Aim();
      if (IEnemy* enemy = Enemy()) enemy->ShowWeapons(true);
    } else {
      PlayFinish();
    }
    AgentRunnerController* agent = _agent.GetAlive();
    // Faces the point ahead of the hostage that the crowd gathers round. With no hostage it is the
    // enemy's own position, which TurnTowards treats as no turn.
    Platform::Vector3 face = agent ? agent->GetTransform().Position() + agent->FallOffset() : GetTransform().Position();
    face.y = GetTransform().Position().y;
    Settle(face);
  }
  if (_canStop) {
    PlayFinish();
    _destinationTransform.Reset();
    Platform::NavMeshAgent* navAgent = NavMeshAgent();
    // The speed along the current facing is saved before the agent goes off; Glide uses it from
    // the next physics step, once _pathComplete is set.
    _moveSpeed = GetTransform().Forward() * (navAgent ? navAgent->Speed() : 0.0f);
    if (navAgent) navAgent->SetEnabled(false);
    _isOnNavMesh = false;
    _pathComplete = true;
  }
}

void EnemyRunnerController::OnNoPath() { OnNoPathCommon(); }

void EnemyRunnerController::OnNoPathCommon() {
  // An ordinary chaser ignores a missing path and keeps its state; a crowding one settles where it
  // stands.
  if (!_crowding) return;
  PlayFinish();
  _crowdingFinished = true;
  AgentRunnerController* agent = _agent.GetAlive();
  Platform::Vector3 face = agent ? agent->GetTransform().Position() + agent->GetTransform().Forward() * 3.0f
                                 : GetTransform().Position();
  face.y = GetTransform().Position().y;
  Settle(face);
}

void EnemyRunnerController::Fall() {
  RunnerController::Fall();
  IEnemy* enemy = Enemy();
  // An enemy already dead takes no second damage, yet the base's fall handling above has still
  // run.
  if (!enemy || enemy->IsKilled()) return;
  enemy->SetFullDamage(DamageCause::Fall);
  // Passes on the speed of the falling body, so the enemy carries on with the runner's motion.
  if (Platform::Rigidbody* body = Rigidbody()) enemy->SetVelocity(body->Velocity());
}

void EnemyRunnerController::RaiseKilled() {
  if (_killedRaised) return;
  // Set before the dispatch, so that a kill followed by an annihilation, or one caused by a
  // listener, doesn't raise the event twice.
  _killedRaised = true;
  GlobalEventDispatcher::Instance().Dispatch(Game::EnemyKilled{*this});
}

void EnemyRunnerController::OnEnemyDown() {
  // Also called directly from OnStart for an enemy that was dead on arrival, so it has to take its
  // own handler off.
  if (IEnemy* enemy = Enemy()) enemy->Killed().RemoveLast(Handler<>::Bind(*this, &EnemyRunnerController::OnEnemyDown));
  _killedListening = false;
  if (Platform::NavMeshAgent* agent = NavMeshAgent()) agent->SetEnabled(false);
  _isOnNavMesh = false;
  SetEnabled(false);
  RaiseKilled();
  Skins::SkinContainer* skin = Enemy() ? Enemy()->Skin() : nullptr;
  // The agent is off by now and can't pull the body along while the ragdoll moves it.
  if (skin && skin->Ragdoll()) skin->Ragdoll()->Enable(true);
  if (Timer* timer = LevelServices::Timer()) {
    // The delay is tracked by _ragdollPending so that Unsubscribe can cancel it if the runner is
    // destroyed first.
    timer->AddDelayListener(*this, &EnemyRunnerController::DeactivateRagdoll, kRagdollLifetime);
    _ragdollPending = true;
  }
}

void EnemyRunnerController::DeactivateRagdoll() {
  // The delay has fired, so there is nothing left for Unsubscribe to cancel.
  _ragdollPending = false;
  Skins::SkinContainer* skin = Enemy() ? Enemy()->Skin() : nullptr;
  const bool deactivated = skin && skin->Ragdoll() && skin->Ragdoll()->Deactivate();
  // If the ragdoll reports success the body stays visible; otherwise, or with PerformanceTurnOff
  // on, the whole object is switched off.
  if (!deactivated || GlobalSettings::Switches.PerformanceTurnOff) GetGameObject().SetActive(false);
}

void EnemyRunnerController::OnEnemyAnnihilated() {
  if (IEnemy* enemy = Enemy())
    enemy->Annihilated().RemoveLast(Handler<>::Bind(*this, &EnemyRunnerController::OnEnemyAnnihilated));
  _annihilatedListening = false;
  if (Platform::NavMeshAgent* agent = NavMeshAgent()) agent->SetEnabled(false);
  _isOnNavMesh = false;
  SetEnabled(false);
  RaiseKilled();
  // No ragdoll and no delay here: the object disappears at once, after listeners have heard of the
  // kill.
  GetGameObject().SetActive(false);
}

void EnemyRunnerController::OnAgentReachedFinish(const AgentReachedFinish& /*ev*/) {
  // The event isn't checked for which hostage finished. Clearing _canReachAgent ends the chase
  // loop, and _canStop makes the next completed path end in a glide past the finish.
  _canStop = true;
  _canReachAgent = false;
  if (IEnemy* enemy = Enemy()) enemy->HideExclamationMark();
  CoverPatternController* level = _patternController.GetAlive();
  SetDestinationTransform(level ? level->Finish() : nullptr);
}

void EnemyRunnerController::OnHostageDown(const HostageDownEvent& /*ev*/) {
  GlobalEventDispatcher::Instance().RemoveListener(*this, &EnemyRunnerController::OnHostageDown);
  _downListening = false;
  if (IEnemy* enemy = Enemy()) enemy->HideExclamationMark();
  _canReachAgent = false;
  // Gives the enemy a point 4 units ahead, so it runs on a little instead of halting. The finish
  // pose follows when a path completes or the chase loop next wakes.
  SetDestinationPosition(GetTransform().Position() + GetTransform().Forward() * 4.0f);
  _hostageDown = true;
}

void EnemyRunnerController::OnEnemyReachedAgent(const EnemyReachedAgentEvent& /*ev*/) {
  if (IEnemy* enemy = Enemy()) enemy->HideExclamationMark();
}

// --- EnemySimpleRunnerController ---

void EnemySimpleRunnerController::OnDestroy() {
  // Stopped first, so the milling loop can't wake on a runner that is being torn down.
  if (_millRoutine) StopCoroutine(_millRoutine);
  _milling = false;
  EnemyRunnerController::OnDestroy();
}

void EnemySimpleRunnerController::PhysicsStep() {
  // Leaves out the base's path renewal on each step; a crowding simple runner gets new targets
  // from Mill at random intervals.
  CheckFall();
  Glide();
}

void EnemySimpleRunnerController::OnPathComplete() {
  if (!_crowding) {
    OnPathCompleteCommon();
    return;
  }
  // In a crowd, arriving starts the milling instead of settling. Later arrivals during milling
  // change nothing, since the loop picks its own next target.
  if (!_milling) {
    _milling = true;
    _millRoutine = StartCoroutine(Mill());
  }
}

Platform::Routine EnemySimpleRunnerController::Mill() {
  // With avoidance off, the milling runners may push through one another instead of blocking at
  // the same spot.
  if (Platform::NavMeshAgent* agent = NavMeshAgent()) agent->SetAvoidanceQuality(Platform::ObstacleAvoidanceType::None);
  while (true) {
    // Fetched anew after each wait, because the agent may have been disabled or the hostage
    // destroyed in the meantime.
    Platform::NavMeshAgent* agent = NavMeshAgent();
    AgentRunnerController* hostage = _agent.GetAlive();
    if (!_crowding || !agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh() || !hostage) break;
    agent->SetAvoidancePriority(Platform::Random::Range(10, 100));
    Platform::Vector3 scatter = Platform::Random::InsideUnitSphere();
    // Flattened, the random point falls within 3 units of the spot ahead of the hostage at that
    // spot's height.
    scatter.y = 0;
    agent->SetDestination(hostage->GetTransform().Position() + hostage->FallOffset() + scatter * 3.0f);
    co_await Platform::WaitForSeconds(Platform::Random::Range(0.1f, 1.0f));
  }
  // Lets a later arrival start milling again.
  _milling = false;
  _millRoutine = {};
}

void EnemySimpleRunnerController::OnNoPath() {
  if (_milling) return;
  if (!_crowding) {
    OnNoPathCommon();
    return;
  }
  AgentRunnerController* hostage = _agent.GetAlive();
  const Platform::Vector3 d =
      hostage ? hostage->GetTransform().Position() - GetTransform().Position() : Platform::Vector3{0, 0, 0};
  // The 5 is a squared distance, so a crowding runner within about 2.24 units stays ready and
  // doesn't settle. With the hostage gone, d is zero and only _hostageDown leads to settling.
  if (_hostageDown || glm::dot(d, d) > 5.0f) OnNoPathCommon();
}

void EnemySimpleRunnerController::OnUpdate() {
  EnemyRunnerController::OnUpdate();
  if (EnemyKilled() || !_isOnNavMesh || _fallen) return;
  // A zero normal means there is no floor direction to lean to, and it can't be normalized.
  if (glm::dot(_floorNormal, _floorNormal) < 1e-8f) return;
  Platform::Transform& t = GetTransform();
  const Platform::Quaternion current = t.Rotation();
  // The shortest turn that brings the runner's up onto the floor normal; it leaves the heading
  // nearly unchanged.
  const Platform::Quaternion tilt = glm::rotation(glm::normalize(t.Up()), glm::normalize(_floorNormal));
  // Covers a share of the tilt per frame, about 0.067 at 60 frames a second. The cap at 1 keeps
  // frames longer than 0.25 s from overshooting.
  t.SetRotation(glm::slerp(current, tilt * current, std::min(1.0f, Platform::Time::DeltaTime() * 4.0f)));
}

// --- EnemyArmoredRunnerController ---

void EnemyArmoredRunnerController::Init(AgentRunnerController* agent, CoverPatternController* coverPatternController,
                                        float speed, int healthPoints) {
  EnemyRunnerController::Init(agent, coverPatternController, speed);
  IEnemy* enemy = Enemy();
  // Init can run before OnStart has found the enemy, and the health must be set on it now, so the
  // same search is done here.
  if (!enemy) {
    std::vector<IEnemy*> found;
    GetGameObject().GetComponentsInChildren(found, true);
    if (!found.empty()) SetEnemyComponent(dynamic_cast<Platform::Component*>(found.front()));
    enemy = Enemy();
  }
  if (enemy) enemy->SetExternalHealth(healthPoints);
  _defaultSpeed = speed;
  // A second Init renews health and speed but doesn't add the damage handler twice.
  if (enemy && !_damagedListening) {
    enemy->Damaged().Add(Handler<>::Bind(*this, &EnemyArmoredRunnerController::OnDamaged));
    _damagedListening = true;
  }
}

void EnemyArmoredRunnerController::OnDestroy() {
  if (_damagedListening)
    if (IEnemy* enemy = Enemy()) enemy->Damaged().RemoveLast(Handler<>::Bind(*this, &EnemyArmoredRunnerController::OnDamaged));
  _damagedListening = false;
  EnemyRunnerController::OnDestroy();
}

// Ignores the HugeCrowds switch that holds back the other runners' path loops.
void EnemyArmoredRunnerController::TryStartPathfindingCoroutine() { StartChase(); }

void EnemyArmoredRunnerController::OnDamaged() {
  Platform::NavMeshAgent* agent = NavMeshAgent();
  // Exact: a speed someone else changed is left alone.
  if (!agent || agent->Speed() != _defaultSpeed || _slowdownEnabled) return;  // NOLINT(clang-diagnostic-float-equal)
  agent->SetSpeed(_slowdownSpeed);
  const Platform::Vector3 v = agent->Velocity();
  const float len = glm::length(v);
  // Keeps the direction and cuts the current motion at once: a velocity of (3, 0, 4) has length 5
  // and, at a slow speed of 2, becomes (1.2, 0, 1.6). A standing agent keeps its zero velocity,
  // which has no direction to scale.
  agent->SetVelocity(len > 0 ? v / len * _slowdownSpeed : v);
  _slowdownEnabled = true;
  _slowdownTimer = _slowdownTime;
  if (Skins::BaseSkinAnimator* animator = SkinAnimatorOf(Enemy())) {
    animator->Stun();
    animator->SetSpeed(0.5f);
  }
}

void EnemyArmoredRunnerController::OnUpdate() {
  EnemyRunnerController::OnUpdate();
  // A dead enemy isn't sped up again; its agent has been switched off.
  if (EnemyKilled()) return;
  if (_slowdownTimer > 0) _slowdownTimer -= Platform::Time::DeltaTime();
  // The flag makes the restore happen once per slowdown, in the frame where the timer runs out,
  // and opens the way for the next hit to slow it again.
  if (_slowdownTimer <= 0 && _slowdownEnabled) {
    _slowdownEnabled = false;
    if (Platform::NavMeshAgent* agent = NavMeshAgent()) agent->SetSpeed(_defaultSpeed);
    if (Skins::BaseSkinAnimator* animator = SkinAnimatorOf(Enemy())) animator->SetSpeed(1);
  }
}

}  // namespace Game
