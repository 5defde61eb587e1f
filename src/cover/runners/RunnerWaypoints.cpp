/*
 * Plans a route leg by leg on the navigation mesh and keeps track of the waypoint being
 * approached. Start sizes the leg list and its flags from the waypoints, so the route must be set
 * before it runs. FixedUpdate then fills the legs in order, while GetCurrPath fills one early when
 * the runner needs it first. StartMoving picks the index and creates a marker object, which
 * NextWaypoint moves along the route. GetPositionOverTime only reads corners that are already
 * planned.
 */
#include "cover/runners/RunnerWaypoints.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/reports/CustomExceptionEvent.h"
#include "cover/runners/RunnerController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavigationSystem.h"

namespace Game {

namespace {
Platform::NavigationSystem& Navigation() { return Platform::NavigationSystem::Of(Platform::Engine::Current()); }
}  // namespace

void RunnerWaypoints::Start() {
  // A second Start keeps the legs already planned.
  if (!_navMeshPaths.empty()) return;
  _navMeshPaths.assign(_waypoints.size(), {});
  _computed.assign(_waypoints.size(), false);
  _planned = 0;
  _startPosition = GetTransform().Position();
  _planning = !_waypoints.empty();
}

// One leg a physics step, so a long route costs no single long frame.
void RunnerWaypoints::FixedUpdate() {
  if (!_planning) return;
  while (_planned < _navMeshPaths.size() && _computed[_planned]) ++_planned;
  // Legs that GetCurrPath planned early are skipped, so the list can end here with nothing left to
  // plan. After a resume at waypoint 3, the steps plan legs 0, 1 and 2 and go on with 4.
  if (_planned >= _navMeshPaths.size()) {
    _planning = false;
    return;
  }
  PlanPath(_planned);
  ++_planned;
  if (_planned >= _navMeshPaths.size()) _planning = false;
}

// Needs i to be a valid index into the waypoints, the legs and the flags alike; callers check
// this.
void RunnerWaypoints::PlanPath(size_t i) {
  const Platform::Vector3 from = i == 0 ? _startPosition : _waypoints[i - 1];
  Navigation().CalculatePath(from, _waypoints[i], _navMeshPaths[i]);
  _computed[i] = true;
}

void RunnerWaypoints::OnDestroy() {
  if (Platform::GameObject* marker = _currentWaypointObject.GetAlive()) Platform::Destroy(marker);
}

int RunnerWaypoints::Clamped(int index, const char* what) const {
  // With 5 waypoints last is 4, so index 7 becomes 4 and -1 becomes 0. An empty route gives last
  // 0, so index 0 passes without a warning and PlaceMarker has to check for emptiness itself.
  const int last = std::max(0, static_cast<int>(_waypoints.size()) - 1);
  if (index >= 0 && index <= last) return index;
  const int clamped = std::clamp(index, 0, last);
  Platform::Log::Warning("RunnerWaypoints '{}': {} {} is off the route of {} waypoints; heading for {}",
                         GetGameObject().Name(), what, index, _waypoints.size(), clamped);
  return clamped;
}

void RunnerWaypoints::StartMoving() { StartMoving(Clamped(Var::CurrentHostageWaypointIndex(), "saved waypoint")); }

void RunnerWaypoints::StartMoving(int waypointIndex) {
  _currentWaypointIndex = Clamped(waypointIndex, "waypoint");
  // A restart replaces the marker, so a transform handed out earlier goes stale.
  if (Platform::GameObject* old = _currentWaypointObject.GetAlive()) Platform::Destroy(old);
  _currentWaypointObject = Platform::Engine::Current().CreateGameObject("waypoint");
  PlaceMarker();
}

void RunnerWaypoints::PlaceMarker() {
  Platform::GameObject* marker = _currentWaypointObject.GetAlive();
  if (!marker || _waypoints.empty()) return;
  marker->GetTransform().SetPosition(_waypoints[static_cast<size_t>(_currentWaypointIndex)]);
}

Platform::Transform* RunnerWaypoints::CurrentWaypointTransform() const {
  Platform::GameObject* marker = _currentWaypointObject.GetAlive();
  return marker ? &marker->GetTransform() : nullptr;
}

bool RunnerWaypoints::NextWaypoint() {
  if (!_currentWaypointObject.GetAlive()) {
    Analytics::CustomExceptionEvent::Send("RunnerWaypoints::NextWaypoint() _currentWaypointObject is null",
                                          std::to_string(_currentWaypointIndex));
    return false;
  }
  if (_currentWaypointIndex < static_cast<int>(_waypoints.size()) - 1) {
    ++_currentWaypointIndex;
    PlaceMarker();
    return true;
  }
  // At the end the index and the marker stay on the last waypoint.
  return false;
}

const Platform::NavMeshPath* RunnerWaypoints::GetCurrPath() {
  const auto i = static_cast<size_t>(_currentWaypointIndex);
  if (_currentWaypointIndex < 0 || i >= _navMeshPaths.size()) return nullptr;
  if (!_computed[i]) {
    // Leg 0 begins where the object stands now, which may differ from where it stood in Start.
    if (i == 0) _startPosition = GetTransform().Position();
    PlanPath(i);
  }
  return &_navMeshPaths[i];
}

Platform::Vector3 RunnerWaypoints::GetPositionOverTime(Platform::Vector3 position, const Platform::Vector3& target,
                                                       float speed, float time) const {
  // Distance still to walk. At speed 3 for 2 seconds it is 6: with the target corner 4 away and
  // the next one 5 further, the first segment leaves 2, and the answer lies at t = 2 / 5 = 0.4 of
  // the second.
  float left = speed * time;
  bool met = false;
  for (size_t p = static_cast<size_t>(std::max(0, _currentWaypointIndex)); p < _navMeshPaths.size(); ++p) {
    const auto& corners = _navMeshPaths[p].corners;
    for (size_t c = 1; c < corners.size(); ++c) {
      if (!met) {
        if (!ApproximatelyEqual(corners[c], target)) continue;
        met = true;
      }
      const float segment = glm::distance(position, corners[c]);
      if (left <= segment) {
        // A zero-length segment would divide by zero, so it counts as fully walked.
        const float t = segment > 0 ? std::clamp(left / segment, 0.0f, 1.0f) : 1.0f;
        const Platform::Vector3 predicted = position + (corners[c] - position) * t;
        Platform::NavMeshHit hit;
        if (Navigation().SamplePosition(predicted, hit, kPredictionSampleDistance)) return hit.position;
        return predicted;
      }
      position = corners[c];
      left -= segment;
    }
  }
  // Either the route ended first and this is its last corner, or no corner matched the target and
  // the position is returned unchanged.
  return position;
}

}  // namespace Game
