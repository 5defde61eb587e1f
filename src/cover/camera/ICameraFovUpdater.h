#pragma once
// A source of the cover camera's field of view, asked once a frame by the
// camera zoom while it is the zoom's current updater.
namespace Game {

class ICameraFovUpdater {
 public:
  virtual ~ICameraFovUpdater() = default;
  // The field of view for this frame, in degrees.
  [[nodiscard]] virtual float UpdateCameraFov() = 0;
};

}  // namespace Game
