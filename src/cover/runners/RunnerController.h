#pragma once
// Characters that run a cover level on the navigation mesh: the main and
// secondary hostages and the enemy runners. A runner steers its agent to a
// destination (a transform or a fixed point) each physics step, or walks the
// precomputed legs of its route; it notices a finished or lost path each
// frame from the level timer, and falls as a physics body when the floor
// under it is gone.
#include <optional>

#include "core/scene/TransformHandle.h"
#include "cover/runners/RunnerWaypoints.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {
class Transform;
struct RaycastHit;
}

namespace Game {

class RunnerController : public Platform::Component {
 public:
  static inline constexpr float kDefaultFallSearchDistance = 1.1f;
  static inline constexpr float kDefaultFallSphereRadiusMultiplier = 0.9f;

  RunnerController() { SetFrameHooks(kFixedUpdate); }

  // The agent and body the template wires; null when it wires none.
  void Setup(Platform::NavMeshAgent* agent, Platform::Rigidbody* body) noexcept {
    _navMeshAgent = agent;
    _rigidbody = body;
  }
  [[nodiscard]] Platform::NavMeshAgent* NavMeshAgent() const { return _navMeshAgent.GetAlive(); }
  [[nodiscard]] Platform::Rigidbody* Rigidbody() const { return _rigidbody.GetAlive(); }
  [[nodiscard]] bool CanFall() const noexcept { return _canFall; }
  void SetCanFall(bool canFall) noexcept { _canFall = canFall; }
  void SetFallSphereOffset(const Platform::Vector3& offset) noexcept { _fallSphereOffset = offset; }

  // Begins the run: along the route when the object has one, else towards `finish`.
  void StartMoving(Platform::Transform* finish);
  void PauseMoving();
  void ContinueMoving();
  // Resumes the route at `waypointIndex` (an elevator drops the hostage further on).
  void ContinueMoving(int waypointIndex);

  void SetDestinationPosition(std::optional<Platform::Vector3> position);
  void SetDestinationTransform(Platform::Transform* transform);
  [[nodiscard]] bool HasDestination() const;
  [[nodiscard]] Platform::Vector3 GetDestination() const;

  [[nodiscard]] bool IsOnNavMesh() const noexcept { return _isOnNavMesh; }
  [[nodiscard]] bool PathComplete() const noexcept { return _pathComplete; }
  [[nodiscard]] bool Fallen() const noexcept { return _fallen; }
  [[nodiscard]] const Platform::Vector3& FloorNormal() const noexcept { return _floorNormal; }
  [[nodiscard]] RunnerWaypoints* Waypoints() const { return _waypoints.GetAlive(); }

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // The floor probe of one physics step; a miss falls.
  void CheckFall();

 protected:
  virtual void OnStart();
  // Sets the agent's destination only when it changed, so steering every step
  // plans no new path.
  virtual void FindPath(const Platform::Vector3& destination);
  virtual void OnUpdate();
  virtual void OnNoPath() {}
  virtual void OnPathComplete();
  virtual void Fall();
  // The base physics step: probe the floor, then steer to the destination.
  virtual void PhysicsStep();

  void StopRunning();
  void NextPath();
  // Base completion and no-path checks of a frame.
  void CheckPath();
  // The agent has a path, or one is being planned (a first path pending
  // counts, or every new destination would look lost for a frame).
  [[nodiscard]] bool AgentHasPath() const;
  [[nodiscard]] bool AgentEnabled() const;

  Platform::Handle<Platform::NavMeshAgent> _navMeshAgent;
  Platform::Handle<Platform::Rigidbody> _rigidbody;
  float _fallSearchDistance = kDefaultFallSearchDistance;
  float _fallSphereRadiusMultiplier = kDefaultFallSphereRadiusMultiplier;
  Platform::Vector3 _fallSphereOffset{0, 0, 0};
  TransformHandle _destinationTransform;
  std::optional<Platform::Vector3> _destinationPosition;
  bool _isOnNavMesh = true;
  bool _pathComplete = false;
  bool _fallen = false;
  bool _canFall = true;
  bool _listening = false;
  Platform::Vector3 _floorNormal{0, 0, 0};
  Platform::Handle<RunnerWaypoints> _waypoints;
};

// The engine's approximate vector equality.
[[nodiscard]] bool ApproximatelyEqual(const Platform::Vector3& a, const Platform::Vector3& b);

}  // namespace Game

#include "cover/runners/AgentRunnerController.h"
#include "cover/runners/EnemyRunnerController.h"
