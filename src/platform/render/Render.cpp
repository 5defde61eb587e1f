/*
 * Builds the primitive meshes, computes camera matrices and assembles each frame for a render
 * backend. RenderFrame takes the main camera's state, turns visible mesh renderers into draw
 * items, lets the contributors add theirs and passes the frame to Present. Present may swap the
 * frame for an older one, whose batches and UI commands then become spares for later frames.
 * NullRenderBackend draws nothing and keeps the last frame for inspection. Cameras, renderers and
 * contributors are registered as plain pointers, so they must be taken out before they are
 * destroyed.
 */
#include "platform/render/Render.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"

namespace Platform {

namespace {
// Here u and v are half extents: seen from the front, u must point right and v up, or the winding
// flips and no longer matches n. Corners are not shared between faces, so each face keeps its own
// flat normal.
void AddQuadFace(Mesh& m, Vector3 center, Vector3 u, Vector3 v, Vector3 n) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  Vector3 corners[4] = {center - u - v, center + u - v, center + u + v, center - u + v};
  Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    m.vertices.push_back(corners[i]);
    m.normals.push_back(n);
    m.uvs.push_back(uv[i]);
  }
  // Clockwise seen from the front (left-handed convention).
  for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
}

void AddLatLong(Mesh& m, float radius, float halfCylinder, int rings, int segments) {
  // A sphere (halfCylinder 0) or a capsule along Y made of two hemispheres.
  auto base = static_cast<uint32_t>(m.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    float phi = static_cast<float>(M_PI) * static_cast<float>(r) / static_cast<float>(rings);
    float y = std::cos(phi);
    float ring = std::sin(phi);
    // For a capsule the upper rings move up and the lower ones down, so the band between the
    // middle ring and the next one stretches into the straight side. With 16 rings that is between
    // rings 8 and 9.
    float offset = (r <= rings / 2) ? halfCylinder : -halfCylinder;
    // The last column repeats the first position with u = 1 instead of 0, so the texture closes at
    // the seam. A sphere of 16 rings and 24 segments thus has 17 * 25 = 425 vertices.
    for (int s = 0; s <= segments; ++s) {
      float th = 2.0f * static_cast<float>(M_PI) * static_cast<float>(s) / static_cast<float>(segments);
      Vector3 n{ring * std::cos(th), y, ring * std::sin(th)};
      m.vertices.push_back(n * radius + Vector3{0, offset, 0});
      m.normals.push_back(n);
      m.uvs.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // Vertex b lies straight below a, one ring further down. At each pole one triangle of the
      // pair collapses, because the whole ring sits at a single point.
      uint32_t a = base + static_cast<uint32_t>(r * (segments + 1) + s);
      uint32_t b = a + static_cast<uint32_t>(segments + 1);
      for (uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) m.indices.push_back(i);
    }
}

std::shared_ptr<Mesh> MakeBuiltin(BuiltinMesh kind) {
  auto m = std::make_shared<Mesh>();
  m->builtin = kind;
  switch (kind) {
    case BuiltinMesh::Cube:
      m->name = "Cube";
      AddQuadFace(*m, {0, 0, -0.5f}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
      AddQuadFace(*m, {0, 0, 0.5f}, {-0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 1});
      AddQuadFace(*m, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0.5f, 0}, {1, 0, 0});
      AddQuadFace(*m, {-0.5f, 0, 0}, {0, 0, -0.5f}, {0, 0.5f, 0}, {-1, 0, 0});
      AddQuadFace(*m, {0, 0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
      AddQuadFace(*m, {0, -0.5f, 0}, {0.5f, 0, 0}, {0, 0, -0.5f}, {0, -1, 0});
      break;
    case BuiltinMesh::Plane:
      m->name = "Plane";  // 10 x 10 units, facing up
      AddQuadFace(*m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
      break;
    case BuiltinMesh::Quad:
      m->name = "Quad";  // 1 x 1 unit facing -Z (towards a default camera)
      AddQuadFace(*m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
      break;
    case BuiltinMesh::Sphere:
      m->name = "Sphere";
      AddLatLong(*m, 0.5f, 0, 16, 24);
      break;
    case BuiltinMesh::Capsule:
      m->name = "Capsule";  // height 2, radius 0.5
      AddLatLong(*m, 0.5f, 0.5f, 16, 24);
      break;
    case BuiltinMesh::Cylinder: {
      m->name = "Cylinder";  // height 2, radius 0.5
      constexpr int kSeg = 24;
      for (int s = 0; s < kSeg; ++s) {
        float a0 = 2.0f * static_cast<float>(M_PI) * static_cast<float>(s) / kSeg;
        float a1 = 2.0f * static_cast<float>(M_PI) * static_cast<float>(s + 1) / kSeg;
        Vector3 p0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, p1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
        Vector3 mid = (p0 + p1) * 0.5f;
        // The normal points out through the middle of the facet, so the side is shaded as 24 flat
        // strips. The half height of 1 gives the total height of 2.
        AddQuadFace(*m, mid, (p1 - p0) * 0.5f, {0, 1, 0}, glm::normalize(mid));
      }
      // Closed ends, so a barrel seen from above is not hollow.
      for (float side : {1.0f, -1.0f}) {
        // The ends need vertices of their own, since their normals point along Y and not outwards
        // like the side's.
        auto centre = static_cast<uint32_t>(m->vertices.size());
        m->vertices.push_back({0, side, 0});
        m->normals.push_back({0, side, 0});
        m->uvs.push_back({0.5f, 0.5f});
        for (int s = 0; s < kSeg; ++s) {
          float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(s) / kSeg;
          m->vertices.push_back({0.5f * std::cos(a), side, 0.5f * std::sin(a)});
          m->normals.push_back({0, side, 0});
          m->uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(kSeg); ++s) {
          // The modulo closes the fan: for s = 23 the next rim vertex is the first one again.
          uint32_t a = centre + 1 + s, b = centre + 1 + (s + 1) % static_cast<uint32_t>(kSeg);
          // The bottom is seen from the other side, so its winding has to be reversed.
          if (side < 0) std::swap(a, b);
          for (uint32_t i : {centre, b, a}) m->indices.push_back(i);
        }
      }
      break;
    }
    case BuiltinMesh::None: break;
  }
  return m;
}
}  // namespace

uint64_t Mesh::NextSerial() {
  // Counting starts at 1, so 0 is free to mean "none yet". The increment is atomic, so two threads
  // cannot get the same number.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}

// Each kind is built on first request and then shared, so a change made through the returned
// pointer shows up wherever that primitive is used.
std::shared_ptr<Mesh> Mesh::Builtin(BuiltinMesh kind) {
  static std::map<BuiltinMesh, std::shared_ptr<Mesh>> cache;
  auto& slot = cache[kind];
  if (!slot) slot = MakeBuiltin(kind);
  return slot;
}

namespace {
// The kept copy grows as the frame's own list grew, so that a slightly busier
// frame than any before copies into the room it has.
template <typename T>
void CopyKeepingRoom(std::vector<T>& to, const std::vector<T>& from) {
  // With room for 100, and 101 entries arriving in a list with room for 128, this reserves 200.
  // Assigning afterwards reuses that storage.
  if (to.capacity() < from.size()) to.reserve(std::max(from.capacity(), 2 * to.capacity()));
  to = from;
}
}  // namespace

// The frame is const here, so it has to be copied, unlike in Present.
void NullRenderBackend::Render(const FrameData& frame) {
  ++_frames;
  _last.width = frame.width;
  _last.height = frame.height;
  _last.camera = frame.camera;
  _last.hasCamera = frame.hasCamera;
  _last.settings = frame.settings;
  CopyKeepingRoom(_last.items, frame.items);
  CopyKeepingRoom(_last.batches, frame.batches);
  CopyKeepingRoom(_last.lines, frame.lines);
  CopyKeepingRoom(_last.particles, frame.particles);
  CopyKeepingRoom(_last.ui, frame.ui);
  CopyKeepingRoom(_last.previews, frame.previews);
  CopyKeepingRoom(_last.previewItems, frame.previewItems);
}

void NullRenderBackend::Present(FrameData& frame) {
  ++_frames;
  // The caller gets the previously kept frame back, with its allocated lists, and RenderFrame
  // recycles them.
  std::swap(_last, frame);
}

bool NullRenderBackend::RenderToTexture(const FrameData& frame, const std::string& /*name*/, PixelImage* readBack) {
  ++_textureRenders;
  if (readBack) {
    // A negative size counts as zero, giving an empty image. The pixels are all zero, since
    // nothing is drawn.
    readBack->width = std::max(0, frame.width);
    readBack->height = std::max(0, frame.height);
    readBack->rgba.assign(static_cast<size_t>(readBack->width) * static_cast<size_t>(readBack->height) * 4, 0);
  }
  return true;
}

std::array<uint8_t, 4> PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Four bytes per pixel, row by row: in an image 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  // The buffer may be shorter than the dimensions suggest; such pixels read as zero, just like
  // those outside the image.
  if (i + 3 >= rgba.size()) return {0, 0, 0, 0};
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

size_t NullRenderBackend::LastInstanceCount() const {
  size_t n = 0;
  // Counts instances in batches alone; single draw items are not included.
  for (auto& b : _last.batches) n += b.matrices.size();
  return n;
}

// --- Camera -----------------------------------------------------------------

Camera* Camera::Main() {
  if (!Engine::Exists()) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : Engine::Current().Rendering().Cameras()) {
    if (!c->IsActiveAndEnabled()) continue;
    // The first active camera with the tag wins whatever its depth. Otherwise the greatest depth
    // wins, and on a tie the camera registered earlier.
    if (c->GetGameObject().CompareTag("MainCamera")) return c;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

Vector2 Camera::PixelSize() const {
  // Both target sizes must be positive; otherwise the screen size applies.
  if (targetWidth > 0 && targetHeight > 0) return {static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
  const Input& in = Engine::Current().GetInput();
  return {static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())};
}

float Camera::Aspect() const {
  const Vector2 size = PixelSize();
  return size.x / size.y;
}

// Rebuilds the matrices if the transform or a lens value has changed since the last call. Anything
// new that feeds them must join both the comparison and the stored values, or stale matrices will
// be returned. The reference points into the camera's own cache, so a later call can change what
// it shows.
const Camera::Matrices& Camera::Current() const {
  const Transform& t = GetTransform();
  const uint64_t stamp = t.ChangeStamp();
  const float aspect = Aspect();
  Matrices& m = _matrices;
  if (m.valid && m.stamp == stamp && m.fieldOfView == fieldOfView && m.nearClip == nearClip &&
      m.farClip == farClip && m.aspect == aspect)
    return m;
  m.valid = true;
  // The inverses belong to the old matrices; CurrentWithInverses computes them again on demand.
  m.hasInverses = false;
  m.stamp = stamp;
  m.fieldOfView = fieldOfView;
  m.nearClip = nearClip;
  m.farClip = farClip;
  m.aspect = aspect;
  m.position = t.Position();
  // Scale is fixed at one so that scaling the camera's object does not distort the view.
  m.view = glm::inverse(TRS(m.position, t.Rotation(), Vec3::One));
  // Left-handed with depth from -1 to 1; the ray's near and far points and the frustum planes rely
  // on that range.
  m.projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
  return m;
}

const Camera::Matrices& Camera::CurrentWithInverses() const {
  // Current must run first, as it may mark the inverses outdated. It returns a reference to
  // _matrices, so the values filled in below are visible through m.
  const Matrices& m = Current();
  if (!m.hasInverses) {
    _matrices.inverseView = glm::inverse(m.view);
    _matrices.inverseViewProjection = glm::inverse(m.projection * m.view);
    _matrices.hasInverses = true;
  }
  return m;
}

// Returns a copy, so a frame kept by a backend does not change when the camera moves.
CameraState Camera::State() const {
  const Matrices& m = Current();
  CameraState s;
  s.position = m.position;
  s.view = m.view;
  s.fieldOfView = fieldOfView;
  s.nearClip = nearClip;
  s.farClip = farClip;
  s.clearColor = clearColor;
  s.projection = m.projection;
  return s;
}

Camera::Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const Vector2 size = PixelSize();
  const Matrix4& inv = CurrentWithInverses().inverseViewProjection;
  // Maps pixels to -1..1: on a screen 800 wide, x = 600 gives 0.5.
  Vector2 ndc{2.0f * screen.x / size.x - 1.0f, 2.0f * screen.y / size.y - 1.0f};
  Vector4 nearP = inv * Vector4(ndc, -1, 1);
  Vector4 farP = inv * Vector4(ndc, 1, 1);
  // Dividing by w undoes the perspective. The ray therefore starts on the near plane, not at the
  // camera's position.
  Vector3 a = Vector3(nearP) / nearP.w, b = Vector3(farP) / farP.w;
  return {a, glm::normalize(b - a)};
}

// X and y run from 0 to 1 across the view, while z is the distance along the view direction and is
// negative behind the camera.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Matrices& m = Current();
  Vector4 view = m.view * Vector4(world, 1);
  Vector4 clip = m.projection * view;
  // A point in the camera's own plane has no projection; the middle of the view stands in for it
  // and avoids dividing by zero.
  if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, view.z};
  return {(clip.x / clip.w + 1) * 0.5f, (clip.y / clip.w + 1) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector2 size = PixelSize();
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * size.x, v.y * size.y, v.z};
}

// Reverses WorldToScreenPoint: screen.z is a distance along the view direction, not a depth buffer
// value.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Vector2 size = PixelSize();
  const Matrix4& inverseView = CurrentWithInverses().inverseView;
  // Depth z along the view direction: solve on the ray through the pixel.
  Vector2 ndc{2.0f * screen.x / size.x - 1.0f, 2.0f * screen.y / size.y - 1.0f};
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // At depth z the view reaches z * tanHalf above its centre. With a 60 degree field of view and z
  // = 10 that is about 5.77 units at the top edge.
  Vector3 viewPoint{ndc.x * tanHalf * Aspect() * screen.z, ndc.y * tanHalf * screen.z, screen.z};
  return Vector3(inverseView * Vector4(viewPoint, 1));
}

void Camera::OnEnable() { Engine::Current().Rendering().RegisterCamera(this); }
void Camera::OnDisable() { Engine::Current().Rendering().UnregisterCamera(this); }
void MeshRenderer::OnEnable() { Engine::Current().Rendering().Register(this); }
void MeshRenderer::OnDisable() { Engine::Current().Rendering().Unregister(this); }

void PropertyBlock::SetTexture(std::string_view name, std::string_view path) {
  // Overwriting the existing string reuses its storage and avoids building a key.
  if (auto it = textures.find(name); it != textures.end()) it->second.assign(path);
  else textures.emplace(std::string(name), std::string(path));
}

void PropertyBlock::PointToWorld(PropertyBlock& block, const Matrix4& space) {
  // The 1 makes the translation apply, as for any point. Each call transforms the stored value
  // again, so it must run once per block; RenderFrame runs it on the item's copy and leaves the
  // renderer's own block in object space.
  if (auto it = block.vectors.find("_Point"); it != block.vectors.end())
    it->second = Vector4(Vector3(space * Vector4(Vector3(it->second), 1)), 0);
}

// --- RenderWorld ------------------------------------------------------------

void RenderWorld::Register(MeshRenderer* r) { _renderers.Add(r, r->_renderSlot); }
void RenderWorld::Unregister(MeshRenderer* r) { _renderers.Remove(r->_renderSlot); }
void RenderWorld::RegisterCamera(Camera* c) { _cameras.push_back(c); }
void RenderWorld::UnregisterCamera(Camera* c) { std::erase(_cameras, c); }
void RenderWorld::AddContributor(FrameContributor* c) { _contributors.push_back(c); }
void RenderWorld::RemoveContributor(FrameContributor* c) { std::erase(_contributors, c); }

const RenderWorld::MeshBounds& RenderWorld::BoundsOf(const Mesh& mesh) {
  MeshBounds& b = _meshBounds[&mesh];
  // The map is keyed by address, which a new mesh can inherit from a destroyed one; the serial
  // tells them apart. An edit that keeps the vertex count has to change the revision, or the old
  // sphere stays in use.
  if (b.serial == mesh.serial && b.revision == mesh.revision && b.vertices == mesh.vertices.size()) return b;
  b.serial = mesh.serial;
  b.revision = mesh.revision;
  b.vertices = mesh.vertices.size();
  Vector3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
  for (const Vector3& v : mesh.vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
  // The sphere sits at the middle of the bounding box and reaches to the farthest vertex: for the
  // unit cube a radius of about 0.866. A mesh without vertices gets a zero sphere at the origin.
  b.centre = mesh.vertices.empty() ? Vector3(0) : (lo + hi) * 0.5f;
  b.radius = 0;
  for (const Vector3& v : mesh.vertices) b.radius = std::max(b.radius, glm::distance(v, b.centre));
  return b;
}

namespace {
// The six planes of a view volume, normals inward (from the rows of
// projection * view).
struct Frustum {
  std::array<Vector4, 6> planes;
  explicit Frustum(const Matrix4& m) {
    // glm stores columns, so transposing makes the rows available by index. The planes come out as
    // left, right, bottom, top, near, far.
    const Matrix4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vector4& p : planes) {
      float n = glm::length(Vector3(p));
      // With unit normals the plane equation yields true distances, which Outside can compare with
      // a radius.
      if (n > 0) p /= n;
    }
  }
  [[nodiscard]] bool Outside(const Vector3& centre, float radius) const {
    // One plane with the whole sphere behind it is enough. A sphere near a corner can pass
    // although it is out of view, which costs a draw but never hides a visible object.
    for (const Vector4& p : planes)
      if (glm::dot(Vector3(p), centre) + p.w < -radius) return true;
    return false;
  }
};
}  // namespace

namespace {
// Room the frame's lists take from the first frame on, so that a round's
// busiest moments (a blast's particles, a burst of damage numbers) do not
// grow them mid-level.
constexpr size_t kParticlesRoom = 4096;
constexpr size_t kUiRoom = 4096;
}  // namespace

namespace {
// Hands a frame's entries to the spares, the frame's first at the back. An
// entry pushed straight into the frame's list took no spare, so the spares
// would grow by it every frame: they never outnumber the busiest frame's
// entries, the oldest going first.
template <class T>
void ReturnToSpares(std::vector<T>& frameList, std::vector<T>& spares, size_t& busiest) {
  busiest = std::max(busiest, frameList.size());
  // If the busiest frame had 10 entries and this one 6, at most 4 old spares stay, so the total is
  // 10 again after the return.
  const size_t keep = busiest - frameList.size();
  if (spares.size() > keep)
    spares.erase(spares.begin(), spares.begin() + static_cast<std::ptrdiff_t>(spares.size() - keep));
  // Going backwards leaves the frame's first entry at the back, where the next frame takes its
  // first spare. Entries thus tend to return to the same place with storage that already fits.
  for (size_t i = frameList.size(); i-- > 0;) spares.push_back(std::move(frameList[i]));
}
}  // namespace

void RenderWorld::RenderFrame(IRenderBackend& backend, int width, int height) {
  if (_frame.particles.capacity() < kParticlesRoom) _frame.particles.reserve(kParticlesRoom);
  if (_frame.ui.capacity() < kUiRoom) _frame.ui.reserve(kUiRoom);
  if (_spareUi.capacity() < kUiRoom) _spareUi.reserve(kUiRoom);
  screenWidth = width;
  screenHeight = height;
  _frame.width = width;
  _frame.height = height;
  _frame.settings = settings;
  if (Camera* cam = Camera::Main()) {
    _frame.camera = cam->State();
    _frame.hasCamera = true;
  }
  _culled = 0;
  const Frustum frustum(_frame.camera.projection * _frame.camera.view);
  for (MeshRenderer* r : _renderers.Items()) {
    if (!r->mesh || !r->material) continue;
    // Objects on the UI layer are previews placed in canvas units under UI
    // elements; the world camera must not draw them.
    if (r->GetGameObject().Layer() == kUiLayer) continue;
    const Matrix4& model = r->GetTransform().LocalToWorldMatrix();
    // Shadow casters are kept while shadows are on, because an object out of view can still throw
    // a shadow into it.
    if (_frame.hasCamera && !r->mesh->vertices.empty() && !(settings.shadows && r->castShadows)) {
      const MeshBounds& b = BoundsOf(*r->mesh);
      // The largest axis scale keeps the sphere big enough under uneven scaling: a radius of 0.866
      // scaled by (1, 3, 1) becomes about 2.6.
      const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                    glm::length(Vector3(model[2]))});
      if (frustum.Outside(Vector3(model * Vector4(b.centre, 1)), b.radius * scale)) {
        ++_culled;
        continue;
      }
    }
    DrawItem& item = _frame.items.emplace_back();
    // The item holds plain pointers, so the mesh and material must live until the backend has
    // finished with the frame.
    item.mesh = r->mesh.get();
    item.material = r->material.get();
    item.model = model;
    if (!r->properties.Empty()) {
      item.props = r->properties;
      PropertyBlock::PointToWorld(item.props, item.model);
    }
    item.layer = r->GetGameObject().Layer();
    item.castShadows = r->castShadows;
  }
  // Contributors write straight into the frame and must not add or remove contributors meanwhile,
  // as that would invalidate this loop.
  for (FrameContributor* c : _contributors) c->Contribute(_frame);
  backend.Present(_frame);
  // After a swapping backend this is a frame it was done with: its batches and
  // commands are as good spares as this frame's would be.
  ReturnToSpares(_frame.batches, _spareBatches, _busiestBatches);
  ReturnToSpares(_frame.ui, _spareUi, _busiestUi);
  // Clearing comes last, after the batches and commands have been moved to the spares.
  _frame.Clear();
}

