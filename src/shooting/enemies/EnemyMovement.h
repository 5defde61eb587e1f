#pragma once
// A walking enemy's steps, from its template. Each step starts at a pattern
// percent, takes `Time` seconds to reach its destination (x and z; the enemy
// keeps its height) and ends facing yaw -360 x `EndPointDirection` degrees.
#include <cstddef>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Game {

struct MovementStep {
  float MovementStart = 0;
  float EndPointDirection = 0;  // whole turns
  float Time = 1;               // seconds
  Platform::Vector3 DestinationPoint{0, 0, 0};
  float Distance = 0;           // authoring only
};

class EnemyMovement final : public Platform::Component {
 public:
  EnemyMovement() : _steps{MovementStep{}} { SetFrameHooks(0); }

  [[nodiscard]] const std::vector<MovementStep>& MovementSteps() const noexcept { return _steps; }
  void SetMovementSteps(std::vector<MovementStep> steps) {
    _steps = std::move(steps);
    _currentStep = 0;
  }
  [[nodiscard]] bool CanMove() const noexcept { return _currentStep < _steps.size(); }
  // Only while CanMove.
  [[nodiscard]] const MovementStep& CurrentStep() const { return _steps[_currentStep]; }
  void NextStep() noexcept { ++_currentStep; }

 private:
  std::vector<MovementStep> _steps;
  size_t _currentStep = 0;
};

}  // namespace Game
