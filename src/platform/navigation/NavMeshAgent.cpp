/*
 * Walks one character along the navigation mesh by keeping an agent in a shared Detour crowd and
 * copying its position and heading to the object's transform. Place puts the agent on the mesh and
 * stores its crowd index; RequestTarget hands the crowd a goal, either a destination or the next
 * corner of a given path. PreStep notices outside moves, advances corners and decides on braking;
 * PostStep writes the crowd's result back. Settings are stored first and sent by PushParams, so
 * they can be changed before the agent has joined the crowd.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/navigation/NavigationSystem.h"

namespace Platform {

namespace {

// How far from its object an agent may be placed on the mesh (half box, m).
inline constexpr Vector3 kPlaceHalfExtents{1.0f, 2.0f, 1.0f};
// How far a destination may lie from the mesh and still be accepted (half box, m).
inline constexpr Vector3 kTargetHalfExtents{3.0f, 4.0f, 3.0f};
// Above this the crowd's neighbour grid would need a coarser cell (m).
inline constexpr float kMaxRadius = 2.0f;
// A transform farther than this from where the agent last put it was moved from outside (m).
inline constexpr float kTeleportTolerance = 0.01f;
// Below this horizontal speed the agent keeps its facing (m/s).
inline constexpr float kTurnMinSpeed = 0.1f;
inline constexpr int kMaxRemainingCorners = 256;

// Turns NaN and both infinities into 0, as well as negatives, so none of them reaches the crowd or
// the turning arithmetic.
float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

float Horizontal(const Vector3& a, const Vector3& b) { return glm::length(Vector2{a.x - b.x, a.z - b.z}); }

bool Pending(const dtCrowdAgent& a) {
  return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING || a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

void NavMeshAgent::SetSpeed(float v) { _speed = NonNegative(v), PushParams(); }
void NavMeshAgent::SetAcceleration(float v) { _acceleration = NonNegative(v), PushParams(); }
// Not pushed, because the crowd does no turning: PostStep reads the value directly.
void NavMeshAgent::SetAngularSpeed(float v) { _angularSpeed = NonNegative(v); }
void NavMeshAgent::SetHeight(float v) { _height = NonNegative(v), PushParams(); }
void NavMeshAgent::SetStoppingDistance(float v) { _stoppingDistance = NonNegative(v); }
void NavMeshAgent::SetAvoidanceQuality(ObstacleAvoidanceType q) { _avoidance = q, PushParams(); }
void NavMeshAgent::SetAvoidancePriority(int p) { _priority = std::clamp(p, 0, 99), PushParams(); }
void NavMeshAgent::SetStopped(bool stopped) { _stopped = stopped, PushParams(); }

void NavMeshAgent::SetRadius(float v) {
  _radius = NonNegative(v);
  if (_radius > kMaxRadius) WarnOnce(kWarnRadius, "has a radius above 2 m; avoidance uses 2 m");
  PushParams();
}

float NavMeshAgent::EffectiveRadius() const noexcept { return std::min(_radius, kMaxRadius); }

// One bit per kind in _warned, never cleared here, so an agent logs each kind once. Callers that
// share a kind share that one line: after Place has warned about the mesh, SetDestination stays
// silent on it.
void NavMeshAgent::WarnOnce(Warn kind, const char* what) {
  if (_warned & kind) return;
  _warned |= kind;
  Log::Warning("navigation agent {} {}", Name(), what);
}

void NavMeshAgent::OnEnable() {
  _system = &NavigationSystem::Of(Engine::Current());
  _system->Register(*this);
}

void NavMeshAgent::OnDisable() {
  if (_system) _system->Unregister(*this);
  // Cleared last, since Detach can remove the crowd agent only while _system is set.
  _system = nullptr;
}

// --- placement -----------------------------------------------------------

void NavMeshAgent::Attach(bool keepPath) {
  if (!keepPath) {
    _mode = Mode::None;
    _corners.clear();
    _hadPath = false;
  }
  Place(GetTransform().Position(), keepPath);
}

void NavMeshAgent::Detach() {
  if (_system && _system->Crowd() && _crowdIndex >= 0) _system->Crowd()->removeAgent(_crowdIndex);
  _crowdIndex = -1;
}

// Leaves any old crowd slot first, so a failed placement ends with _crowdIndex at -1 and the agent
// outside the crowd; PreStep and PostStep then do nothing until a later Attach or Warp succeeds.
bool NavMeshAgent::Place(const Vector3& near, bool keepPath) {
  Detach();
  if (!_system || !_system->Crowd()) return false;
  NavPolyRef ref = 0;
  Vector3 onMesh;
  if (!IsFinite(near) || !_system->World().FindNearest(near, kPlaceHalfExtents, ref, onMesh)) {
    WarnOnce(kWarnOffMesh, "is not close enough to the navigation mesh");
    return false;
  }
  dtCrowdAgentParams params{};
  _crowdIndex = _system->Crowd()->addAgent(&onMesh.x, &params);
  if (_crowdIndex < 0) {
    WarnOnce(kWarnCrowdFull, "could not join the crowd (too many agents)");
    return false;
  }
  PushParams();
  GetTransform().SetPosition(onMesh);
  // Remembered so that PreStep does not take this snap to the mesh for an outside move.
  _lastWritten = onMesh;
  _cachedAt = ~uint64_t{0};
  if (!keepPath || _mode == Mode::None) return true;
  // The new crowd agent has no target, so a kept path must be requested again. A corner path
  // resumes at the corner it was heading for, not at its start.
  if (_mode == Mode::Corners && _cornerIndex < _corners.size()) RequestTarget(_corners[_cornerIndex]);
  else if (_mode == Mode::Destination) RequestTarget(_destination);
  return true;
}

// The crowd replaces the whole parameter block, so it is rebuilt from the stored settings each
// time. The default radius of 0.5 gives a neighbour range of 6 m and an optimization range of 15
// m. Priority 0 gives a separation weight of 1, priority 50 gives 2.
void NavMeshAgent::PushParams() {
  if (!_system || !_system->Crowd() || _crowdIndex < 0) return;
  const float r = EffectiveRadius();
  dtCrowdAgentParams p{};
  p.radius = r;
  p.height = _height;
  p.maxAcceleration = _acceleration;
  // Zero top speed is how stopping and braking work: the agent slows within its acceleration while
  // the target stays, so walking resumes once both flags are off.
  p.maxSpeed = (_stopped || _braking) ? 0.0f : _speed;
  p.collisionQueryRange = std::max(r * 12.0f, 1.0f);
  p.pathOptimizationRange = std::max(r * 30.0f, 2.0f);
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (_avoidance != ObstacleAvoidanceType::None) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    if (!_goalTaken) p.updateFlags |= DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(_avoidance) - 1);
  }
  // The crowd has no priorities; a less important agent keeps more distance instead.
  p.separationWeight = 1.0f + static_cast<float>(_priority) / 50.0f;
  p.queryFilterType = 0;
  _system->Crowd()->updateAgentParameters(_crowdIndex, &p);
}

// Needs a live crowd index, which the callers ensure. When no mesh is near the point, the crowd is
// left alone and the old target stays. Success means only that the request was accepted; the route
// comes later.
bool NavMeshAgent::RequestTarget(const Vector3& target) {
  NavPolyRef ref = 0;
  Vector3 onMesh;
  if (!_system->World().FindNearest(target, kTargetHalfExtents, ref, onMesh)) return false;
  _cachedAt = ~uint64_t{0};
  return _system->Crowd()->requestMoveTarget(_crowdIndex, ref, &onMesh.x);
}

// --- paths ---------------------------------------------------------------

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!IsFinite(target)) {
    WarnOnce(kWarnBadPoint, "was given a non-finite destination; ignored");
    return false;
  }
  if (!IsOnNavMesh()) {
    WarnOnce(kWarnOffMesh, "is not on the navigation mesh; no path");
    return false;
  }
  if (!RequestTarget(target)) {
    WarnOnce(kWarnFarTarget, "was given a destination far from the navigation mesh; no path");
    return false;
  }
  // Read while _mode still holds the old value, though the crowd already has the new request. A
  // corner path answers true, an earlier destination answers with its own _hadPath, and no earlier
  // path answers false.
  _hadPath = HasPath();
  _mode = Mode::Destination;
  _destination = target;
  _corners.clear();
  return true;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  bool finite = std::all_of(path.corners.begin(), path.corners.end(), [](const Vector3& c) { return IsFinite(c); });
  if (path.status == NavMeshPathStatus::Invalid || path.corners.empty() || !finite) {
    WarnOnce(kWarnBadPath, "was given an invalid path; ignored");
    return false;
  }
  if (!IsOnNavMesh()) {
    WarnOnce(kWarnOffMesh, "is not on the navigation mesh; no path");
    return false;
  }
  // With several corners the first is taken as the starting point and skipped: for A, B, C the
  // agent heads for B while Destination gives C.
  size_t first = path.corners.size() > 1 ? 1 : 0;
  if (!RequestTarget(path.corners[first])) {
    WarnOnce(kWarnFarTarget, "was given a path far from the navigation mesh; ignored");
    return false;
  }
  _mode = Mode::Corners;
  _corners = path.corners;
  _cornerIndex = first;
  _cornerStatus = path.status;
  _destination = path.corners.back();
  return true;
}

Vector3 NavMeshAgent::Destination() const {
  return _mode != Mode::None ? _destination : GetTransform().Position();
}

bool NavMeshAgent::HasPath() const {
  if (!IsOnNavMesh() || _mode == Mode::None) return false;
  const dtCrowdAgent* a = _system->Crowd()->getAgent(_crowdIndex);
  if (a->targetState == DT_CROWDAGENT_TARGET_FAILED) return false;
  // A set path is ours even while the crowd plans the leg to its next corner.
  return _mode == Mode::Corners || a->targetState == DT_CROWDAGENT_TARGET_VALID || (_hadPath && Pending(*a));
}

bool NavMeshAgent::PathPending() const {
  if (!IsOnNavMesh() || _mode != Mode::Destination) return false;
  return Pending(*_system->Crowd()->getAgent(_crowdIndex));
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
  if (!HasPath()) return NavMeshPathStatus::Invalid;
  if (_mode == Mode::Corners) return _cornerStatus;
  return _system->Crowd()->getAgent(_crowdIndex)->partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

float NavMeshAgent::RemainingDistance() const {
  if (PathPending()) return std::numeric_limits<float>::infinity();
  if (!HasPath()) return 0;
  // One measurement serves all callers within the same step; RequestTarget, Place and ResetPath
  // mark it stale when the path changes.
  if (_cachedAt == _system->StepCount()) return _cachedRemaining;
  // Summed as the corners come: asked every frame by every runner, it keeps no list.
  float length = 0;
  bool first = true;
  Vector3 last{0, 0, 0};
  VisitCornersAhead([&](const Vector3& corner) {
    if (!first) length += glm::distance(last, corner);
    first = false;
    last = corner;
  });
  _cachedRemaining = length;
  _cachedAt = _system->StepCount();
  return _cachedRemaining;
}

// Needs a path, so callers check HasPath first. A corner path is walked from _cornerIndex;
// otherwise the crowd's corridor of polygons is pulled into straight segments. If that fails, the
// target is the one corner, which gives the direct distance.
template <class Visit>
void NavMeshAgent::VisitCornersAhead(Visit&& visit) const {
  const dtCrowdAgent* a = _system->Crowd()->getAgent(_crowdIndex);
  visit(Vector3(a->npos[0], a->npos[1], a->npos[2]));
  if (_mode == Mode::Corners) {
    for (size_t i = _cornerIndex; i < _corners.size(); ++i) visit(_corners[i]);
    return;
  }
  const float* target = a->corridor.getTarget();
  float straight[kMaxRemainingCorners * 3];
  int n = 0;
  const dtNavMeshQuery* q = _system->Crowd()->getNavMeshQuery();
  if (dtStatusFailed(q->findStraightPath(a->npos, target, a->corridor.getPath(), a->corridor.getPathCount(), straight,
                                         nullptr, nullptr, &n, kMaxRemainingCorners)) ||
      n == 0) {
    visit(Vector3(target[0], target[1], target[2]));
    return;
  }
  // The first straight-path point is the agent's own position.
  for (int i = 1; i < n; ++i) visit(Vector3(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]));
}

NavMeshPath NavMeshAgent::CurrentPath() const {
  NavMeshPath path;
  if (!HasPath() || PathPending()) return path;
  VisitCornersAhead([&path](const Vector3& corner) { path.corners.push_back(corner); });
  path.status = PathStatus();
  return path;
}

void NavMeshAgent::ResetPath() {
  _mode = Mode::None;
  _hadPath = false;
  _corners.clear();
  _cachedAt = ~uint64_t{0};
  if (IsOnNavMesh()) _system->Crowd()->resetMoveTarget(_crowdIndex);
}

// --- motion --------------------------------------------------------------

Vector3 NavMeshAgent::Velocity() const {
  if (!IsOnNavMesh()) return Vec3::Zero;
  const float* v = _system->Crowd()->getAgent(_crowdIndex)->vel;
  return {v[0], v[1], v[2]};
}

void NavMeshAgent::SetVelocity(const Vector3& velocity) {
  if (!IsFinite(velocity)) {
    WarnOnce(kWarnBadPoint, "was given a non-finite velocity; ignored");
    return;
  }
  if (!IsOnNavMesh()) return;
  dtCrowdAgent* a = _system->Crowd()->getEditableAgent(_crowdIndex);
  // The crowd accelerates vel towards nvel, so both are set to agree.
  for (int i = 0; i < 3; ++i) a->vel[i] = a->nvel[i] = velocity[i];
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!IsFinite(position)) {
    WarnOnce(kWarnBadPoint, "was warped to a non-finite point; ignored");
    return false;
  }
  if (!_system) return false;
  _system->Flush();
  NavPolyRef ref = 0;
  Vector3 onMesh;
  // Tested before the path is dropped, so a refused warp keeps it. A present place on the mesh is
  // not required, so a warp can bring back an agent that had lost its own.
  if (!_system->Crowd() || !_system->World().FindNearest(position, kPlaceHalfExtents, ref, onMesh)) {
    WarnOnce(kWarnOffMesh, "was warped too far from the navigation mesh; it stays where it was");
    return false;
  }
  _mode = Mode::None;
  _corners.clear();
  _hadPath = false;
  return Place(position, false);
}

bool NavMeshAgent::IsOnNavMesh() const {
  if (!_system || !_system->Crowd() || _crowdIndex < 0) return false;
  return _system->Crowd()->getAgent(_crowdIndex)->state != DT_CROWDAGENT_STATE_INVALID;
}

void NavMeshAgent::PreStep() {
  if (_crowdIndex < 0) return;
  Vector3 now = GetTransform().Position();
  // An outside move puts the agent back into the crowd at the new spot with its path; if that
  // fails, the step ends here because the index is gone.
  if (glm::distance(now, _lastWritten) > kTeleportTolerance && !Place(now, true)) return;
  if (_mode == Mode::Corners && _cornerIndex + 1 < _corners.size()) {
    // Turn towards the next corner before braking into this one.
    const dtCrowdAgent* a = _system->Crowd()->getAgent(_crowdIndex);
    Vector3 pos{a->npos[0], a->npos[1], a->npos[2]};
    // Radius 0.5 gives a reach of 1 m; below 0.15 the floor of 0.3 m holds. The last corner is
    // never passed this way, so the agent walks up to it.
    const float reach = std::max(EffectiveRadius() * 2.0f, 0.3f);
    if (Horizontal(pos, _corners[_cornerIndex]) <= reach && std::abs(pos.y - _corners[_cornerIndex].y) < _height) {
      ++_cornerIndex;
      RequestTarget(_corners[_cornerIndex]);
    }
  }
  bool taken = GoalTaken();
  if (taken != _goalTaken) {
    _goalTaken = taken;
    PushParams();
  }
  // Without the HasPath test, the 0 reported for a missing path would count as arrived. With a
  // stopping distance of 2, having 1.8 m left brakes, and a farther goal releases the brake.
  bool brake = _stoppingDistance > 0 && HasPath() && !PathPending() && RemainingDistance() <= _stoppingDistance;
  if (brake != _braking) {
    _braking = brake;
    PushParams();
  }
}

bool NavMeshAgent::GoalTaken() const {
  if (_mode == Mode::None || !IsOnNavMesh()) return false;
  // Another agent standing still on the goal: the separation push would hold
  // this one off it at a distance set by speeds, never letting it come close.
  // One merely passing through the goal (a leader being followed) still pushes.
  dtCrowd& crowd = *_system->Crowd();
  const dtCrowdAgent* a = crowd.getAgent(_crowdIndex);
  // Only the neighbours the crowd has listed for this agent are looked at. With two radii of 0.5,
  // a still neighbour less than 1 m from the goal and on its level takes it.
  for (int i = 0; i < a->nneis; ++i) {
    const dtCrowdAgent* n = crowd.getAgent(a->neis[i].idx);
    if (glm::length(Vector2{n->vel[0], n->vel[2]}) >= kTurnMinSpeed) continue;
    Vector3 at{n->npos[0], n->npos[1], n->npos[2]};
    if (Horizontal(at, _destination) < n->params.radius + EffectiveRadius() && std::abs(at.y - _destination.y) < _height)
      return true;
  }
  return false;
}

void NavMeshAgent::PostStep(float dt) {
  if (_crowdIndex < 0) return;
  const dtCrowdAgent* a = _system->Crowd()->getAgent(_crowdIndex);
  if (a->targetState == DT_CROWDAGENT_TARGET_VALID) _hadPath = true;
  if (a->targetState == DT_CROWDAGENT_TARGET_FAILED) _hadPath = false;
  Vector3 pos{a->npos[0], a->npos[1], a->npos[2]};
  Transform& t = GetTransform();
  // Untouched when still, so a resting agent does not read as moved to physics.
  if (glm::distance(pos, _lastWritten) > 1e-5f) {
    t.SetPosition(pos);
    // Read back rather than copied from pos, so PreStep compares the transform with its own
    // answer.
    _lastWritten = t.Position();
  }
  Vector3 flat{a->vel[0], 0, a->vel[2]};
  if (glm::length(flat) > kTurnMinSpeed && _angularSpeed > 0 && dt > 0) {
    Quaternion from = t.Rotation();
    Quaternion to = LookRotation(glm::normalize(flat));
    // A quaternion and its negative are the same rotation, so the absolute value gives the shorter
    // turn; the cap at 1 keeps rounding from pushing acos out of its range.
    float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
    float angle = glm::degrees(2.0f * std::acos(cosHalf));
    float maxStep = _angularSpeed * dt;
    // At 120 degrees/s and 1/60 s the step is 2 degrees, so a 90 degree turn covers 2/90 of the
    // way. The angle test also keeps the division off zero.
    if (angle > 1e-3f) t.SetRotation(glm::slerp(from, to, std::min(1.0f, maxStep / angle)));
  }
}

}  // namespace Platform
