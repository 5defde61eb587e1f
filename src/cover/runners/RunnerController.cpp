/*
 * Drives a navigation agent along a waypoint route or towards a single destination, and drops it
 * into physics when the floor ends. The level timer drives the check for a finished or missing
 * path, while the physics step probes the floor and refreshes the destination. Both depend on
 * _isOnNavMesh, which goes false once the runner falls or is stopped and silences the path checks.
 * A prebuilt route path is handed to the agent directly, and a destination transform serves as the
 * fallback.
 */
#include "cover/runners/RunnerController.h"

#include <array>

#include "core/reports/CustomExceptionEvent.h"
#include "core/services/LevelServices.h"
#include "core/time/Timer.h"
#include "core/utils/Layers.h"
#include "cover/runners/RunnerWaypoints.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace Game {

namespace {
// One hit serves the floor probe of every runner.
std::array<Platform::RaycastHit, 1> raycastHits;
}  // namespace

bool ApproximatelyEqual(const Platform::Vector3& a, const Platform::Vector3& b) {
  const Platform::Vector3 d = a - b;
  // The limit applies to the squared distance, so points count as equal within about 0.00001
  // units. A gap of 0.001 squares to 0.000001 and is already a difference.
  return glm::dot(d, d) < 9.99999944e-11f;
}

void RunnerController::Start() { OnStart(); }

void RunnerController::OnStart() {
  _waypoints = GetGameObject().GetComponent<RunnerWaypoints>();
  if (Timer* timer = LevelServices::Timer()) {
    // OnUpdate is virtual, so a derived runner's override is what the timer reaches through this
    // pointer.
    timer->AddUpdateListener(*this, &RunnerController::OnUpdate);
    _listening = true;
  } else {
    Platform::Log::Warning("RunnerController '{}': no level timer, the run is never checked", GetGameObject().Name());
  }
}

void RunnerController::OnDestroy() {
  if (!_listening) return;
  if (Timer* timer = LevelServices::Timer()) timer->RemoveUpdateListener(*this, &RunnerController::OnUpdate);
  _listening = false;
}

void RunnerController::FixedUpdate() { PhysicsStep(); }

void RunnerController::PhysicsStep() {
  // The floor comes first: Fall disables the agent, and FindPath then returns without asking for a
  // path.
  CheckFall();
  if (HasDestination()) FindPath(GetDestination());
}

bool RunnerController::AgentEnabled() const {
  Platform::NavMeshAgent* agent = NavMeshAgent();
  return agent && agent->IsEnabled();
}

bool RunnerController::AgentHasPath() const {
  Platform::NavMeshAgent* agent = NavMeshAgent();
  // A path still being computed counts as a path, so OnNoPath is not raised while the agent waits
  // for it.
  return agent && (agent->HasPath() || agent->PathPending());
}

void RunnerController::FindPath(const Platform::Vector3& destination) {
  Platform::NavMeshAgent* agent = NavMeshAgent();
  if (!agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh()) return;
  // This runs every physics step, so a target that has not moved causes no new path request.
  if (!ApproximatelyEqual(agent->Destination(), destination)) agent->SetDestination(destination);
}

// A runner with a route follows it and ignores the finish passed in.
void RunnerController::StartMoving(Platform::Transform* finish) {
  if (RunnerWaypoints* route = Waypoints()) {
    route->StartMoving();
    NextPath();
    return;
  }
  _destinationTransform = finish;
}

void RunnerController::PauseMoving() {
  if (Platform::NavMeshAgent* agent = NavMeshAgent(); agent && agent->IsActiveAndEnabled()) agent->SetStopped(true);
}

void RunnerController::ContinueMoving() {
  if (Platform::NavMeshAgent* agent = NavMeshAgent(); agent && agent->IsActiveAndEnabled()) agent->SetStopped(false);
}

void RunnerController::ContinueMoving(int waypointIndex) {
  RunnerWaypoints* route = Waypoints();
  // The route is normally cached in OnStart, so a call made before that looks it up here.
  if (!route) route = GetGameObject().GetComponent<RunnerWaypoints>();
  if (!route) {
    Platform::Log::Warning("RunnerController '{}': no route to resume at waypoint {}", GetGameObject().Name(),
                           waypointIndex);
    return;
  }
  _waypoints = route;
  route->StartMoving(waypointIndex);
  NextPath();
}

