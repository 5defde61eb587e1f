/*
 * Cuts a box or cylinder out of the navigation mesh for an object and moves the hole along with
 * it. Carve turns the local shape into world space and keeps the handle in _ref, where 0 means no
 * hole; Uncarve gives it back. Changing the shape or moving far enough runs Uncarve and then
 * Carve, in that order, because Carve overwrites _ref.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/navigation/NavigationSystem.h"

namespace Platform {

namespace {
inline constexpr float kMoveThreshold = 0.1f;  // m
inline constexpr float kTurnThresholdCos = 0.99985f;  // cos of half of 2 degrees
// Carving reaches this far below the shape so an obstacle resting on the floor cuts it (m).
inline constexpr float kFloorSlack = 0.3f;
}  // namespace

void NavMeshObstacle::SetBox(const Vector3& center, const Vector3& size) {
  _shape = NavMeshObstacleShape::Box;
  _center = center;
  _size = size;
  if (_system) Uncarve(), Carve();
}

void NavMeshObstacle::SetCapsule(const Vector3& center, float radius, float height) {
  _shape = NavMeshObstacleShape::Capsule;
  _center = center;
  _size = {radius * 2, height, radius * 2};
  if (_system) Uncarve(), Carve();
}

void NavMeshObstacle::OnEnable() { NavigationSystem::Of(Engine::Current()).Register(*this); }

void NavMeshObstacle::OnDisable() {
  if (_system) _system->Unregister(*this);
  _system = nullptr;
}

void NavMeshObstacle::Carve() {
  if (!_system || _system->World().Empty()) return;
  const Transform& t = GetTransform();
  Vector3 scale = glm::abs(t.LossyScale());
  Vector3 size = glm::abs(_size) * scale;
  Vector3 center = t.TransformPoint(_center);
  if (!IsFinite(center) || !IsFinite(size) || size.x <= 0 || size.y <= 0 || size.z <= 0) {
    if (!_warned) Log::Warning("navigation obstacle {} has a non-finite pose or an empty shape; no hole", Name());
    _warned = true;
    return;
  }
  _carvedPosition = t.Position();
  _carvedRotation = t.Rotation();
  NavMeshWorld& w = _system->World();
  if (_shape == NavMeshObstacleShape::Box) {
    // Half the slack goes to the half height and half lowers the centre, so the top stays put: a
    // box from 0 to 1 m cuts from -0.3 to 1.
    Vector3 half = size * 0.5f;
    half.y += kFloorSlack * 0.5f;
    center.y -= kFloorSlack * 0.5f;
    Vector3 right = t.Right();
    // Only the turn about y is kept; a right vector of (0, 0, -1) gives 90 degrees.
    float yaw = std::atan2(-right.z, right.x);
    _ref = w.AddBox(center, half, yaw);
  } else {
    // Uneven scale makes x and z differ; the wider one wins, so the round hole covers both.
    float radius = 0.5f * std::max(size.x, size.z);
    Vector3 bottom = center - Vector3{0, size.y * 0.5f + kFloorSlack, 0};
    _ref = w.AddCylinder(bottom, radius, size.y + kFloorSlack);
  }
  if (_ref == 0 && !_warned) {
    Log::Warning("navigation obstacle {} could not be carved (too many obstacles)", Name());
    _warned = true;
  }
}

void NavMeshObstacle::Uncarve() {
  if (_system && _ref != 0) _system->World().RemoveObstacle(_ref);
  _ref = 0;
}

void NavMeshObstacle::FollowMoves() {
  if (_ref == 0) return;
  // Measured from the pose at the last carve, so slow drift adds up until it counts.
  const Transform& t = GetTransform();
  bool moved = glm::distance(t.Position(), _carvedPosition) > kMoveThreshold ||
               std::abs(glm::dot(t.Rotation(), _carvedRotation)) < kTurnThresholdCos;
  if (moved) Uncarve(), Carve();
}

}  // namespace Platform
