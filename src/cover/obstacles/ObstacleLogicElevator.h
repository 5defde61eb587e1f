#pragma once
// The elevator obstacle: the cabin carries the hostages up and the main
// hostage runs on from a given waypoint of its route. Only the timings the
// level block sets live here so far; the ride comes with the obstacles.
#include "platform/engine/Component.h"

namespace Game {

class ObstacleLogicElevator final : public Platform::Component {
 public:
  ObstacleLogicElevator() { SetFrameHooks(0); }

  [[nodiscard]] float EnterTime() const noexcept { return _enterTime; }  // seconds per hostage boarding
  void SetEnterTime(float seconds) noexcept { _enterTime = seconds; }
  [[nodiscard]] float ElevateTime() const noexcept { return _elevateTime; }  // seconds of the ride
  void SetElevateTime(float seconds) noexcept { _elevateTime = seconds; }
  [[nodiscard]] float ExitTime() const noexcept { return _exitTime; }  // seconds per hostage leaving
  void SetExitTime(float seconds) noexcept { _exitTime = seconds; }
  // Index of the route waypoint the main hostage resumes at.
  [[nodiscard]] int HostagePathPoint() const noexcept { return _hostagePathPoint; }
  void SetHostagePathPoint(int index) noexcept { _hostagePathPoint = index; }

 private:
  float _enterTime = 1;
  float _elevateTime = 3;
  float _exitTime = 1;
  int _hostagePathPoint = 0;
};

}  // namespace Game
