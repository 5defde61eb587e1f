#pragma once
// A shape that cuts a hole in the navigation mesh while the component is
// enabled: paths and agents go round it. A moved obstacle carves again once it
// has moved more than 0.1 m or turned more than 2 degrees. Boxes turn only
// about the vertical axis; a capsule carves as an upright cylinder.
#include "platform/engine/Component.h"
#include "platform/engine/SlotList.h"
#include "platform/engine/Math.h"
#include "platform/navigation/NavMeshWorld.h"

namespace Platform {

class NavigationSystem;

enum class NavMeshObstacleShape { Box, Capsule };

class NavMeshObstacle final : public Component {
 public:
  NavMeshObstacle() { SetFrameHooks(0); }

  // Local to the object and scaled with it.
  void SetBox(const Vector3& center, const Vector3& size);
  void SetCapsule(const Vector3& center, float radius, float height);
  [[nodiscard]] NavMeshObstacleShape Shape() const noexcept { return _shape; }
  [[nodiscard]] const Vector3& Center() const noexcept { return _center; }
  [[nodiscard]] const Vector3& Size() const noexcept { return _size; }
  // True while the shape is cut out of a built mesh.
  [[nodiscard]] bool IsCarving() const noexcept { return _ref != 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  ListSlot _navSlot;
  void Carve();
  void Uncarve();
  void FollowMoves();

  NavMeshObstacleShape _shape = NavMeshObstacleShape::Box;
  Vector3 _center{0, 0, 0};
  Vector3 _size{1, 1, 1};  // box size, or (diameter, height, diameter) for a capsule
  NavigationSystem* _system = nullptr;
  NavObstacleRef _ref = 0;
  Vector3 _carvedPosition{0, 0, 0};
  Quaternion _carvedRotation{1, 0, 0, 0};
  bool _warned = false;
};

}  // namespace Platform
