#pragma once
// Drives the real camera on its object from the virtual cameras. Nothing
// happens by itself: the game calls ManualUpdate once per frame, at the point
// of the frame it chooses. Each update picks the live virtual camera of
// highest priority; a change of camera blends from the old view to the new
// one over the blend's time (a cut when the time is 0 or nothing was live),
// then the real camera's position, rotation and field of view are written.
// With no live virtual camera the real camera keeps its pose.
#include "platform/camera/VirtualCamera.h"
#include "platform/tween/Ease.h"

namespace Platform {

class Camera;

struct CameraBlend {
  float time = 2;  // seconds
  Ease ease = Ease::InOutSine;
  EaseCurve curve;  // replaces the ease when set
  [[nodiscard]] float Weight(float t) const;
};

class CameraBrain final : public Component {
 public:
  CameraBrain() { SetFrameHooks(0); }

  CameraBlend defaultBlend;

  // Advances by the frame's scaled delta time.
  void ManualUpdate();
  void ManualUpdate(float deltaTime);

  [[nodiscard]] VirtualCamera* ActiveVirtualCamera() const { return _active.GetAlive(); }
  [[nodiscard]] bool IsBlending() const noexcept { return _blending; }
  // 0 .. 1 through the current blend (1 when not blending).
  [[nodiscard]] float BlendProgress() const;
  // The camera this brain drives: the one on its own object.
  [[nodiscard]] Camera* OutputCamera() const;

 private:
  [[nodiscard]] VirtualCamera* PickLive() const;

  Handle<VirtualCamera> _active;
  Handle<VirtualCamera> _blendFrom;  // still updated while it blends out, when live
  CameraPose _blendFromPose;         // used when the outgoing camera is gone
  bool _blending = false;
  float _blendElapsed = 0;
  CameraBlend _blend;
  CameraPose _lastPose;
  bool _hasPose = false;
  bool _warnedNoCamera = false;
};

}  // namespace Platform
