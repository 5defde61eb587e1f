#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"

namespace Platform {

void TrailRenderer::OnEnable() {
  // At most a point a frame lives `time` seconds of game time: room for that at
  // 60 frames a second slowed to a tenth (slow motion), taken when the trail is
  // first shown rather than mid-flight.
  const float frames = std::clamp(time * 600.0f, 0.0f, static_cast<float>(kMostReservedPoints));
  const auto points = static_cast<size_t>(frames) + 2;
  _points.reserve(points);
  _newestFirst.reserve(points + 1);
  Engine::Current().Rendering().AddContributor(this);
}
void TrailRenderer::OnDisable() { Engine::Current().Rendering().RemoveContributor(this); }

void TrailRenderer::LateUpdate() {
  double now = Time::TimeSinceStart();
  std::erase_if(_points, [&](const Point& p) { return now - p.at > static_cast<double>(time); });
  if (!emitting) return;
  Vector3 here = GetTransform().Position();
  if (_points.empty() || glm::distance(_points.back().position, here) >= minVertexDistance)
    _points.push_back({here, now});
}

void TrailRenderer::Contribute(FrameData& frame) {
  if (_points.empty()) return;
  // Kept between frames: a steady trail draws without allocating.
  std::vector<Vector3>& newestFirst = _newestFirst;
  newestFirst.clear();
  // The head follows the object even between recorded points.
  newestFirst.push_back(GetTransform().Position());
  for (auto it = _points.rbegin(); it != _points.rend(); ++it) newestFirst.push_back(it->position);
  AppendPolyline(frame, newestFirst, startColor, endColor, startWidth, endWidth);
}

}  // namespace Platform
