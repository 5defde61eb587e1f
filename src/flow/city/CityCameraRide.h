#pragma once
// Puts the city camera where the path animator says: the playing path
// state's normalised time is the position along that path's dolly.
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/camera/SmoothPath.h"
#include "platform/engine/Component.h"

namespace Game {

class CityCameraRide final : public Platform::Component {
 public:
  CityCameraRide() { SetFrameHooks(kLateUpdate); }

  Platform::Handle<Platform::Animator> _animator;
  std::vector<Platform::Handle<Platform::SmoothPath>> _paths;

  void LateUpdate() override;
};

}  // namespace Game
