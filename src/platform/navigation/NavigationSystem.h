#pragma once
// The engine's navigation service: the data placed in the level, the built
// mesh, path and position queries, the obstacles that carve the mesh and the
// crowd of agents, stepped once per frame in scaled game time (after the
// Update hooks), so a time scale of 0 freezes every agent.
//
// Obstacles carve: switching one on rebuilds the tiles under it before the
// next query or step, so paths (and agents' corridors) go round it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SlotList.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshWorld.h"

class dtCrowd;

namespace Platform {

class NavMeshAgent;
class NavMeshObstacle;

// Zero is never a valid id.
using NavMeshDataInstance = uint32_t;

class NavigationSystem final : public EngineSubsystem {
 public:
  explicit NavigationSystem(Engine& engine);
  ~NavigationSystem() override;

  // The engine's system, added on first use.
  static NavigationSystem& Of(Engine& engine);

  // Places data in the level at a pose (rotation about any axis; no scale).
  // The mesh is rebuilt from all placed data before the next query or step.
  // Zero (and a log line) for null data.
  NavMeshDataInstance AddData(std::shared_ptr<const NavMeshData> data, const Vector3& position = Vec3::Zero,
                              const Quaternion& rotation = QuatIdentity);
  // Unknown or zero ids are ignored.
  void RemoveData(NavMeshDataInstance id);
  [[nodiscard]] size_t DataCount() const noexcept { return _instances.size(); }
  // True when placed data produced a walkable mesh.
  [[nodiscard]] bool HasMesh();

  // The nearest mesh point within `maxDistance` of `source`. False on a miss,
  // for a non-finite point or a non-positive distance.
  bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
  // A path between two points near the mesh (within 1 m across, 2 m up or
  // down). Returns false and an invalid, empty path when either is off the
  // mesh; a partial path ends at the reachable point nearest to `to`.
  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);

  // Brings the mesh up to date now (rebuild, obstacle carving).
  void Flush();
  // Grows on every rebuild of the mesh.
  [[nodiscard]] uint64_t MeshVersion() const noexcept { return _meshVersion; }
  [[nodiscard]] size_t AgentCount() const noexcept { return _agents.Size(); }

  void OnUpdate() override;
  // Advances the crowd by `dt` scaled seconds (OnUpdate calls it with the frame time).
  void Step(float dt);

  // --- for NavMeshAgent and NavMeshObstacle ---
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void Register(NavMeshObstacle& obstacle);
  void Unregister(NavMeshObstacle& obstacle);
  [[nodiscard]] NavMeshWorld& World() noexcept { return _world; }
  [[nodiscard]] dtCrowd* Crowd() const noexcept { return _crowd; }
  [[nodiscard]] bool RebuildPending() const noexcept { return _dirty; }
  [[nodiscard]] uint64_t StepCount() const noexcept { return _steps; }

 private:
  struct Instance {
    NavMeshDataInstance id;
    std::shared_ptr<const NavMeshData> data;
    Vector3 position;
    Quaternion rotation;
  };
  void Rebuild();
  void WarnOnce(uint32_t kind, const char* message);

  Engine& _engine;
  NavMeshWorld _world;
  dtCrowd* _crowd = nullptr;
  std::vector<Instance> _instances;
  SlotList<NavMeshAgent> _agents;
  SlotList<NavMeshObstacle> _obstacles;
  NavMeshDataInstance _nextId = 1;
  uint64_t _meshVersion = 0;
  uint64_t _steps = 0;
  uint32_t _warned = 0;
  bool _dirty = false;
};

}  // namespace Platform
