#pragma once
// A smooth path through waypoints (a Catmull-Rom spline), each waypoint with
// a roll angle. Positions along it are measured in one of three units:
//   PathUnits   whole numbers are the waypoints (segment i runs from waypoint
//               i to i + 1); the native unit
//   Distance    length along the path from its start, in the path's own units
//               (its transform's scale is not applied)
//   Normalized  0 at the start, 1 at the end
// Waypoints are in the path object's local space; evaluations answer world
// space. A looped path joins its last waypoint back to its first.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Platform {

enum class PathPositionUnits { PathUnits, Distance, Normalized };

class SmoothPath final : public Component {
 public:
  struct Waypoint {
    Vector3 position{0, 0, 0};
    float roll = 0;  // degrees about the path's direction
  };

  SmoothPath() { SetFrameHooks(0); }

  [[nodiscard]] const std::vector<Waypoint>& Waypoints() const noexcept { return _waypoints; }
  // Replaces the waypoints; non-finite ones are dropped with a log line.
  void SetWaypoints(std::vector<Waypoint> waypoints);
  [[nodiscard]] bool Looped() const noexcept { return _looped; }
  void SetLooped(bool looped);
  // Samples per segment of the distance table.
  void SetResolution(int samplesPerSegment);
  // The distance table is rebuilt at its next use.
  void InvalidateDistanceCache() noexcept { _distances.clear(); }

  [[nodiscard]] float MinPos() const noexcept { return 0; }
  // Path units of the end: the last waypoint, or the first again when looped.
  [[nodiscard]] float MaxPos() const noexcept;
  [[nodiscard]] float PathLength() const;

  // Clamped (or wrapped when looped) into the path, in the same units.
  [[nodiscard]] float StandardizePos(float pos, PathPositionUnits units) const;
  [[nodiscard]] float ToNativePathUnits(float pos, PathPositionUnits units) const;
  [[nodiscard]] float FromPathNativeUnits(float pathUnits, PathPositionUnits units) const;

  [[nodiscard]] Vector3 EvaluatePosition(float pos, PathPositionUnits units = PathPositionUnits::PathUnits) const;
  // World direction of travel (not normalised; zero for a path of one point).
  [[nodiscard]] Vector3 EvaluateTangent(float pos, PathPositionUnits units = PathPositionUnits::PathUnits) const;
  // Looking along the path, up as near the path object's up as possible, then rolled.
  [[nodiscard]] Quaternion EvaluateOrientation(float pos, PathPositionUnits units = PathPositionUnits::PathUnits) const;
  [[nodiscard]] float EvaluateRoll(float pos, PathPositionUnits units = PathPositionUnits::PathUnits) const;
  // Path units of the point of the path nearest to a world point.
  [[nodiscard]] float FindClosestPoint(const Vector3& world, int samplesPerSegment = 16) const;

 private:
  [[nodiscard]] Vector3 LocalPosition(float pathUnits) const;
  [[nodiscard]] Vector3 LocalTangent(float pathUnits) const;
  void Controls(float pathUnits, int& segment, float& u, Vector3 p[4], float r[4]) const;
  void BuildDistances() const;

  std::vector<Waypoint> _waypoints;
  bool _looped = false;
  int _resolution = 32;
  mutable std::vector<float> _distances;  // cumulative, _resolution samples per segment
};

}  // namespace Platform
