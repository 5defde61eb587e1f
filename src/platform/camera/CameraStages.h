#pragma once
// The stages of a virtual camera: a body places it, an aim turns it. Each
// stage changes the pose the virtual camera is building this update.
#include "platform/camera/CameraPose.h"
#include "platform/camera/SmoothPath.h"
#include "platform/engine/Object.h"

namespace Platform {

class VirtualCamera;

class CameraBody {
 public:
  virtual ~CameraBody() = default;
  virtual void Mutate(VirtualCamera& camera, CameraPose& pose, float deltaTime) = 0;
};

class CameraAim {
 public:
  virtual ~CameraAim() = default;
  // aspect: width / height of the screen the camera renders to.
  virtual void Mutate(VirtualCamera& camera, CameraPose& pose, float aspect, float deltaTime) = 0;
};

// Stays at the follow target plus an offset (world axes, or the target's own
// axes when offsetInTargetSpace). Without a follow target the camera stays put.
class FollowBody final : public CameraBody {
 public:
  Vector3 offset{0, 0, -10};
  bool offsetInTargetSpace = false;
  void Mutate(VirtualCamera& camera, CameraPose& pose, float deltaTime) override;
};

// Rides a smooth path at pathPosition (in positionUnits), shifted by
// pathOffset in the path's frame there (x right, y up, z along the path).
// cameraUp Path: the path's orientation (with its roll) becomes the camera's
// rotation and the up of its aim. autoDolly: pathPosition follows the point of
// the path nearest to the follow target.
class TrackedDollyBody final : public CameraBody {
 public:
  enum class CameraUp { Default, Path };
  void SetPath(SmoothPath* path) { _path = path; }
  [[nodiscard]] SmoothPath* Path() const { return _path.GetAlive(); }
  float pathPosition = 0;
  PathPositionUnits positionUnits = PathPositionUnits::PathUnits;
  Vector3 pathOffset{0, 0, 0};
  CameraUp cameraUp = CameraUp::Default;
  bool autoDolly = false;
  void Mutate(VirtualCamera& camera, CameraPose& pose, float deltaTime) override;

 private:
  Handle<SmoothPath> _path;
};

// Turns the camera so that the look-at target shows at (screenX, screenY):
// viewport fractions, x from the left, y from the top, 0.5 the centre. While
// the target is inside the dead zone (a rectangle of deadZoneWidth x
// deadZoneHeight screen fractions about that point) the camera does not turn.
// Outside it the camera turns to bring the target back to the dead zone's
// edge, within about `damping` seconds; the target is never left outside the
// soft zone (a larger rectangle about the same point).
class ComposerAim final : public CameraAim {
 public:
  float screenX = 0.5f, screenY = 0.5f;
  float deadZoneWidth = 0, deadZoneHeight = 0;
  float softZoneWidth = 0.8f, softZoneHeight = 0.8f;
  float horizontalDamping = 0.5f, verticalDamping = 0.5f;  // seconds; 0 turns at once
  Vector3 trackedObjectOffset{0, 0, 0};                     // added to the target's position
  void Mutate(VirtualCamera& camera, CameraPose& pose, float aspect, float deltaTime) override;

  // Where a world point shows on screen for a pose (x from the left, y from the
  // top); false when it is behind the camera.
  [[nodiscard]] static bool ScreenPosition(const CameraPose& pose, float aspect, const Vector3& world, Vector2& out);
};

}  // namespace Platform
