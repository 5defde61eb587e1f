#pragma once
// The main hostage's route in world space, in the order it is run, and the
// legs between its waypoints, planned one a physics step from the start on
// (leg i leads from waypoint i - 1, or the start position, to waypoint i).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/navigation/NavMeshPath.h"

namespace Game {

class RunnerWaypoints final : public Platform::Component {
 public:
  // How far from a predicted point the navigation mesh is looked for.
  static inline constexpr float kPredictionSampleDistance = 2;

  RunnerWaypoints() { SetFrameHooks(kFixedUpdate); }

  [[nodiscard]] const std::vector<Platform::Vector3>& Waypoints() const noexcept { return _waypoints; }
  void SetWaypoints(std::vector<Platform::Vector3> waypoints) { _waypoints = std::move(waypoints); }
  // The waypoint the runner is heading for.
  [[nodiscard]] int CurrentWaypointIndex() const noexcept { return _currentWaypointIndex; }
  [[nodiscard]] Platform::Transform* CurrentWaypointTransform() const;

  // Heads for the saved waypoint, or for `waypointIndex`; an index off the
  // route is clamped onto it.
  void StartMoving();
  void StartMoving(int waypointIndex);
  // Moves the marker on to the next waypoint; false at the end of the route.
  bool NextWaypoint();
  // The leg to the current waypoint, planned now when it is not planned yet
  // (a resumed run may start before the legs are all planned); null when the
  // route has no such leg.
  [[nodiscard]] const Platform::NavMeshPath* GetCurrPath();
  // Where a runner at `position` will be after `time` at `speed`, walking the
  // planned legs from the corner `target` on. A point with no mesh within 2
  // is answered as predicted.
  [[nodiscard]] Platform::Vector3 GetPositionOverTime(Platform::Vector3 position, const Platform::Vector3& target,
                                                      float speed, float time) const;
  // Legs planned so far.
  [[nodiscard]] size_t PlannedPaths() const noexcept { return _planned; }
  [[nodiscard]] const std::vector<Platform::NavMeshPath>& NavMeshPaths() const noexcept { return _navMeshPaths; }

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void PlanPath(size_t i);
  [[nodiscard]] int Clamped(int index, const char* what) const;
  void PlaceMarker();

  std::vector<Platform::Vector3> _waypoints{Platform::Vector3{0, 0, 0}};
  std::vector<Platform::NavMeshPath> _navMeshPaths;
  std::vector<bool> _computed;
  size_t _planned = 0;  // legs 0 .. _planned - 1 were planned in order
  Platform::Vector3 _startPosition{0, 0, 0};
  bool _planning = false;
  int _currentWaypointIndex = 0;
  Platform::Handle<Platform::GameObject> _currentWaypointObject;
};

}  // namespace Game
