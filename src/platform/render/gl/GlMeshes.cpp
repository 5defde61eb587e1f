/*
 * Turns a mesh into GPU buffers and a vertex array on first use, then hands back the same entry
 * until the mesh changes. Get stamps the entry with the frame counter and runs Upload when the
 * stored serial, revision or sizes differ; EndFrame advances that counter and sweeps out idle
 * entries. The OpenGL context must be current for uploads, releases and the destructor.
 */
#include "platform/render/gl/GlMeshes.h"

#include <cstddef>
#include <numeric>

namespace Platform::Gl {

namespace {
constexpr GLuint kVertexBinding = 0, kInstanceBinding = 1;

void Release(GlMeshCache::Entry& e) {
  glDeleteVertexArrays(1, &e.vao);
  glDeleteBuffers(1, &e.vertices);
  glDeleteBuffers(1, &e.indices);
  e.vao = e.vertices = e.indices = 0;
}
}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [mesh, e] : _entries) Release(e);
}

const GlMeshCache::Entry* GlMeshCache::Get(const Mesh& mesh) {
  if (mesh.vertices.empty()) return nullptr;
  Entry& e = _entries[&mesh];
  e.lastUsed = _frame;
  // The map is keyed by address, so the serial is what tells apart a different mesh now living at
  // the same one.
  if (e.vao == 0 || e.serial != mesh.serial || e.revision != mesh.revision || e.vertexCount != mesh.vertices.size() ||
      e.sourceIndexCount != mesh.indices.size()) {
    if (e.vao) Release(e);
    Upload(mesh, e);
  }
  // An entry without triangles is still kept, so such a mesh is not uploaded again on the next
  // call.
  return e.indexCount > 0 ? &e : nullptr;
}

void GlMeshCache::EndFrame() {
  constexpr int64_t kIdleFrames = 600;  // about ten seconds at 60 frames per second
  // Sweeping once per 600 frames frees an entry 600 to 1199 frames after its last use: one used at
  // frame 0 goes at 600, one used at frame 1 goes at 1200.
  if (++_frame % kIdleFrames != 0) return;
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (_frame - it->second.lastUsed < kIdleFrames) {
      ++it;
      continue;
    }
    Release(it->second);
    it = _entries.erase(it);
  }
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
  ++_uploads;
  e.revision = mesh.revision;
  e.serial = mesh.serial;
  e.vertexCount = mesh.vertices.size();
  e.sourceIndexCount = mesh.indices.size();
  std::vector<float> data;
  data.reserve(mesh.vertices.size() * 8);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    Vector3 p = mesh.vertices[i];
    Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3{0, 1, 0};
    Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{0, 0};
    for (float f : {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y}) data.push_back(f);
  }
  std::vector<uint32_t> indices;
  // Indices past the vertex list would read outside the buffer: drop those triangles.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    if (mesh.indices[i] < e.vertexCount && mesh.indices[i + 1] < e.vertexCount && mesh.indices[i + 2] < e.vertexCount)
      indices.insert(indices.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
  if (mesh.indices.empty()) {
    // Without indices, vertices are taken three at a time and a remainder is left out: 7 vertices
    // give indices 0 to 5.
    indices.resize(e.vertexCount - e.vertexCount % 3);
    std::iota(indices.begin(), indices.end(), 0u);
  }
  e.indexCount = static_cast<GLsizei>(indices.size());

  glCreateVertexArrays(1, &e.vao);
  glCreateBuffers(1, &e.vertices);
  glCreateBuffers(1, &e.indices);
  glNamedBufferData(e.vertices, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glNamedBufferData(e.indices, static_cast<GLsizeiptr>(std::max<size_t>(indices.size(), 1) * sizeof(uint32_t)),
                    indices.empty() ? nullptr : indices.data(), GL_STATIC_DRAW);
  glVertexArrayVertexBuffer(e.vao, kVertexBinding, e.vertices, 0, 8 * sizeof(float));
  glVertexArrayElementBuffer(e.vao, e.indices);
  const GLuint sizes[3] = {3, 3, 2}, offsets[3] = {0, 3, 6};
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexArrayAttrib(e.vao, a);
    glVertexArrayAttribFormat(e.vao, a, static_cast<GLint>(sizes[a]), GL_FLOAT, GL_FALSE, offsets[a] * sizeof(float));
    glVertexArrayAttribBinding(e.vao, a, kVertexBinding);
  }
  // The buffer is bound by name, so this vertex array stays valid when the backend gives that
  // buffer larger storage.
  glVertexArrayVertexBuffer(e.vao, kInstanceBinding, _instanceBuffer, 0, sizeof(InstanceRecord));
  glVertexArrayBindingDivisor(e.vao, kInstanceBinding, 1);
  // Nine vec4s cover the 144-byte record: the matrix's columns at locations 3 to 6, then the five
  // vectors at 7 to 11.
  for (GLuint a = 0; a < 9; ++a) {
    GLuint location = 3 + a;
    glEnableVertexArrayAttrib(e.vao, location);
    glVertexArrayAttribFormat(e.vao, location, 4, GL_FLOAT, GL_FALSE, a * 4 * sizeof(float));
    glVertexArrayAttribBinding(e.vao, location, kInstanceBinding);
  }
}

}  // namespace Platform::Gl
