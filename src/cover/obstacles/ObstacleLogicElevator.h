#pragma once
// The elevator obstacle: the hostages stop at its trigger; the call button
// opens the entry door, they walk one by one onto places in the cabin, ride
// to the stop point and leave one after another, main hostage first, and the
// main hostage runs on from a given waypoint of its route.
#include <vector>

#include "core/scene/TransformHandle.h"
#include "cover/obstacles/Obstacles.h"

namespace Game {

class ObstacleLogicElevator final : public ObstacleLogicBase {
 public:
  static inline constexpr float kElevatorSphereRadius = 0.8f;  // spacing of the boarding places
  static inline constexpr float kHostagesExitDelay = 0.6f;     // seconds between two leaving
  static inline constexpr int kPlaces = 9;
  static inline constexpr const char* kOpen = "Open";
  static inline constexpr const char* kClose = "Close";

  [[nodiscard]] float EnterTime() const noexcept { return _enterTime; }  // seconds per hostage boarding
  void SetEnterTime(float seconds) noexcept { _enterTime = seconds; }
  [[nodiscard]] float ElevateTime() const noexcept { return _elevateTime; }  // seconds of the ride
  void SetElevateTime(float seconds) noexcept { _elevateTime = seconds; }
  [[nodiscard]] float ExitTime() const noexcept { return _exitTime; }  // seconds per hostage leaving
  void SetExitTime(float seconds) noexcept { _exitTime = seconds; }
  // Index of the route waypoint the main hostage resumes at.
  [[nodiscard]] int HostagePathPoint() const noexcept { return _hostagePathPoint; }
  void SetHostagePathPoint(int index) noexcept { _hostagePathPoint = index; }

  struct Parts {
    Platform::Transform* beginHostage = nullptr;  // centre of the boarding places
    Platform::Transform* endHostage = nullptr;    // where every hostage walks out to
    Platform::Transform* cabin = nullptr;         // moves; boarded hostages ride on it
    Platform::Transform* stop = nullptr;          // the cabin's end position
    Platform::Animator* enterDoor = nullptr;
    Platform::Animator* exitDoor = nullptr;
  };
  void SetParts(const Parts& parts);
  [[nodiscard]] Platform::Transform* EndHostageTransform() const { return _endHostageTransform.Get(); }
  [[nodiscard]] Platform::Transform* StartElevatorTransform() const { return _startElevatorTransform.Get(); }
  [[nodiscard]] Platform::Transform* StopElevatorTransform() const { return _stopElevatorTransform.Get(); }
  [[nodiscard]] const std::vector<Platform::Vector3>& PossibleElevatorPositions() const noexcept {
    return _possibleElevatorPositions;
  }
  [[nodiscard]] int WaitHostagesCount() const noexcept { return _waitHostagesCount; }

  void Start() override;

 protected:
  void ButtonActionBeforeActivation() override;
  void FinishLogic() override;

 private:
  [[nodiscard]] Platform::Vector3 GetElevatorPos(int index);
  void OnLateArrival(RunnerController& runner);
  void StartSingleBlockerEnter(RunBlocker& blocker, const Platform::Vector3& place);
  void HostageEnteredElevator(const Platform::Handle<RunBlocker>& blocker);
  void MoveAnimation();
  void ExitAnimation();
  void Fire(Platform::Animator* animator, const char* trigger);

  float _enterTime = 1;
  float _elevateTime = 3;
  float _exitTime = 1;
  int _hostagePathPoint = 0;
  TransformHandle _beginHostageTransform, _endHostageTransform, _startElevatorTransform, _stopElevatorTransform;
  Platform::Handle<Platform::Animator> _enterDoorAnimator, _exitDoorAnimator;
  std::vector<std::pair<Platform::Handle<RunBlocker>, Platform::Vector3>> _finishAnimationPositions;
  std::vector<Platform::Vector3> _possibleElevatorPositions;
  bool _isNeedEnterDoorAnimation = true;
  int _waitHostagesCount = 0;
  int _elevatorPositionIndex = 0;
  bool _lateListening = false;
  bool _warnedFull = false;
};

}  // namespace Game
