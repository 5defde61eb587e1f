/*
 * Keeps one baked mesh and one Detour crowd in line with the placed data, the obstacles and the
 * agents. Adding or removing data only marks the system dirty; the bake waits for Flush, which
 * queries, agent registration and each step call, so several changes in a row cost one rebuild. A
 * step lets obstacles follow their objects, flushes, and then advances the crowd between the
 * agents' PreStep and PostStep.
 */
#include "platform/navigation/NavigationSystem.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace Platform {

namespace {

inline constexpr int kMaxAgents = 512;
inline constexpr float kMaxAgentRadius = 2.0f;  // m; matches the agent's clamp
// Longer frames are cut into steps of at most this, so fast agents do not tunnel (s).
inline constexpr float kMaxCrowdStep = 1.0f / 30.0f;
inline constexpr int kMaxCrowdSteps = 10;
// Half box around path ends in which the mesh must be found (m).
inline constexpr Vector3 kPathHalfExtents{1.0f, 2.0f, 1.0f};

// Powers of two, because WarnOnce keeps the kinds already reported as bits of _warned.
enum WarnKind : uint32_t { kWarnNullData = 1, kWarnBadSample = 2, kWarnBadPath = 4, kWarnSettings = 8 };

// Needs an initialized crowd, since init fills slot 0 with the defaults copied here. The four
// levels then differ only in divisions, rings and depth.
void SetAvoidanceLevels(dtCrowd& crowd) {
  // Low, medium, good and high quality: more sampling rings and depth cost more.
  dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
  p.velBias = 0.5f;
  const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    p.adaptiveDivs = levels[i][0];
    p.adaptiveRings = levels[i][1];
    p.adaptiveDepth = levels[i][2];
    crowd.setObstacleAvoidanceParams(i, &p);
  }
}

}  // namespace

NavigationSystem::NavigationSystem(Engine& engine) : _engine(engine) {}

NavigationSystem::~NavigationSystem() {
  // Members can outlive the system, so their links to it and to the crowd are cut before the crowd
  // is freed.
  for (NavMeshAgent* a : _agents.Items()) if (a) a->_system = nullptr, a->_crowdIndex = -1;
  for (NavMeshObstacle* o : _obstacles.Items()) if (o) o->_system = nullptr, o->_ref = 0;
  dtFreeCrowd(_crowd);
}

NavigationSystem& NavigationSystem::Of(Engine& engine) {
  if (auto* s = engine.GetSubsystem<NavigationSystem>()) return *s;
  return *engine.AddSubsystem(std::make_unique<NavigationSystem>(engine));
}

void NavigationSystem::WarnOnce(uint32_t kind, const char* message) {
  if (_warned & kind) return;
  _warned |= kind;
  Log::Warning("navigation: {}", message);
}

// --- data ----------------------------------------------------------------

NavMeshDataInstance NavigationSystem::AddData(std::shared_ptr<const NavMeshData> data, const Vector3& position,
                                              const Quaternion& rotation) {
  if (!data || !IsFinite(position) || !IsFinite(rotation)) {
    WarnOnce(kWarnNullData, "missing navigation data or a non-finite pose; nothing added");
    return 0;
  }
  NavMeshDataInstance id = _nextId++;
  _instances.push_back({id, std::move(data), position, glm::normalize(rotation)});
  _dirty = true;
  return id;
}

// An unknown id changes nothing and causes no rebuild.
void NavigationSystem::RemoveData(NavMeshDataInstance id) {
  auto it = std::find_if(_instances.begin(), _instances.end(), [id](const Instance& i) { return i.id == id; });
  if (it == _instances.end()) return;
  _instances.erase(it);
  _dirty = true;
}

bool NavigationSystem::HasMesh() {
  Flush();
  return !_world.Empty();
}

