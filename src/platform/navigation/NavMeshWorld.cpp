/*
 * Bakes triangles into a Detour tile cache with Recast, then answers nearest-point and path
 * queries on the mesh made from it. Build rasterizes the level tile by tile into stacked layers,
 * stores these in the cache and lets the cache produce the mesh tiles. Obstacle calls queue
 * requests in the cache, and ProcessObstacles applies them, so queries see a change once that has
 * run. Cache, mesh and query are created together and freed together, and the query and the
 * cache's updates both work on that one mesh.
 */
#include "platform/navigation/NavMeshWorld.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform {

// Refs pass between Detour and the public aliases without conversion, so a Detour built with
// 64-bit refs must fail here instead of being truncated.
static_assert(sizeof(dtPolyRef) == sizeof(NavPolyRef), "32-bit polygon refs expected");
static_assert(sizeof(dtObstacleRef) == sizeof(NavObstacleRef));

namespace {

// Layers of walkable floor stacked in one tile we plan room for (bridges over roads).
inline constexpr int kExpectedLayersPerTile = 4;
inline constexpr int kMaxObstacles = 1024;
// Bounds the nodes one search may open; a search that runs out ends with a partial path.
inline constexpr int kMaxQueryNodes = 4096;
inline constexpr int kMaxPathPolys = 1024;
inline constexpr int kMaxCorners = 256;
// Enough update rounds to rebuild every tile a full request queue can touch.
inline constexpr int kMaxCacheUpdates = 256;
inline constexpr unsigned short kWalkableFlag = 1;

// Tiles are stored uncompressed: memory is cheap next to a compression library.
struct PassThroughCompressor final : dtTileCacheCompressor {
  // A plain copy never grows, so the worst case is the input size itself.
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Runs whenever the cache builds a mesh tile. Null-area polygons get no flag, and the query filter
// includes only kWalkableFlag, so searches pass over them.
struct WalkableFlags final : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i)
      polyFlags[i] = polyAreas[i] == DT_TILECACHE_NULL_AREA ? 0 : kWalkableFlag;
  }
};

// Releases Recast objects through their own free functions, so every early continue in Build's
// tile loop cleans up after itself.
template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using LayerSetPtr = std::unique_ptr<rcHeightfieldLayerSet, Freer<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>;

// Base-2 logarithm rounded down, counted in shifts: 128 gives 7, 200 also gives 7, and both 0 and
// 1 give 0.
int Ilog2(unsigned v) {
  int r = 0;
  while (v > 1) v >>= 1, ++r;
  return r;
}

}  // namespace

// The cache holds raw pointers to these from its init on, so they must outlive it. The destructor
// calls Clear in its body, before any member is destroyed.
struct NavMeshWorld::Parts {
  PassThroughCompressor compressor;
  dtTileCacheAlloc alloc;
  WalkableFlags process;
};

NavMeshWorld::NavMeshWorld() : _parts(std::make_unique<Parts>()), _filter(std::make_unique<dtQueryFilter>()) {
  _filter->setIncludeFlags(kWalkableFlag);
}

NavMeshWorld::~NavMeshWorld() { Clear(); }

// Detour's free functions accept null, so this also serves an empty or half set up world. The
// settings keep their last value.
void NavMeshWorld::Clear() {
  dtFreeNavMeshQuery(_query);
  dtFreeTileCache(_cache);
  dtFreeNavMesh(_mesh);
  _query = nullptr;
  _cache = nullptr;
  _mesh = nullptr;
  _obstaclesPending = false;
}

