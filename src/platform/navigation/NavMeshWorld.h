#pragma once
// The built navigation mesh of everything added to the navigation system:
// tiles baked from world-space triangles into a tile cache, so obstacles carve
// holes by rebuilding only the tiles they touch. Owned by NavigationSystem;
// game code uses the system, not this class.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtQueryFilter;

namespace Platform {

using NavPolyRef = uint32_t;
using NavObstacleRef = uint32_t;

class NavMeshWorld final {
 public:
  NavMeshWorld();
  ~NavMeshWorld();
  NavMeshWorld(const NavMeshWorld&) = delete;
  NavMeshWorld& operator=(const NavMeshWorld&) = delete;

  // Replaces the mesh with one built from `geometry` (world space). False
  // (and a log line naming `name`) when nothing walkable could be built; the
  // world is then empty.
  bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, const std::string& name);
  void Clear();
  [[nodiscard]] bool Empty() const noexcept { return _mesh == nullptr; }
  [[nodiscard]] const NavMeshBuildSettings& Settings() const noexcept { return _settings; }

  [[nodiscard]] dtNavMesh* Mesh() const noexcept { return _mesh; }
  [[nodiscard]] const dtQueryFilter& Filter() const noexcept { return *_filter; }

  // Nearest mesh point within the box of `halfExtents` around `p`.
  bool FindNearest(const Vector3& p, const Vector3& halfExtents, NavPolyRef& ref, Vector3& nearest) const;
  // Straight path from `from` to `to`; both must be within `halfExtents` of the mesh.
  NavMeshPathStatus FindPath(const Vector3& from, const Vector3& to, const Vector3& halfExtents,
                             NavMeshPath& out) const;

  // Obstacles carve the tiles they touch once ProcessObstacles runs. Zero on failure.
  NavObstacleRef AddBox(const Vector3& center, const Vector3& halfExtents, float yawRadians);
  NavObstacleRef AddCylinder(const Vector3& bottom, float radius, float height);
  void RemoveObstacle(NavObstacleRef ref);
  // Rebuilds the touched tiles until every pending obstacle change is in the mesh.
  void ProcessObstacles();
  [[nodiscard]] bool ObstaclesPending() const noexcept { return _obstaclesPending; }

 private:
  struct Parts;
  std::unique_ptr<Parts> _parts;
  dtNavMesh* _mesh = nullptr;
  dtTileCache* _cache = nullptr;
  dtNavMeshQuery* _query = nullptr;
  std::unique_ptr<dtQueryFilter> _filter;
  NavMeshBuildSettings _settings;
  bool _obstaclesPending = false;
};

}  // namespace Platform
