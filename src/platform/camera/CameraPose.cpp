/*
 * Mixes two camera poses and tests a pose for finite values.
 */
#include "platform/camera/CameraPose.h"

#include <cmath>

namespace Platform {

CameraPose BlendPoses(const CameraPose& a, const CameraPose& b, float w) {
  CameraPose p;
  p.position = a.position + (b.position - a.position) * w;
  // q and -q are the same rotation; matching signs keeps the turn on the shorter arc.
  Quaternion to = glm::dot(a.rotation, b.rotation) < 0 ? -b.rotation : b.rotation;
  p.rotation = glm::normalize(glm::slerp(a.rotation, to, w));
  p.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * w;
  Vector3 up = a.referenceUp + (b.referenceUp - a.referenceUp) * w;
  // Opposite ups cancel at w 0.5, leaving no direction to normalize.
  p.referenceUp = glm::length(up) > 1e-6f ? glm::normalize(up) : b.referenceUp;
  return p;
}

bool IsFinite(const CameraPose& pose) {
  return IsFinite(pose.position) && IsFinite(pose.rotation) && std::isfinite(pose.fieldOfView);
}

}  // namespace Platform