// Order matters here. Agents detach while the old crowd still exists, and obstacle refs are simply
// zeroed because the cache they belong to is about to go. Afterwards obstacles carve before agents
// attach, so agents are placed on a mesh that already has its holes.
void NavigationSystem::Rebuild() {
  // Cleared for a failing bake too, which is therefore not repeated until the data changes again.
  _dirty = false;
  for (NavMeshAgent* a : _agents.Items()) if (a) a->Detach();
  for (NavMeshObstacle* o : _obstacles.Items()) if (o) o->_ref = 0;
  // The crowd points into the old mesh, so it has to go before Build frees that mesh.
  dtFreeCrowd(_crowd);
  _crowd = nullptr;
  ++_meshVersion;

  NavMeshGeometry all;
  std::string name;
  NavMeshBuildSettings settings;
  for (const Instance& inst : _instances) {
    const NavMeshData& d = *inst.data;
    if (name.empty()) settings = d.Settings();
    else if (!(d.Settings() == settings))
      WarnOnce(kWarnSettings, "placed navigation data differ in build settings; the first data's are used");
    // Data named A and B are logged as A+B.
    name += (name.empty() ? "" : "+") + d.Name();
    all.AddTriangles(d.Geometry().vertices, d.Geometry().indices, TRS(inst.position, inst.rotation, Vec3::One));
  }
  if (_instances.empty() || !_world.Build(all, settings, name)) {
    // Needed when no data is placed, as Build is then never called and the old mesh would remain.
    _world.Clear();
    return;
  }
  _crowd = dtAllocCrowd();
  if (!_crowd || !_crowd->init(kMaxAgents, kMaxAgentRadius, _world.Mesh())) {
    Log::Error("navigation {}: could not set up the crowd; agents stay off the mesh", name);
    // Position and path queries still work without a crowd, because they use the mesh directly.
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
  } else {
    SetAvoidanceLevels(*_crowd);
  }
  for (NavMeshObstacle* o : _obstacles.Items()) if (o) o->Carve();
  _world.ProcessObstacles();
  for (NavMeshAgent* a : _agents.Items()) if (a) a->Attach(true);
}

// Does little when nothing is dirty or pending, so callers run it before each use of the mesh.
void NavigationSystem::Flush() {
  if (_dirty) Rebuild();
  _world.ProcessObstacles();
}

// --- queries -------------------------------------------------------------

bool NavigationSystem::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
  hit = NavMeshHit{source, 0, false};
  if (!IsFinite(source) || !std::isfinite(maxDistance) || maxDistance <= 0) {
    WarnOnce(kWarnBadSample, "position sample with a non-finite point or a non-positive distance; no hit");
    return false;
  }
  Flush();
  NavPolyRef ref = 0;
  Vector3 nearest;
  if (!_world.FindNearest(source, Vector3{maxDistance}, ref, nearest)) return false;
  float d = glm::distance(source, nearest);
  // The search covers a box, whose corners lie beyond maxDistance. With a limit of 1, a point
  // offset by 0.9 in both x and z is inside the box but about 1.27 away, and counts as a miss.
  if (d > maxDistance) return false;
  hit = NavMeshHit{nearest, d, true};
  return true;
}

bool NavigationSystem::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
  path.Clear();
  if (!IsFinite(from) || !IsFinite(to)) {
    WarnOnce(kWarnBadPath, "path query with a non-finite point; no path");
    return false;
  }
  Flush();
  // A partial path also returns true; callers tell it apart by its status.
  return _world.FindPath(from, to, kPathHalfExtents, path) != NavMeshPathStatus::Invalid;
}

// --- members -------------------------------------------------------------

void NavigationSystem::Register(NavMeshAgent& agent) {
  _agents.Add(&agent, agent._navSlot);
  agent._system = this;
  // A rebuild attaches every registered agent, this one included.
  if (_dirty) {
    Flush();
  } else {
    // Applies queued carving first, so the agent is not placed on floor that is about to be cut
    // away.
    _world.ProcessObstacles();
    agent.Attach(false);
  }
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
  agent.Detach();
  _agents.Remove(agent._navSlot);
}

void NavigationSystem::Register(NavMeshObstacle& obstacle) {
  _obstacles.Add(&obstacle, obstacle._navSlot);
  obstacle._system = this;
  // With a rebuild due, carving now would be wasted on the old mesh; Rebuild carves every
  // registered obstacle.
  if (!_dirty) obstacle.Carve();
}

void NavigationSystem::Unregister(NavMeshObstacle& obstacle) {
  obstacle.Uncarve();
  _obstacles.Remove(obstacle._navSlot);
}

// --- stepping ------------------------------------------------------------

void NavigationSystem::OnUpdate() { Step(_engine.GetTime().deltaTime); }

void NavigationSystem::Step(float dt) {
  // Moved obstacles queue their changes first, so the flush puts them into the mesh this step
  // uses.
  for (NavMeshObstacle* o : _obstacles.Items()) if (o) o->FollowMoves();
  Flush();
  ++_steps;
  // Checked after the flush, so the mesh stays current even in a frame with no time passing.
  if (!_crowd || !std::isfinite(dt) || dt <= 0) return;
  for (NavMeshAgent* a : _agents.Items()) if (a) a->PreStep();
  // A frame of 0.05 s gives 1.5, rounded up to 2 steps of 0.025 s. Past the limit of 10 the steps
  // grow instead: 1 s runs as 10 steps of 0.1 s.
  int steps = std::clamp(static_cast<int>(std::ceil(dt / kMaxCrowdStep)), 1, kMaxCrowdSteps);
  float h = dt / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) _crowd->update(h, nullptr);
  ++_steps;
  for (NavMeshAgent* a : _agents.Items()) if (a) a->PostStep(dt);
}

}  // namespace Platform
