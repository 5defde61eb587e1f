#pragma once
// The field of view of a tutorial's camera zoom: in from the initial to the
// narrow one, or back out, over ZOOM_TIME of real time (the game is frozen
// meanwhile), eased in and out. The cover camera zoom calls UpdateCameraFov
// once a frame while this updater is its current one.
#include "cover/camera/ICameraFovUpdater.h"

namespace CoverMode {

class TutorialFovUpdater final : public Game::ICameraFovUpdater {
 public:
  static inline constexpr float ZOOM_TIME = 1;  // seconds of real time

  // inTime: true zooms in, false zooms out.
  TutorialFovUpdater(float initialFoV, float minFoV, bool inTime) noexcept
      : _initialFoV(initialFoV), _minFoV(minFoV), _in(inTime) {}

  // Adds the frame's unscaled time and answers the field of view for it.
  [[nodiscard]] float UpdateCameraFov() override;
  // The same for a given elapsed real time, without the clock.
  [[nodiscard]] float FovAt(float secondsPassed) const noexcept;

 private:
  float _initialFoV;
  float _minFoV;
  float _timePassed = 0;  // unscaled seconds
  bool _in = true;
};

}  // namespace CoverMode
