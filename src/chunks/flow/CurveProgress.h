#pragma once
// The round's progress through the current chunk (0 to 1), the time base of
// enemy behaviour. Updated each frame by the round services; nothing happens
// before the first chunk is current, while it is inactive or while the camera
// travels between chunks. Each layout measures progress in its own way.
#include "core/contracts/IPatternProgress.h"

namespace ChunkSaveSystem {
class PatternController;
}

namespace Game {

class CurveProgress : public IPatternProgress {
 public:
  [[nodiscard]] ChunkSaveSystem::PatternController* CurrentPattern() const noexcept { return _currentPattern; }
  [[nodiscard]] IPatternChunk* CurrentChunk() const noexcept override;
  [[nodiscard]] bool InTransition() const noexcept override { return inTransition; }
  // 0 while between chunks.
  [[nodiscard]] float PatternPercent() const noexcept override { return inTransition ? 0.0f : _patternPercent; }
  void Update() override;

  bool inTransition = false;

 protected:
  ChunkSaveSystem::PatternController* _currentPattern = nullptr;
  float _patternPercent = 0;
};

// Round the tower (also the cottages and cover layouts).
class AroundTowerCurveProgress final : public CurveProgress {};

// Along a street of buildings.
class BetweenBuildingsCurveProgress final : public CurveProgress {};

}  // namespace Game
