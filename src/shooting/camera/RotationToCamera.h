#pragma once
// Keeps an object's face (its back side) turned to the main camera; upright
// unless told to turn freely.
#include "core/scene/TransformHandle.h"
#include "platform/engine/Component.h"

namespace Game {

class RotationToCamera final : public Platform::Component {
 public:
  RotationToCamera() { SetFrameHooks(kUpdate); }
  void SetRotateOnlyHorizontally(bool on) noexcept { _rotateOnlyHorizontally = on; }
  void Awake() override;
  void Update() override;

 private:
  bool _rotateOnlyHorizontally = true;
};

}  // namespace Game
