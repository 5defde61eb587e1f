/*
 * Samples the agent's path on a timer and keeps its corners in a list that is redrawn every frame,
 * between samples too.
 */
#include "core/components/NavMeshPathDebug.h"

#include "platform/engine/Engine.h"

namespace Game::Components {

void NavMeshPathDebug::Start() { _agent = GetComponent<Platform::NavMeshAgent>(); }

void NavMeshPathDebug::Update() {
  _timer += Platform::Time::DeltaTime();
  if (_timer > kRefreshSeconds) {
    _timer = 0;
    if (const Platform::NavMeshAgent* agent = _agent.GetAlive()) {
      Platform::NavMeshPath path = agent->CurrentPath();
      // A shorter path has no segment to draw, so the previous line stays on screen.
      if (path.corners.size() >= 2) _line = std::move(path.corners);
    }
  }
  Platform::RenderWorld& world = Platform::Engine::Current().Rendering();
  for (size_t i = 1; i < _line.size(); ++i) world.DrawLine({_line[i - 1], _line[i], kLineColor});
}

}  // namespace Game::Components
