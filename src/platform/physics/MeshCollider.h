#pragma once
// A static triangle mesh (level geometry). It belongs in the world only as a
// static or kinematic collider: on a moving body it is left out with a log line.
#include <memory>

#include "platform/physics/Collider.h"

class btTriangleMesh;

namespace Platform {

struct Mesh;

class MeshCollider final : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  [[nodiscard]] const std::shared_ptr<const Mesh>& GetMesh() const noexcept { return _mesh; }
  // Vertices and indices (three per triangle) are copied at each rebuild.
  void SetMesh(std::shared_ptr<const Mesh> mesh);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, std::string& error) override;
  [[nodiscard]] Vector3 LocalCenter() const override { return Vec3::Zero; }
  [[nodiscard]] Vector3 ClosestPointInShape(const Vector3& p) const override;

 private:
  std::shared_ptr<const Mesh> _mesh;
  std::unique_ptr<btTriangleMesh> _triangles;
  Vector3 _min{0, 0, 0}, _max{0, 0, 0};  // built bounds in the shape frame
};

}  // namespace Platform
