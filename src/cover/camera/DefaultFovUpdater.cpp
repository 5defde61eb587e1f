/*
 * Maps the time manager's slow-motion share to a field of view, reading the share afresh on each
 * call.
 */
#include "cover/camera/DefaultFovUpdater.h"

#include "cover/time/CoverModeTimeManager.h"
#include "platform/tween/Ease.h"

namespace Game {

namespace {
// How deep the warning slow motion is, 0 .. 1.
float ScalePercentOf(const CoverModeTimeManager& manager) { return static_cast<float>(manager.ScalePercent()); }
}  // namespace

DefaultFovUpdater::DefaultFovUpdater(float initialFoV, float minFoV, CoverModeTimeManager* timeManager)
    : _initialFoV(initialFoV), _minFoV(minFoV), _timeManager(timeManager) {}

float DefaultFovUpdater::UpdateCameraFov() {
  // If the manager is absent or destroyed the share is 0, which gives the initial angle.
  const CoverModeTimeManager* manager = _timeManager.GetAlive();
  return FovAt(manager ? ScalePercentOf(*manager) : 0);
}

float DefaultFovUpdater::FovAt(float scalePercent) const noexcept {
  const float e = Platform::EvaluateEase(Platform::Ease::InOutQuad, scalePercent);
  // From 60 down to 51 degrees, a share of 0.25 eases to 0.125 and gives 58.875; a share of 0.5
  // gives 55.5.
  return _initialFoV + (_minFoV - _initialFoV) * e;
}

}  // namespace Game
