#pragma once
// A polyline through `positions` (world space, or the object's local space
// when useWorldSpace is false), its colour and width blending from start to
// end along the points. Drawn as camera-facing strips.
#include <vector>

#include "platform/render/Render.h"

namespace Platform {

class LineRenderer final : public Component, public FrameContributor {
 public:
  LineRenderer() { SetFrameHooks(0); }

  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
  float startWidth = 0.05f, endWidth = 0.05f;

  void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
  [[nodiscard]] size_t PositionCount() const noexcept { return positions.size(); }

  void OnEnable() override;
  void OnDisable() override;
  void Contribute(FrameData& frame) override;

 private:
  std::vector<Vector3> _world;  // local-space points placed in the world, kept between frames
};

// Adds the segments of a polyline whose colour and width blend from the first
// point to the last.
void AppendPolyline(FrameData& frame, const std::vector<Vector3>& points, Color from, Color to, float widthFrom,
                    float widthTo);

}  // namespace Platform
