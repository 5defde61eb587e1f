#pragma once
// The main hostage's route in world space, in the order it is run.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Game {

class RunnerWaypoints final : public Platform::Component {
 public:
  RunnerWaypoints() { SetFrameHooks(0); }

  [[nodiscard]] const std::vector<Platform::Vector3>& Waypoints() const noexcept { return _waypoints; }
  void SetWaypoints(std::vector<Platform::Vector3> waypoints) { _waypoints = std::move(waypoints); }
  // The waypoint the runner is heading for.
  [[nodiscard]] int CurrentWaypointIndex() const noexcept { return _currentWaypointIndex; }

 private:
  std::vector<Platform::Vector3> _waypoints{Platform::Vector3{0, 0, 0}};
  int _currentWaypointIndex = 0;
};

}  // namespace Game
