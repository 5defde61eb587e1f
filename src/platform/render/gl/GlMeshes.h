#pragma once
// Meshes uploaded once to the GPU and kept, keyed by the mesh; a mesh whose
// revision or sizes changed is uploaded again. Each vertex array also reads
// the shared per-instance stream (model matrix, colour, parameters, rim).
#include <epoxy/gl.h>

#include <unordered_map>

#include "platform/render/Render.h"

namespace Platform::Gl {

// One instance as the lit shader reads it.
struct InstanceRecord {
  Matrix4 model;
  Vector4 color;
  Vector4 params;  // fill, opacity, dissolve, rim size
  Vector4 rim;     // rim colour, alpha is strength
  Vector4 death;   // "_Point" in world space, "_Fill" (dissolve progress; negative: none)
  Vector4 final;   // "_FinalColor" rgb, "_PlaneColorPower"
};

class GlMeshCache final {
 public:
  struct Entry {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    uint32_t revision = 0;
    size_t vertexCount = 0, sourceIndexCount = 0;
    uint64_t serial = 0;
    int64_t lastUsed = 0;
  };
  explicit GlMeshCache(GLuint instanceBuffer) : _instanceBuffer(instanceBuffer) {}
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // Null for a mesh without triangles.
  const Entry* Get(const Mesh& mesh);
  // Once a frame: frees the uploads of meshes not drawn for a while.
  void EndFrame();
  [[nodiscard]] size_t Uploads() const noexcept { return _uploads; }

 private:
  void Upload(const Mesh& mesh, Entry& e);
  GLuint _instanceBuffer;
  std::unordered_map<const Mesh*, Entry> _entries;
  size_t _uploads = 0;
  int64_t _frame = 0;
};

}  // namespace Platform::Gl