bool NavMeshWorld::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s, const std::string& name) {
  Clear();
  _settings = s;
  if (geometry.indices.empty()) return false;
  // Bounds come from indexed vertices only, so unreferenced ones do not enlarge the tile grid.
  Vector3 bmin = geometry.vertices[geometry.indices[0]], bmax = bmin;
  for (uint32_t i : geometry.indices) {
    bmin = glm::min(bmin, geometry.vertices[i]);
    bmax = glm::max(bmax, geometry.vertices[i]);
  }
  bmin.y -= s.cellHeight;
  bmax.y += s.agentHeight;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up while climb rounds down, so the cell grid never grants an agent
  // more than its settings allow. With cells 0.2 high, a height of 1.9 becomes 10 cells and a
  // climb of 0.5 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  // The border has to cover the erosion radius, or the cut at a tile's edge would be eroded like a
  // wall and leave gaps between tiles.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;

  const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
  const int tilesX = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / tileWorld)));
  const int tilesZ = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / tileWorld)));
  // A 32-bit ref is shared by salt, tile and polygon bits. Tile and polygon bits add up to 22
  // here, which leaves the 10 salt bits Detour requires. For 5 by 5 tiles, 100 planned layers
  // round up to 128 slots: 7 tile bits and 15 polygon bits.
  const unsigned tileSlots = dtNextPow2(static_cast<unsigned>(tilesX * tilesZ * kExpectedLayersPerTile));
  const int tileBits = std::min(Ilog2(tileSlots), 14);
  // Trips only when the cap of 14 bits is too small: 4096 grid tiles with 4 layers each just fill
  // the 16384 slots.
  if (tilesX * tilesZ * kExpectedLayersPerTile > (1 << tileBits)) {
    Log::Error("navigation {}: the level is too large for the tile size; nothing built", name);
    return false;
  }
  const int polyBits = 22 - tileBits;

  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, &bmin.x);
  tcp.cs = cfg.cs;
  tcp.ch = cfg.ch;
  tcp.width = cfg.tileSize;
  tcp.height = cfg.tileSize;
  // The cache takes agent sizes in world units, unlike the cell counts in cfg.
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentMaxClimb;
  tcp.maxSimplificationError = cfg.maxSimplificationError;
  tcp.maxTiles = 1 << tileBits;
  tcp.maxObstacles = kMaxObstacles;

  dtNavMeshParams nmp{};
  dtVcopy(nmp.orig, &bmin.x);
  nmp.tileWidth = tileWorld;
  nmp.tileHeight = tileWorld;
  nmp.maxTiles = 1 << tileBits;
  nmp.maxPolys = 1 << polyBits;

  _cache = dtAllocTileCache();
  _mesh = dtAllocNavMesh();
  _query = dtAllocNavMeshQuery();
  // The chain stops at the first failure, and Clear then frees whichever of the three objects were
  // allocated.
  if (!_cache || !_mesh || !_query ||
      dtStatusFailed(_cache->init(&tcp, &_parts->alloc, &_parts->compressor, &_parts->process)) ||
      dtStatusFailed(_mesh->init(&nmp)) || dtStatusFailed(_query->init(_mesh, kMaxQueryNodes))) {
    Log::Error("navigation {}: could not set up the mesh; nothing built", name);
    Clear();
    return false;
  }

  // Flat arrays for Recast, and triangles binned by the tiles (with border) they overlap.
  std::vector<float> verts(geometry.vertices.size() * 3);
  // Copies three packed floats, which relies on Vector3 holding x, y and z next to each other.
  for (size_t i = 0; i < geometry.vertices.size(); ++i) std::memcpy(&verts[i * 3], &geometry.vertices[i].x, 12);
  const int triCount = static_cast<int>(geometry.TriangleCount());
  std::vector<std::vector<int>> bins(static_cast<size_t>(tilesX * tilesZ));
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  for (int t = 0; t < triCount; ++t) {
    float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const Vector3& v = geometry.vertices[geometry.indices[static_cast<size_t>(t * 3 + k)]];
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
    }
    // Widening by the border files a triangle near an edge under both tiles, so each tile also
    // sees the ground just outside it. With bmin.x at 0, tiles of 10 m and a border of 1 m, a
    // triangle from x 9.5 to 9.8 lands in tiles 0 and 1. The clamp keeps geometry on the outer
    // bounds inside the grid.
    int x0 = std::clamp(static_cast<int>(std::floor((minX - border - bmin.x) / tileWorld)), 0, tilesX - 1);
    int x1 = std::clamp(static_cast<int>(std::floor((maxX + border - bmin.x) / tileWorld)), 0, tilesX - 1);
    int z0 = std::clamp(static_cast<int>(std::floor((minZ - border - bmin.z) / tileWorld)), 0, tilesZ - 1);
    int z1 = std::clamp(static_cast<int>(std::floor((maxZ + border - bmin.z) / tileWorld)), 0, tilesZ - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) bins[static_cast<size_t>(z * tilesX + x)].push_back(t);
  }

  // False turns off Recast's own logging and timers.
  rcContext ctx(false);
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  int layersAdded = 0;
  bool layerOverflow = false;
  for (int tz = 0; tz < tilesZ; ++tz) {
    for (int tx = 0; tx < tilesX; ++tx) {
      const std::vector<int>& bin = bins[static_cast<size_t>(tz * tilesX + tx)];
      if (bin.empty()) continue;
      rcConfig tc = cfg;
      // The tile's box grows by the border on each side, matching cfg.width, which already counts
      // both borders. Tile 0 therefore starts one border before bmin.
      tc.bmin[0] = bmin.x + static_cast<float>(tx) * tileWorld - border;
      tc.bmin[1] = bmin.y;
      tc.bmin[2] = bmin.z + static_cast<float>(tz) * tileWorld - border;
      tc.bmax[0] = bmin.x + static_cast<float>(tx + 1) * tileWorld + border;
      tc.bmax[1] = bmax.y;
      tc.bmax[2] = bmin.z + static_cast<float>(tz + 1) * tileWorld + border;

      tris.clear();
      for (int t : bin)
        for (int k = 0; k < 3; ++k) tris.push_back(static_cast<int>(geometry.indices[static_cast<size_t>(t * 3 + k)]));
      const int nt = static_cast<int>(bin.size());
      // The marking step below writes only the triangles that are gentle enough, so the others
      // must start out as 0, the unwalkable area.
      areas.assign(static_cast<size_t>(nt), 0);

      HeightfieldPtr solid(rcAllocHeightfield());
      CompactPtr chf(rcAllocCompactHeightfield());
      LayerSetPtr lset(rcAllocHeightfieldLayerSet());
      const int nv = static_cast<int>(geometry.vertices.size());
      // A failure in this or a later stage drops this tile alone; the remaining tiles are still
      // built.
      if (!solid || !chf || !lset ||
          !rcCreateHeightfield(&ctx, *solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch))
        continue;
      rcMarkWalkableTriangles(&ctx, tc.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
      if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid, tc.walkableClimb))
        continue;
      // Order matters: spans within climbing reach above a walkable one become walkable first,
      // then ledges and spans with too little headroom lose that mark. The compact heightfield is
      // built from what is left.
      rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *solid);
      rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *solid);
      rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *solid);
      if (!rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *solid, *chf)) continue;
      // Shrinks the floor by the agent's radius, so that later searches can treat the agent as a
      // point.
      if (!rcErodeWalkableArea(&ctx, tc.walkableRadius, *chf)) continue;
      if (!rcBuildHeightfieldLayers(&ctx, *chf, tc.borderSize, tc.walkableHeight, *lset)) continue;

      for (int i = 0; i < lset->nlayers; ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        // One header describes one stacked floor of the tile. The cache calls its second
        // horizontal axis y, so ty takes the z index, while heights go in hmin and hmax.
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The header stores these sizes in single bytes, so a layer, which is tileSize cells wide
        // without its border, has to stay within 255.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&_parts->compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &data, &size)))
          continue;
        // On success the cache owns the data and frees it, as the flag asks. On failure it still
        // belongs to this loop and is freed here.
        if (dtStatusFailed(_cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
          dtFree(data);
          layerOverflow = true;
          continue;
        }
        ++layersAdded;
      }
    }
  }
  if (layerOverflow) Log::Warning("navigation {}: too many stacked floors; some were left out", name);
  // Runs once the layers are stored; after this, obstacle changes rebuild just the tiles they
  // touch.
  for (int tz = 0; tz < tilesZ; ++tz)
    for (int tx = 0; tx < tilesX; ++tx) _cache->buildNavMeshTilesAt(tx, tz, _mesh);
  // Geometry that is too steep throughout yields no layers and ends here with an empty world.
  if (layersAdded == 0) {
    Log::Error("navigation {}: no walkable surface in the geometry", name);
    Clear();
    return false;
  }
  return true;
}

