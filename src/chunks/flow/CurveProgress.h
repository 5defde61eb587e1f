#pragma once
// The round's progress through the current chunk (0 to 1), the time base of
// enemy behaviour. Updated each frame by the round services; nothing happens
// before the first chunk is current, while it is inactive or while the camera
// travels between chunks. Each layout measures progress in its own way.
#include "core/services/ILevelService.h"

namespace Game {

class PatternController;

class CurveProgress : public ILevelService {
 public:

  [[nodiscard]] PatternController* CurrentPattern() const noexcept { return _currentPattern; }
  [[nodiscard]] bool InTransition() const noexcept { return inTransition; }
  // 0 while between chunks.
  [[nodiscard]] float PatternPercent() const noexcept { return inTransition ? 0.0f : _patternPercent; }
  void Update() override;

  bool inTransition = false;

 protected:
  PatternController* _currentPattern = nullptr;
  float _patternPercent = 0;
};

// Round the tower (also the cottages and cover layouts).
class AroundTowerCurveProgress final : public CurveProgress {};

// Along a street of buildings.
class BetweenBuildingsCurveProgress final : public CurveProgress {};

}  // namespace Game
