#pragma once
// Development leftover for timing how long a pile of bodies takes to settle:
// on its first frame it drops every body below it (gravity on, not kinematic,
// continuous collision detection) and, once all of them sleep, logs
// "Simulation time: " with the seconds that took, once.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Components {

class TestPattern final : public Platform::Component {
 public:
  TestPattern() { SetFrameHooks(kUpdate); }

  void Awake() override;
  void Update() override;

  [[nodiscard]] bool IsSimulationBegin() const noexcept { return isSimulationBegin; }
  [[nodiscard]] bool IsSimulationEnd() const noexcept { return isSimulationEnd; }

 private:
  std::vector<Platform::Handle<Platform::Rigidbody>> rigidbodies;
  double startTime = 0;  // seconds since start
  bool isSimulationBegin = false;
  bool isSimulationEnd = false;
};

}  // namespace Game::Components
