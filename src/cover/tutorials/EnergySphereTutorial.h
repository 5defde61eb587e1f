#pragma once
// The live-event energy-sphere tutorial its chunk template carries.
#include "cover/tutorials/BaseTutorial.h"

namespace CoverMode {

class EnergySphereTutorial final : public BaseTutorial {
 public:
  EnergySphereTutorial() { tutorialType = TutorialType::EnergySphere; }

  [[nodiscard]] float StartProgress() const noexcept { return _startProgress; }
  void SetStartProgress(float progress) noexcept { _startProgress = progress; }

 private:
  float _startProgress = 0;
};

}  // namespace CoverMode
