/*
 * Turns a list of points into coloured line segments in the frame. While enabled, a LineRenderer
 * is a registered contributor; its Contribute passes the points to AppendPolyline, first moving
 * them into world space if they are local.
 */
#include "platform/render/LineRenderer.h"

#include "platform/engine/Engine.h"

namespace Platform {

namespace {
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void AppendPolyline(FrameData& frame, const std::vector<Vector3>& points, Color from, Color to, float widthFrom,
                    float widthTo) {
  if (points.size() < 2) return;
  float last = static_cast<float>(points.size() - 1);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // Each segment has one colour and width, sampled at its middle: three points give t = 0.25 and
    // 0.75, and a single segment gets the even mix.
    float t = (static_cast<float>(i) + 0.5f) / last;
    LineItem line;
    line.from = points[i];
    line.to = points[i + 1];
    line.color = Mix(from, to, t);
    line.width = widthFrom + (widthTo - widthFrom) * t;
    frame.lines.push_back(line);
  }
}

void LineRenderer::OnEnable() { Engine::Current().Rendering().AddContributor(this); }
void LineRenderer::OnDisable() { Engine::Current().Rendering().RemoveContributor(this); }

void LineRenderer::Contribute(FrameData& frame) {
  if (useWorldSpace) {
    AppendPolyline(frame, positions, startColor, endColor, startWidth, endWidth);
    return;
  }
  Matrix4 m = GetTransform().LocalToWorldMatrix();
  // Clearing keeps the capacity, so a line with a steady point count does not allocate each frame.
  _world.clear();
  for (const Vector3& p : positions) _world.emplace_back(m * Vector4(p, 1));
  AppendPolyline(frame, _world, startColor, endColor, startWidth, endWidth);
}

}  // namespace Platform