void RunnerController::NextPath() {
  RunnerWaypoints* route = Waypoints();
  if (!route) return;
  const Platform::NavMeshPath* path = route->GetCurrPath();
  // A usable path needs at least two corners, a start and an end; one corner gives no segment to
  // follow.
  if (path && path->status != Platform::NavMeshPathStatus::Invalid && path->corners.size() > 1) {
    // A transform left here would make PhysicsStep request its position and replace the path being
    // set.
    _destinationTransform.Reset();
    if (Platform::NavMeshAgent* agent = NavMeshAgent()) agent->SetPath(*path);
    return;
  }
  // Without a usable path the runner steers to the waypoint itself, and the next physics step
  // requests that route. The branches below only report which condition failed.
  _destinationTransform = route->CurrentWaypointTransform();
  if (!path) {
    Platform::Log::Warning("RunnerController.NextPath warning: path is null");
    Analytics::CustomExceptionEvent::Send("RunnerController::NextPath() path is null", GetGameObject().Name());
  } else if (path->status == Platform::NavMeshPathStatus::Invalid) {
    Platform::Log::Warning("RunnerController.NextPath warning: path.status is Invalid");
    Analytics::CustomExceptionEvent::Send("RunnerController::NextPath() path is invalid", GetGameObject().Name());
  } else {
    Platform::Log::Warning("RunnerController.NextPath warning: path.corners.Lenght <= 1");
    Analytics::CustomExceptionEvent::Send("RunnerController::NextPath() path corners <= 1", GetGameObject().Name());
  }
}

void RunnerController::SetDestinationPosition(std::optional<Platform::Vector3> position) {
  // The transform wins in GetDestination, so it is cleared for the position to take effect.
  // Passing no value leaves the runner without a destination.
  _destinationTransform.Reset();
  _destinationPosition = position;
}

void RunnerController::SetDestinationTransform(Platform::Transform* transform) { _destinationTransform = transform; }

bool RunnerController::HasDestination() const {
  return _destinationTransform.Get() != nullptr || _destinationPosition.has_value();
}

Platform::Vector3 RunnerController::GetDestination() const {
  if (Platform::Transform* t = _destinationTransform.Get()) return t->Position();
  if (_destinationPosition) return *_destinationPosition;
  // The origin is returned when nothing is set, so callers ask HasDestination first.
  return {0, 0, 0};
}

void RunnerController::OnUpdate() { CheckPath(); }

void RunnerController::CheckPath() {
  Platform::NavMeshAgent* agent = NavMeshAgent();
  if (!agent) return;
  // The comparison is strict: with a stopping distance of 0.5, a remaining 0.49 completes the path
  // and 0.5 does not.
  if (!_pathComplete && AgentHasPath() && agent->RemainingDistance() < agent->StoppingDistance() && _isOnNavMesh)
    OnPathComplete();
  // Finishing the last path sets _pathComplete, so the path reset there is not taken for a missing
  // one. Otherwise this repeats on each update until a path appears.
  if (_isOnNavMesh && !_pathComplete && agent->IsActiveAndEnabled() && agent->IsOnNavMesh() && !AgentHasPath())
    OnNoPath();
}

void RunnerController::OnPathComplete() {
  // Reaching a waypoint that has a successor only starts the next leg, so _pathComplete stays
  // false until the route runs out.
  if (RunnerWaypoints* route = Waypoints(); route && route->NextWaypoint()) {
    NextPath();
    return;
  }
  _pathComplete = true;
  if (AgentEnabled() && _isOnNavMesh) {
    Platform::NavMeshAgent* agent = NavMeshAgent();
    agent->SetStopped(true);
    agent->ResetPath();
  }
}

void RunnerController::CheckFall() {
  if (!_canFall || _fallen) return;
  Platform::NavMeshAgent* agent = NavMeshAgent();
  const float radius = (agent ? agent->Radius() : 0.5f) * _fallSphereRadiusMultiplier;
  const Platform::Vector3 origin = GetTransform().Position() + Platform::Vector3{0, 1, 0} + _fallSphereOffset;
  // The sphere starts one unit up plus the offset, and its radius scales with the agent's, or with
  // 0.5 when there is none. The shared hit buffer is read straight after the cast, before another
  // runner can overwrite it.
  const int hits = Platform::Physics::SphereCastNonAlloc(origin, radius, {0, -1, 0}, raycastHits, _fallSearchDistance,
                                                         LayerMaskCustom::CoverModeFloor,
                                                         Platform::QueryTriggerInteraction::Ignore);
  if (hits > 0)
    _floorNormal = raycastHits[0].normal;
  else
    Fall();
}

void RunnerController::Fall() {
  // Set first so that CheckFall returns early from now on and the fall happens once.
  _fallen = true;
  Platform::Rigidbody* body = Rigidbody();
  if (_isOnNavMesh) {
    if (Platform::NavMeshAgent* agent = NavMeshAgent()) {
      // The agent's speed is passed to the body before the agent is disabled, so the fall carries
      // on the run's motion.
      if (body) body->SetVelocity(agent->Velocity());
      agent->SetEnabled(false);
    }
    _isOnNavMesh = false;
  }
  if (body) body->SetKinematic(false);
}

// Freezes the runner in place: physics no longer moves the body and the agent no longer steers it.
// A later Fall skips the agent part and just releases the body.
void RunnerController::StopRunning() {
  if (Platform::Rigidbody* body = Rigidbody()) body->SetKinematic(true);
  if (Platform::NavMeshAgent* agent = NavMeshAgent()) agent->SetEnabled(false);
  _isOnNavMesh = false;
}

}  // namespace Game
