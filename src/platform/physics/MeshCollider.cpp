/*
 * Builds a Bullet triangle shape from the assigned mesh, scaled, and records the box around the
 * triangles it accepted. ClosestPointInShape clamps to that box, so its answers follow the last
 * successful build.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/physics/BulletConvert.h"
#include "platform/render/Render.h"

namespace Platform {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
  _mesh = std::move(mesh);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, std::string& error) {
  _triangles.reset();
  if (!_mesh) return nullptr;  // not assigned yet: nothing to report
  const auto& v = _mesh->vertices;
  const auto& idx = _mesh->indices;
  auto triangles = std::make_unique<btTriangleMesh>(true, false);
  Vector3 lo{0, 0, 0}, hi{0, 0, 0};
  bool any = false;
  // Leftover indices that do not form a full triangle are dropped: 8 indices give 2 triangles.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
    Vector3 a = v[idx[i]] * scale, b = v[idx[i + 1]] * scale, c = v[idx[i + 2]] * scale;
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) continue;
    triangles->addTriangle(ToBt(a), ToBt(b), ToBt(c));
    // Starts the box at a real vertex, so the origin is not pulled into it.
    if (!any) lo = hi = a;
    lo = glm::min(glm::min(glm::min(lo, a), b), c);
    hi = glm::max(glm::max(glm::max(hi, a), b), c);
    any = true;
  }
  if (!any) {
    error = "mesh has no triangles";
    return nullptr;
  }
  _min = lo;
  _max = hi;
  auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
  // The Bullet shape keeps a pointer to the triangle data instead of a copy, so this member must
  // outlive the shape.
  _triangles = std::move(triangles);
  return shape;
}

// Nearest point of the mesh's box: exact enough for the blast falloff of level geometry.
Vector3 MeshCollider::ClosestPointInShape(const Vector3& p) const { return glm::clamp(p, _min, _max); }

}  // namespace Platform
