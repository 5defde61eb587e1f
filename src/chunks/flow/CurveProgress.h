#pragma once
// The round's progress through the current chunk (0 to 1), the time base of
// enemy behaviour, slow-motion segments and tutorials. Updated each frame by
// the round services; it keeps its value while there is no current chunk or
// the current chunk is still inactive, and reads 0 while the camera rig
// travels between chunks. Each layout measures progress in its own way from
// the camera rig (the parent of the scene's main camera holder).
#include "core/contracts/IPatternProgress.h"
#include "platform/engine/Object.h"

namespace Platform {
class Transform;
}

namespace ChunkSaveSystem {
class PatternController;
class RoundPatternBounds;
class StraightPatternBounds;
}  // namespace ChunkSaveSystem

namespace Game {

class CurveProgress : public IPatternProgress {
 public:
  [[nodiscard]] ChunkSaveSystem::PatternController* CurrentPattern() const noexcept;
  // Stores the chunk and takes its bounds.
  void SetCurrentPattern(ChunkSaveSystem::PatternController* pattern);
  [[nodiscard]] IPatternChunk* CurrentChunk() const noexcept override;
  [[nodiscard]] bool InTransition() const noexcept override { return _inTransition; }
  // Also resets the progress to 0, so a finished move reads 0 until the next Update.
  void SetInTransition(bool inTransition) noexcept;
  [[nodiscard]] float PatternPercent() const noexcept override { return _inTransition ? 0.0f : _patternPercent; }
  void Update() override;

 protected:
  virtual void RecalculateBounds() {}
  [[nodiscard]] virtual float GetPatternPercent() = 0;
  // The camera rig; none outside a level scene.
  [[nodiscard]] static Platform::Transform* Rig();

  Platform::Handle<ChunkSaveSystem::PatternController> _currentPattern;
  float _patternPercent = 0;
  bool _inTransition = false;
};

// Round the tower (also the cottages and cover layouts): the rig's heading.
class AroundTowerCurveProgress final : public CurveProgress {
 public:
  static inline constexpr float kAngleToPercent = 1.0f / 360.0f;
  // Degrees within which a rig counts as standing on the start direction.
  static inline constexpr float kStartTolerance = 1e-3f;

 protected:
  void RecalculateBounds() override;
  // Unclamped: just before the start direction reads just under 1.
  [[nodiscard]] float GetPatternPercent() override;

 private:
  Platform::Handle<ChunkSaveSystem::RoundPatternBounds> _bounds;
};

// Along a street of buildings: the rig's world x.
class BetweenBuildingsCurveProgress final : public CurveProgress {
 protected:
  void RecalculateBounds() override;
  [[nodiscard]] float GetPatternPercent() override;

 private:
  Platform::Handle<ChunkSaveSystem::StraightPatternBounds> _bounds;
};

}  // namespace Game