// Detour can succeed and still find no polygon in the box, so the ref is checked as well as the
// status. On a miss ref is 0 and nearest is left as it was.
bool NavMeshWorld::FindNearest(const Vector3& p, const Vector3& halfExtents, NavPolyRef& ref,
                               Vector3& nearest) const {
  ref = 0;
  if (!_query) return false;
  dtPolyRef r = 0;
  float pt[3];
  if (dtStatusFailed(_query->findNearestPoly(&p.x, &halfExtents.x, _filter.get(), &r, pt)) || r == 0) return false;
  ref = r;
  nearest = {pt[0], pt[1], pt[2]};
  return true;
}

// Snaps both ends to the mesh, finds the corridor of polygons between them, then pulls it tight
// into corners. The result is cleared first and filled last, so each early return hands back an
// invalid, empty path.
NavMeshPathStatus NavMeshWorld::FindPath(const Vector3& from, const Vector3& to, const Vector3& halfExtents,
                                         NavMeshPath& out) const {
  out.Clear();
  NavPolyRef startRef = 0, endRef = 0;
  Vector3 start, end;
  if (!FindNearest(from, halfExtents, startRef, start) || !FindNearest(to, halfExtents, endRef, end))
    return out.status;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int n = 0;
  dtStatus st = _query->findPath(startRef, endRef, &start.x, &end.x, _filter.get(), polys.data(), &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return out.status;
  // A corridor that ends on another polygon did not arrive, for example because it was cut at
  // kMaxPathPolys.
  const bool partial = polys[static_cast<size_t>(n - 1)] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
  if (partial) {
    // Ends a partial path at the point of its last polygon closest to the goal; if that lookup
    // fails, the snapped goal stays.
    Vector3 closest = end;
    if (dtStatusSucceed(_query->closestPointOnPoly(polys[static_cast<size_t>(n - 1)], &end.x, &closest.x, nullptr)))
      end = closest;
  }
  std::vector<float> straight(kMaxCorners * 3);
  int corners = 0;
  if (dtStatusFailed(_query->findStraightPath(&start.x, &end.x, polys.data(), n, straight.data(), nullptr, nullptr,
                                              &corners, kMaxCorners)) ||
      corners == 0)
    return out.status;
  out.corners.reserve(static_cast<size_t>(corners));
  for (int i = 0; i < corners; ++i)
    out.corners.emplace_back(straight[size_t(i) * 3], straight[size_t(i) * 3 + 1], straight[size_t(i) * 3 + 2]);
  out.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return out.status;
}

// Returns 0 without a mesh or when the cache refuses the obstacle, for instance with all
// kMaxObstacles slots in use. Only a full request queue is worth a second try, since draining it
// makes room.
NavObstacleRef NavMeshWorld::AddBox(const Vector3& center, const Vector3& halfExtents, float yawRadians) {
  if (!_cache) return 0;
  dtObstacleRef ref = 0;
  dtStatus st = _cache->addBoxObstacle(&center.x, &halfExtents.x, yawRadians, &ref);
  if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {  // request queue full: drain it, then retry
    ProcessObstacles();
    st = _cache->addBoxObstacle(&center.x, &halfExtents.x, yawRadians, &ref);
  }
  if (dtStatusFailed(st)) return 0;
  // Set with each queued request, so a full queue always counts as pending and the drain above
  // does not return early.
  _obstaclesPending = true;
  return ref;
}

// The point is the centre of the lower face, not the middle as in AddBox; the height extends
// upward from it.
NavObstacleRef NavMeshWorld::AddCylinder(const Vector3& bottom, float radius, float height) {
  if (!_cache) return 0;
  dtObstacleRef ref = 0;
  dtStatus st = _cache->addObstacle(&bottom.x, radius, height, &ref);
  if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
    ProcessObstacles();
    st = _cache->addObstacle(&bottom.x, radius, height, &ref);
  }
  if (dtStatusFailed(st)) return 0;
  _obstaclesPending = true;
  return ref;
}

void NavMeshWorld::RemoveObstacle(NavObstacleRef ref) {
  // Zero means nothing was carved, so callers may pass it; no rebuild is then marked as pending.
  if (!_cache || ref == 0) return;
  dtStatus st = _cache->removeObstacle(ref);
  if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
    ProcessObstacles();
    st = _cache->removeObstacle(ref);
  }
  if (dtStatusSucceed(st)) _obstaclesPending = true;
}

void NavMeshWorld::ProcessObstacles() {
  if (!_cache || !_obstaclesPending) return;
  bool upToDate = false;
  // One update rebuilds at most one tile, hence the loop. If the rounds run out first, the flag
  // stays set and the next call carries on.
  for (int i = 0; i < kMaxCacheUpdates && !upToDate; ++i) _cache->update(0, _mesh, &upToDate);
  _obstaclesPending = !upToDate;
}

}  // namespace Platform