UiDrawCommand& AppendUiCommand(std::vector<UiDrawCommand>& out) {
  return Engine::Exists() ? Engine::Current().Rendering().AppendUiCommand(out) : out.emplace_back();
}

UiDrawCommand& RenderWorld::AppendUiCommand(std::vector<UiDrawCommand>& out) {
  // Spares serve the frame's own list alone; other lists get new entries. In either case the
  // reference lasts until the next append to that list.
  if (&out != &_frame.ui || _spareUi.empty()) return out.emplace_back();
  UiDrawCommand& cmd = out.emplace_back(std::move(_spareUi.back()));
  _spareUi.pop_back();
  // Back to the defaults field by field: the strings keep their storage.
  static const UiDrawCommand kDefault;
  // A field added to UiDrawCommand must be reset here too, or a reused command will carry its
  // value over from an earlier frame.
  cmd.kind = kDefault.kind;
  cmd.min = kDefault.min;
  cmd.max = kDefault.max;
  cmd.color = kDefault.color;
  cmd.texture.clear();
  cmd.fillMethod = kDefault.fillMethod;
  cmd.fillOrigin = kDefault.fillOrigin;
  cmd.fillAmount = kDefault.fillAmount;
  cmd.text.clear();
  cmd.fontSize = kDefault.fontSize;
  cmd.alignment = kDefault.alignment;
  cmd.wrap = kDefault.wrap;
  cmd.preview = kDefault.preview;
  return cmd;
}

// A reused batch still holds its earlier contents, so the caller must clear its matrices and set
// its fields. The reference lasts until the next batch is added.
InstancedBatch& RenderWorld::NextInstancedBatch() {
  if (_spareBatches.empty()) return _frame.batches.emplace_back();
  _frame.batches.push_back(std::move(_spareBatches.back()));
  _spareBatches.pop_back();
  return _frame.batches.back();
}

}  // namespace Platform
