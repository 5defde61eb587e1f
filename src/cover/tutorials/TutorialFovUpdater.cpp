#include "cover/tutorials/TutorialFovUpdater.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace CoverMode {

namespace {

float EaseInOutQuad(float x) noexcept {
  if (x < 0.5f) return 2 * x * x;
  const float r = 2 - 2 * x;
  return 1 - r * r / 2;
}

}  // namespace

float TutorialFovUpdater::UpdateCameraFov() {
  _timePassed += Platform::Time::UnscaledDeltaTime();
  return FovAt(_timePassed);
}

float TutorialFovUpdater::FovAt(float secondsPassed) const noexcept {
  const float t = std::clamp(_in ? secondsPassed / ZOOM_TIME : 1 - secondsPassed / ZOOM_TIME, 0.0f, 1.0f);
  return _initialFoV + (_minFoV - _initialFoV) * EaseInOutQuad(t);
}

}  // namespace CoverMode
