#pragma once
// Results of navigation queries.
#include <vector>

#include "platform/engine/Math.h"

namespace Platform {

enum class NavMeshPathStatus {
  Complete,  // the path reaches the requested end
  Partial,   // the end cannot be reached; the path leads as close as it can
  Invalid,   // no path (start or end off the mesh, bad input)
};

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  // The turning points from the start to the end, both included; empty when invalid.
  std::vector<Vector3> corners;
  void Clear() {
    status = NavMeshPathStatus::Invalid;
    corners.clear();
  }
  // Sum of the segment lengths.
  [[nodiscard]] float Length() const {
    float d = 0;
    for (size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
    return d;
  }
};

struct NavMeshHit {
  Vector3 position{0, 0, 0};  // the point on the mesh; the query point on a miss
  float distance = 0;         // from the query point; 0 on a miss
  bool hit = false;
};

}  // namespace Platform
