#pragma once
// On the level's dolly path: the time of each path segment and its easing,
// and the path time reached so far. Moving the camera along the path comes
// with the cover cameras.
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"

namespace Game {

class CamrigPathAnimator final : public Platform::Component {
 public:
  struct PathCurve {
    Platform::AnimationCurve Curve;  // progress through the segment over its normalised time
    float Time = 0;                  // seconds
  };

  CamrigPathAnimator() { SetFrameHooks(0); }

  [[nodiscard]] const std::vector<PathCurve>& Curves() const noexcept { return _curves; }
  void SetCurves(std::vector<PathCurve> curves) { _curves = std::move(curves); }
  // Seconds of path time since the start of the path.
  [[nodiscard]] float CurrentTime() const noexcept { return _currentTime; }
  [[nodiscard]] bool IsPaused() const noexcept { return _isPause; }
  void SetPause(bool pause) noexcept { _isPause = pause; }

  // Starts the camera along the path. Not built yet: logs an error.
  void StartAnimation();

 private:
  std::vector<PathCurve> _curves;
  float _currentTime = 0;
  bool _isPause = false;
};

}  // namespace Game
