/*
 * Turns elapsed unscaled time into a field of view by clamping it to a progress from 0 to 1,
 * reversed for zooming out, and easing between the two values.
 */
#include "cover/tutorials/TutorialFovUpdater.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/tween/Ease.h"

namespace CoverMode {

float TutorialFovUpdater::UpdateCameraFov() {
  _timePassed += Platform::Time::UnscaledDeltaTime();
  return FovAt(_timePassed);
}

float TutorialFovUpdater::FovAt(float secondsPassed) const noexcept {
  // Zooming out, 0.25 s gives 0.75; past ZOOM_TIME the clamp holds the end value.
  const float t = std::clamp(_in ? secondsPassed / ZOOM_TIME : 1 - secondsPassed / ZOOM_TIME, 0.0f, 1.0f);
  return _initialFoV + (_minFoV - _initialFoV) * Platform::EvaluateEase(Platform::Ease::InOutQuad, t);
}

}  // namespace CoverMode
