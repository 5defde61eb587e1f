#pragma once
// Small companions of the runners: a visual that tilts to the floor slope,
// and a trigger that changes the avoidance of agents passing through it.
#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/RaycastHit.h"

namespace Game {

// On the child of a runner that carries its visual.
class RunnerSnapToFloor final : public Platform::Component {
 public:
  static inline constexpr float kProbeLength = 5;
  RunnerSnapToFloor() { SetFrameHooks(kFixedUpdate); }
  void Setup(float smoothing, std::vector<Platform::Vector3> snapPoints) {
    _smoothing = smoothing;
    _snapPoint = std::move(snapPoints);
  }
  void FixedUpdate() override;

 private:
  float _smoothing = 8;
  std::vector<Platform::Vector3> _snapPoint;
  std::array<Platform::RaycastHit, 1> _raycastHits{};
};

class ObstacleAvoidanceChanger final : public Platform::Component {
 public:
  ObstacleAvoidanceChanger() { SetFrameHooks(0); }
  void Setup(int32_t layerMask, Platform::ObstacleAvoidanceType avoidance) noexcept {
    _layerMask = layerMask;
    _avoidanceType = avoidance;
  }
  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;
  [[nodiscard]] size_t HeldAgents() const noexcept { return _agents.size(); }

 private:
  struct Held {
    Platform::Handle<Platform::NavMeshAgent> agent;
    Platform::ObstacleAvoidanceType quality;
  };
  [[nodiscard]] Platform::NavMeshAgent* AgentOf(Platform::Collider& other) const;

  int32_t _layerMask = 0;
  Platform::ObstacleAvoidanceType _avoidanceType = Platform::ObstacleAvoidanceType::None;
  std::vector<Held> _agents;
};

}  // namespace Game
