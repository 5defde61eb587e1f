#include "cover/camera/DefaultFovUpdater.h"

#include <algorithm>

#include "cover/time/CoverModeTimeManager.h"

namespace Game {

namespace {
float EaseInOutQuad(float x) noexcept {
  if (x < 0.5f) return 2 * x * x;
  const float r = 2 - 2 * x;
  return 1 - r * r / 2;
}

// How deep the warning slow motion is, 0 .. 1.
float ScalePercentOf(const CoverModeTimeManager& manager) { return static_cast<float>(manager.ScalePercent()); }
}  // namespace

DefaultFovUpdater::DefaultFovUpdater(float initialFoV, float minFoV, CoverModeTimeManager* timeManager)
    : _initialFoV(initialFoV), _minFoV(minFoV), _timeManager(timeManager) {}

float DefaultFovUpdater::UpdateCameraFov() {
  const CoverModeTimeManager* manager = _timeManager.GetAlive();
  return FovAt(manager ? ScalePercentOf(*manager) : 0);
}

float DefaultFovUpdater::FovAt(float scalePercent) const noexcept {
  const float e = EaseInOutQuad(std::clamp(scalePercent, 0.0f, 1.0f));
  return _initialFoV + (_minFoV - _initialFoV) * e;
}

}  // namespace Game
