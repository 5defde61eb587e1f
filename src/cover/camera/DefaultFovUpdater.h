#pragma once
// The cover camera's own field of view: narrowed as the time manager's warning
// slow motion deepens, eased in and out, down to the minimum at full slow
// motion. Without a time manager the view stays at its initial angle.
#include "cover/camera/ICameraFovUpdater.h"
#include "platform/engine/Object.h"

namespace Game {

class CoverModeTimeManager;

class DefaultFovUpdater final : public ICameraFovUpdater {
 public:
  DefaultFovUpdater(float initialFoV, float minFoV, CoverModeTimeManager* timeManager);

  [[nodiscard]] float UpdateCameraFov() override;
  // The field of view at a slow-motion share (clamped to 0..1).
  [[nodiscard]] float FovAt(float scalePercent) const noexcept;

 private:
  float _initialFoV;
  float _minFoV;
  Platform::Handle<CoverModeTimeManager> _timeManager;
};

}  // namespace Game
