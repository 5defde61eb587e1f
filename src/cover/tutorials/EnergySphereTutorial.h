#pragma once
// The live-event energy-sphere tutorial its chunk template carries.
#include "platform/engine/Component.h"

namespace CoverMode {

class EnergySphereTutorial final : public Platform::Component {
 public:
  EnergySphereTutorial() { SetFrameHooks(0); }

  [[nodiscard]] float StartProgress() const noexcept { return _startProgress; }
  void SetStartProgress(float progress) noexcept { _startProgress = progress; }

 private:
  float _startProgress = 0;
};

}  // namespace CoverMode
