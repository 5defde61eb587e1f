#pragma once
// On a cover-mode virtual camera: keeps its look-at target off-centre toward
// where the target is heading on screen.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class VirtualCamera;
}

namespace Game {

class CameraLookAt final : public Platform::Component {
 public:
  CameraLookAt() { SetFrameHooks(kLateUpdate); }

  float Smoothing = 0.1f;  // share of the previous placement kept each frame
  float OffsetLeft = 0.3f, OffsetRight = 0.3f, OffsetUp = 0.3f, OffsetDown = 0.3f;

  void Start() override;
  void LateUpdate() override;

 private:
  Platform::Handle<Platform::VirtualCamera> _virtualCamera;
};

}  // namespace Game
