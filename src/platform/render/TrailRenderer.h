#pragma once
// A trail left behind a moving object (bullets, thrown grenades): the object's
// position is recorded after each frame's movement once it has moved
// `minVertexDistance`; points older than `time` seconds drop off. The newest
// end takes the start colour and width, the oldest the end ones.
#include <vector>

#include "platform/render/Render.h"

namespace Platform {

class TrailRenderer final : public Component, public FrameContributor {
 public:
  TrailRenderer() { SetFrameHooks(kLateUpdate); }

  float time = 0.3f;               // seconds a point lives
  float minVertexDistance = 0.1f;  // world units between recorded points
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  float startWidth = 0.08f, endWidth = 0.0f;
  bool emitting = true;

  void Clear() { _points.clear(); }
  [[nodiscard]] size_t PointCount() const noexcept { return _points.size(); }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Contribute(FrameData& frame) override;

 private:
  static constexpr size_t kMostReservedPoints = 256;
  struct Point {
    Vector3 position;
    double at;
  };
  std::vector<Point> _points;  // oldest first
  std::vector<Vector3> _newestFirst;  // drawing scratch
};

}  // namespace Platform
