#pragma once
// What a virtual camera asks of the real camera: where it is, where it looks,
// how wide it sees, and which way is up for aiming.
#include "platform/engine/Math.h"

namespace Platform {

struct CameraPose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, degrees
  Vector3 referenceUp{0, 1, 0};
};

// Between two poses at weight w (0: a, 1: b).
[[nodiscard]] CameraPose BlendPoses(const CameraPose& a, const CameraPose& b, float w);
[[nodiscard]] bool IsFinite(const CameraPose& pose);

}  // namespace Platform
