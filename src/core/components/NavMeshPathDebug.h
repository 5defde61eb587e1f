#pragma once
// Development aid: every second, takes the path still ahead of the object's
// navigation agent (when it has at least two corners) as its line, and draws
// that line each frame with the renderer's debug lines.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Game::Components {

class NavMeshPathDebug final : public Platform::Component {
 public:
  static inline constexpr float kRefreshSeconds = 1;
  static inline constexpr Platform::Color kLineColor{1, 1, 0, 1};

  NavMeshPathDebug() { SetFrameHooks(kUpdate); }

  void Start() override;
  void Update() override;

  [[nodiscard]] const std::vector<Platform::Vector3>& Line() const noexcept { return _line; }

 private:
  Platform::Handle<Platform::NavMeshAgent> _agent;
  std::vector<Platform::Vector3> _line;
  float _timer = 0;  // seconds
};

}  // namespace Game::Components
