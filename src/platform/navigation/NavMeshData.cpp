/*
 * Holds walkable triangles with their build settings and turns them into a binary blob and back.
 * Geometry gathered through the Add methods goes to Bake, which checks it and stores it without
 * building any mesh tiles. ToBytes writes the fields in a fixed order that FromBytes has to
 * follow. FromBytes compares sizes before it allocates and ends in Bake as well, so both ways in
 * meet the same checks.
 */
#include "platform/navigation/NavMeshData.h"

#include <cmath>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Platform {

namespace {

inline constexpr char kMagic[4] = {'V', 'N', 'A', 'V'};
// Must match exactly on reading, so a change to the field order needs a new number.
inline constexpr uint32_t kVersion = 1;
// A blob larger than this is refused rather than trusted (bytes).
inline constexpr size_t kMaxBlobBytes = size_t{512} << 20;
inline constexpr uint32_t kMaxNameBytes = 1024;

bool Finite(float f) { return std::isfinite(f); }

class Writer {
 public:
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const uint8_t*>(p);
    _out.insert(_out.end(), b, b + n);
  }
  // The shifts make the order little endian on any host: 0x01020304 is written as 04 03 02 01.
  void U32(uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Bytes(b, 4);
  }
  void F32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  std::vector<uint8_t> Take() { return std::move(_out); }

 private:
  std::vector<uint8_t> _out;
};

// _at never passes the end of the span, so Remaining cannot wrap. The bytes are not owned and have
// to outlive the reader.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> b) : _b(b) {}
  [[nodiscard]] size_t Remaining() const noexcept { return _b.size() - _at; }
  bool Bytes(void* out, size_t n) {
    // Tested against what remains, not as _at + n, which could overflow; a short read changes
    // neither the output nor the position.
    if (n > Remaining()) return false;
    std::memcpy(out, _b.data() + _at, n);
    _at += n;
    return true;
  }
  bool U32(uint32_t& v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
  }
  bool I32(int& v) {
    uint32_t u;
    if (!U32(u)) return false;
    v = static_cast<int>(u);
    return true;
  }
  bool F32(float& f) {
    uint32_t v;
    if (!U32(v)) return false;
    std::memcpy(&f, &v, 4);
    return true;
  }

 private:
  std::span<const uint8_t> _b;
  size_t _at = 0;
};

// Empty text when the geometry is usable, else the reason.
std::string CheckGeometry(const NavMeshGeometry& g) {
  if (g.indices.empty() || g.vertices.empty()) return "no triangles";
  if (g.indices.size() % 3 != 0) return "index count is not a multiple of 3";
  for (uint32_t i : g.indices)
    if (i >= g.vertices.size()) return fmt::format("index {} out of range ({} vertices)", i, g.vertices.size());
  for (const Vector3& v : g.vertices)
    if (!IsFinite(v)) return "non-finite vertex";
  return {};
}

}  // namespace

bool NavMeshBuildSettings::IsValid() const {
  // Infinity would pass tests such as agentHeight > 0 below, so it is ruled out first.
  for (float f : {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight})
    if (!Finite(f)) return false;
  return agentRadius >= 0 && agentHeight > 0 && agentMaxClimb >= 0 && agentMaxSlope >= 0 && agentMaxSlope < 90 &&
         cellSize >= 0.01f && cellHeight >= 0.01f && tileSize >= 8 && tileSize <= 240;
}

// Indices are shifted by the vertices already present: with 4 in place, index 2 becomes 6. The
// spans must not view this object's own vectors, since growing those can move their storage. The
// index range is not tested until Bake.
void NavMeshGeometry::AddTriangles(std::span<const Vector3> verts, std::span<const uint32_t> tris,
                                   const Matrix4& toWorld) {
  auto base = static_cast<uint32_t>(vertices.size());
  for (const Vector3& v : verts) vertices.emplace_back(toWorld * Vector4(v, 1.0f));
  for (uint32_t i : tris) indices.push_back(base + i);
}

void NavMeshGeometry::AddQuad(const Vector3& c, float sizeX, float sizeZ) {
  auto base = static_cast<uint32_t>(vertices.size());
  float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
  vertices.insert(vertices.end(), {c + Vector3{-hx, 0, -hz}, c + Vector3{hx, 0, -hz}, c + Vector3{hx, 0, hz},
                                   c + Vector3{-hx, 0, hz}});
  // Both triangles share the diagonal from corner 0 to corner 2. For sizes 4 and 2 the edges
  // (4,0,2) and (4,0,0) of the first have the cross product (0,8,0), so it faces up.
  for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(base + i);
}

