#pragma once
// On the level's dolly path: moves the level camera along the path at the
// pace each segment's curve and time give, and updates the camera brain by
// hand once a frame, late, after all game logic and the tweening clock (the
// brain has no other update during a level). The dolly position set in one
// frame is what the brain shows in the next.
//
// Path time runs on scaled time (slow motion slows the camera) and stands
// still while paused. A long frame steps at most one segment; past the end
// of the last segment its curve keeps being read past 1, so the curve's wrap
// decides where the camera goes. While the start timeline flies its arc the
// brain's position is smoothed, and blended back over 0.8 s after it.
#include <vector>

#include "core/components/SignalHandler.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Platform {
class TrackedDollyBody;
class VirtualCamera;
}  // namespace Platform

namespace Game {

class CamrigPathAnimator final : public Platform::Component {
 public:
  static inline constexpr float kSmoothingSpeed = 5;      // share of the gap closed per second
  static inline constexpr float kAfterSmoothingTime = 0.8f;  // seconds of the blend back

  struct PathCurve {
    Platform::AnimationCurve Curve;  // progress through the segment over its normalised time
    float Time = 1;                  // seconds
  };

  CamrigPathAnimator() { SetFrameHooks(kLateUpdate); }

  void LateUpdate() override;
  void OnDestroy() override;

  [[nodiscard]] const std::vector<PathCurve>& Curves() const noexcept { return _curves; }
  void SetCurves(std::vector<PathCurve> curves) { _curves = std::move(curves); }
  // Seconds of path time since the start of the path.
  [[nodiscard]] float CurrentTime() const noexcept { return _currentTime; }
  [[nodiscard]] bool IsPaused() const noexcept { return _isPause; }
  void SetPause(bool pause) noexcept { _isPause = pause; }
  [[nodiscard]] bool IsStarted() const noexcept { return _isStarted; }
  [[nodiscard]] int CurveIndex() const noexcept { return _curveIndex; }

  // Starts the camera along the path, resuming at the saved path time of the
  // last checkpoint; publishes the full path time; detaches the helicopter
  // spring and listens to the start timeline's arc signals.
  void StartAnimation();

  // The path-following body of the level camera beside this path, or null.
  [[nodiscard]] Platform::TrackedDollyBody* Dolly();

 private:
  void SetupInitialPosition();
  void SetDollyPosition(float local);
  void UpdateSmoothing(float deltaTime);
  void OnTimelineSignalReceived(Components::SignalHandler& handler, Components::SignalHandler::Type type);
  void UpdateSpring();

  std::vector<PathCurve> _curves;
  Platform::Handle<Platform::VirtualCamera> _dollyCamera;
  float _currentTime = 0;
  bool _isStarted = false;
  int _curveIndex = 0;
  float _prevCurvesTime = 0;
  bool _isPause = false;
  bool _isSmoothing = false;
  bool _isAfterSmoothing = false;
  float _afterSmoothingTimer = 0;
  Platform::Vector3 _currentPosition{0, 0, 0};
  Platform::Handle<Platform::GameObject> _brainObject;
  Platform::Handle<Components::SignalHandler> _signals;
  bool _warnedNoSegments = false;
};

}  // namespace Game
