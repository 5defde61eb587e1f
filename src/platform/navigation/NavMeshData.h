#pragma once
// Walkable geometry and build settings for the navigation mesh, in the data's
// own space. The tiles are built when the data is added to the navigation
// system, so the same data can be placed at any pose.
//
// Blob format (little endian): "VNAV", u32 version, the settings as listed in
// NavMeshBuildSettings, u32 vertex count, u32 index count, the name (u32 length
// and bytes), vertices (3 floats each), indices (u32 each). Every count is
// checked against the bytes that remain before anything is read.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Platform {

class Resources;

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;    // metres; the mesh is eroded by this much from walls
  float agentHeight = 2.0f;    // metres of clearance needed under ceilings
  float agentMaxClimb = 0.4f;  // metres; steps up to this height are walkable
  float agentMaxSlope = 45.0f; // degrees
  float cellSize = 0.2f;       // metres; horizontal voxel size
  float cellHeight = 0.1f;     // metres; vertical voxel size
  int tileSize = 48;           // cells along a tile side
  bool operator==(const NavMeshBuildSettings&) const = default;
  // Finite and within the ranges the builder accepts.
  [[nodiscard]] bool IsValid() const;
};

// Triangles: front faces are clockwise seen from above (the game's winding),
// as MeshRenderer meshes are.
struct NavMeshGeometry {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  void AddTriangles(std::span<const Vector3> verts, std::span<const uint32_t> tris, const Matrix4& toWorld);
  // An axis-aligned quad facing up, for floors in tools and tests.
  void AddQuad(const Vector3& center, float sizeX, float sizeZ);
  // An axis-aligned box (walls, blocks).
  void AddBox(const Vector3& center, const Vector3& size);
  [[nodiscard]] size_t TriangleCount() const noexcept { return indices.size() / 3; }
};

class NavMeshData final {
 public:
  // Null (and one log line naming `name`) for empty geometry, indices out of
  // range, non-finite vertices or invalid settings.
  [[nodiscard]] static std::shared_ptr<NavMeshData> Bake(std::string name, NavMeshGeometry geometry,
                                                         const NavMeshBuildSettings& settings = {});
  // Null (and one log line naming `name`) for a blob that is truncated, has a
  // wrong header or holds bad geometry.
  [[nodiscard]] static std::shared_ptr<NavMeshData> FromBytes(const std::string& name, std::span<const uint8_t> bytes);
  // Reads a bytes asset ("Navigation/Level1" -> assets/Navigation/Level1.bytes).
  [[nodiscard]] static std::shared_ptr<NavMeshData> Load(Resources& resources, const std::string& path);
  [[nodiscard]] std::vector<uint8_t> ToBytes() const;

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] const NavMeshGeometry& Geometry() const noexcept { return _geometry; }
  [[nodiscard]] const NavMeshBuildSettings& Settings() const noexcept { return _settings; }

 private:
  NavMeshData() = default;
  std::string _name;
  NavMeshGeometry _geometry;
  NavMeshBuildSettings _settings;
};

}  // namespace Platform