void NavMeshGeometry::AddBox(const Vector3& center, const Vector3& size) {
  // Eight corners; faces clockwise seen from outside.
  auto base = static_cast<uint32_t>(vertices.size());
  Vector3 h = size * 0.5f;
  // The bits of i choose the sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 6 is thus at -x,
  // +y, +z, and the face table depends on this numbering.
  for (int i = 0; i < 8; ++i)
    vertices.push_back(center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  static constexpr uint32_t kFaces[36] = {
      2, 7, 3, 2, 6, 7,  // top (+y)
      0, 1, 5, 0, 5, 4,  // bottom (-y)
      1, 3, 7, 1, 7, 5,  // +x
      0, 4, 6, 0, 6, 2,  // -x
      4, 5, 7, 4, 7, 6,  // +z
      0, 2, 3, 0, 3, 1,  // -z
  };
  for (uint32_t i : kFaces) indices.push_back(base + i);
}

std::shared_ptr<NavMeshData> NavMeshData::Bake(std::string name, NavMeshGeometry geometry,
                                               const NavMeshBuildSettings& settings) {
  if (std::string why = CheckGeometry(geometry); !why.empty()) {
    Log::Error("navigation data {}: {}; nothing baked", name, why);
    return nullptr;
  }
  if (!settings.IsValid()) {
    Log::Error("navigation data {}: build settings out of range; nothing baked", name);
    return nullptr;
  }
  // The constructor is private, so make_shared could not reach it.
  std::shared_ptr<NavMeshData> d(new NavMeshData());
  d->_name = std::move(name);
  d->_geometry = std::move(geometry);
  d->_settings = settings;
  return d;
}

// The fixed header takes 48 bytes. A 5-byte name with 4 vertices and 6 indices adds 5 + 48 + 24,
// which makes 125 bytes in all.
std::vector<uint8_t> NavMeshData::ToBytes() const {
  Writer w;
  w.Bytes(kMagic, 4);
  w.U32(kVersion);
  const NavMeshBuildSettings& s = _settings;
  for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight}) w.F32(f);
  w.U32(static_cast<uint32_t>(s.tileSize));
  w.U32(static_cast<uint32_t>(_geometry.vertices.size()));
  w.U32(static_cast<uint32_t>(_geometry.indices.size()));
  w.U32(static_cast<uint32_t>(_name.size()));
  w.Bytes(_name.data(), _name.size());
  for (const Vector3& v : _geometry.vertices) {
    w.F32(v.x);
    w.F32(v.y);
    w.F32(v.z);
  }
  for (uint32_t i : _geometry.indices) w.U32(i);
  return w.Take();
}

std::shared_ptr<NavMeshData> NavMeshData::FromBytes(const std::string& name, std::span<const uint8_t> bytes) {
  auto fail = [&](const char* why) -> std::shared_ptr<NavMeshData> {
    Log::Error("navigation blob {}: {}; refused", name, why);
    return nullptr;
  };
  if (bytes.size() > kMaxBlobBytes) return fail("too large");
  Reader r(bytes);
  char magic[4];
  if (!r.Bytes(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return fail("not a navigation blob");
  uint32_t version = 0;
  if (!r.U32(version)) return fail("truncated header");
  if (version != kVersion) return fail("unknown version");
  NavMeshBuildSettings s;
  uint32_t vertexCount = 0, indexCount = 0, nameLength = 0;
  if (!r.F32(s.agentRadius) || !r.F32(s.agentHeight) || !r.F32(s.agentMaxClimb) || !r.F32(s.agentMaxSlope) ||
      !r.F32(s.cellSize) || !r.F32(s.cellHeight) || !r.I32(s.tileSize) || !r.U32(vertexCount) ||
      !r.U32(indexCount) || !r.U32(nameLength))
    return fail("truncated header");
  if (nameLength > kMaxNameBytes) return fail("name too long");
  // Checked in 64 bits so a huge count cannot wrap.
  uint64_t need = uint64_t{nameLength} + uint64_t{vertexCount} * 12 + uint64_t{indexCount} * 4;
  if (need > r.Remaining()) return fail("truncated body");
  if (need < r.Remaining()) return fail("trailing bytes");
  // From here the body is known to be exactly as long as the counts say, so the allocations are
  // bounded by the blob and the reads below cannot run short.
  std::string stored(nameLength, '\0');
  r.Bytes(stored.data(), nameLength);
  NavMeshGeometry g;
  g.vertices.resize(vertexCount);
  for (Vector3& v : g.vertices) r.F32(v.x), r.F32(v.y), r.F32(v.z);
  g.indices.resize(indexCount);
  for (uint32_t& i : g.indices) r.U32(i);
  // Bake repeats this check and the one on the settings; doing them here first words the log as a
  // refused blob under the caller's name.
  if (std::string why = CheckGeometry(g); !why.empty()) {
    Log::Error("navigation blob {}: {}; refused", name, why);
    return nullptr;
  }
  if (!s.IsValid()) return fail("build settings out of range");
  // A blob stored without a name takes the caller's.
  return Bake(stored.empty() ? name : stored, std::move(g), s);
}

std::shared_ptr<NavMeshData> NavMeshData::Load(Resources& resources, const std::string& path) {
  auto asset = resources.Load<BytesAsset>(path);
  if (!asset) return nullptr;  // Resources has logged the missing file
  return FromBytes(path, asset->bytes);
}

}  // namespace Platform
