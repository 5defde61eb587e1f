#pragma once
// Narrows the cover camera's view while the time manager slows time. It
// takes the cabin camera of the camera set once that set exists; each frame
// of a running round its current updater gives the field of view of both the
// cabin camera and the scene's main camera. The shooting tutorials put in
// their own updater for a while, then reset to the default one.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class VirtualCamera;
}

namespace Game {

class CamerasReadyEvent;
class ICameraFovUpdater;

class CoverModeCameraZoom final : public Platform::Component {
 public:
  static inline constexpr float kMinFoVShare = 0.85f;  // of the initial view, at full slow motion

  CoverModeCameraZoom() { SetFrameHooks(kUpdate); }
  ~CoverModeCameraZoom() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The cabin camera's field of view when the camera set arrived, degrees.
  [[nodiscard]] float InitialFoV() const noexcept { return _initialFoV; }
  void SetFovUpdater(std::shared_ptr<ICameraFovUpdater> updater) { _fovUpdater = std::move(updater); }
  void ResetFovUpdater() { _fovUpdater = _defaultUpdater; }
  [[nodiscard]] ICameraFovUpdater* FovUpdater() const noexcept { return _fovUpdater.get(); }
  [[nodiscard]] Platform::VirtualCamera* Camera() const;

 private:
  void OnCamerasReady(const CamerasReadyEvent& e);
  void StopListening();

  Platform::Handle<Platform::VirtualCamera> _camera;
  float _initialFoV = 0;
  std::shared_ptr<ICameraFovUpdater> _fovUpdater;
  std::shared_ptr<ICameraFovUpdater> _defaultUpdater;
  bool _listening = false;
};

}  // namespace Game
