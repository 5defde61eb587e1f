/*
 * Copies a path point's position and orientation onto this object in each late update, choosing
 * the path by PathIndex and the point by the state's normalised time; if the state, index or path
 * does not resolve, the transform stays put.
 */
#include "flow/city/CityCameraRide.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace Game {

void CityCameraRide::LateUpdate() {
  Platform::Animator* animator = _animator.GetAlive();
  if (!animator || animator->CurrentStateName().rfind("Path", 0) != 0) return;
  const int index = animator->GetInteger("PathIndex");
  if (index < 0 || static_cast<size_t>(index) >= _paths.size()) return;
  Platform::SmoothPath* path = _paths[static_cast<size_t>(index)].GetAlive();
  if (!path) return;
  // Past 1 the camera rests at the path's end.
  const float t = std::clamp(animator->GetCurrentStateInfo(0).normalizedTime, 0.0f, 1.0f);
  GetTransform().SetPosition(path->EvaluatePosition(t, Platform::PathPositionUnits::Normalized));
  GetTransform().SetRotation(path->EvaluateOrientation(t, Platform::PathPositionUnits::Normalized));
}

}  // namespace Game
