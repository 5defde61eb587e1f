#pragma once
// Slides a shield object along the floor: forward at its speed each frame
// (game time), and down onto the first floor within a unit below it each
// physics step.
#include <array>

#include "platform/engine/Component.h"
#include "platform/physics/RaycastHit.h"

namespace Game {

class ShieldController final : public Platform::Component {
 public:
  ShieldController() { SetFrameHooks(kUpdate | kFixedUpdate); }

  void SetSpeed(float speed) noexcept { _speed = speed; }

  void Update() override;
  void FixedUpdate() override;

 private:
  float _speed = 0;
  std::array<Platform::RaycastHit, 1> _raycastHits{};
};

}  // namespace Game
