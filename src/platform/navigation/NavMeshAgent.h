#pragma once
// A character that walks the navigation mesh. The navigation system moves
// the object's transform each frame (scaled game time) and turns it towards
// where it walks. Enabling places the agent on the mesh near its object; a
// transform moved from outside (a teleport) places it again, keeping its path.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SlotList.h"
#include "platform/engine/Math.h"
#include "platform/navigation/NavMeshPath.h"

namespace Platform {

class NavigationSystem;

enum class ObstacleAvoidanceType { None, LowQuality, MedQuality, GoodQuality, HighQuality };

class NavMeshAgent final : public Component {
 public:
  NavMeshAgent() { SetFrameHooks(0); }

  // Tuning. Values are clamped to be finite and non-negative.
  [[nodiscard]] float Speed() const noexcept { return _speed; }  // m/s
  void SetSpeed(float metresPerSecond);
  [[nodiscard]] float Acceleration() const noexcept { return _acceleration; }  // m/s²
  void SetAcceleration(float metresPerSecondSquared);
  [[nodiscard]] float AngularSpeed() const noexcept { return _angularSpeed; }  // degrees/s
  void SetAngularSpeed(float degreesPerSecond);
  [[nodiscard]] float Radius() const noexcept { return _radius; }  // m, at most 2 for avoidance
  void SetRadius(float metres);
  [[nodiscard]] float Height() const noexcept { return _height; }
  void SetHeight(float metres);
  // The agent brakes and holds once its remaining distance is this close.
  [[nodiscard]] float StoppingDistance() const noexcept { return _stoppingDistance; }
  void SetStoppingDistance(float metres);
  [[nodiscard]] ObstacleAvoidanceType AvoidanceQuality() const noexcept { return _avoidance; }
  void SetAvoidanceQuality(ObstacleAvoidanceType quality);
  // 0 (most important) .. 99; a less important agent steps aside more.
  [[nodiscard]] int AvoidancePriority() const noexcept { return _priority; }
  void SetAvoidancePriority(int priority);

  // Asks for a path to `target` (found on the next step: PathPending meanwhile,
  // and an agent that had a path keeps it until then). False when the agent is off the mesh or the target is not near the mesh;
  // the current path is then kept.
  bool SetDestination(const Vector3& target);
  // The last destination asked for (the end of a set path), else the position.
  [[nodiscard]] Vector3 Destination() const;
  // Follows the corners of `path` (from CalculatePath). False for an invalid
  // or empty path or when the agent is off the mesh.
  bool SetPath(const NavMeshPath& path);
  [[nodiscard]] bool HasPath() const;
  [[nodiscard]] bool PathPending() const;
  [[nodiscard]] NavMeshPathStatus PathStatus() const;
  // Along the path to its end; 0 without a path, infinity while pending.
  [[nodiscard]] float RemainingDistance() const;
  // The path still ahead: the agent's position, then the corners to its end.
  // Invalid and empty without a path.
  [[nodiscard]] NavMeshPath CurrentPath() const;
  void ResetPath();

  // A stopped agent brakes and keeps its path.
  [[nodiscard]] bool IsStopped() const noexcept { return _stopped; }
  void SetStopped(bool stopped);
  [[nodiscard]] Vector3 Velocity() const;
  // The current velocity; steering goes on from it.
  void SetVelocity(const Vector3& velocity);
  // Moves the agent to the mesh point nearest `position` and drops its path.
  bool Warp(const Vector3& position);
  [[nodiscard]] bool IsOnNavMesh() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  ListSlot _navSlot;
  enum class Mode : uint8_t { None, Destination, Corners };
  enum Warn : uint32_t {
    kWarnOffMesh = 1,
    kWarnBadPoint = 2,
    kWarnFarTarget = 4,
    kWarnBadPath = 8,
    kWarnRadius = 16,
    kWarnCrowdFull = 32
  };

  // Called by the system.
  void Attach(bool keepPath);
  void Detach();
  void PreStep();
  void PostStep(float dt);

  bool Place(const Vector3& near, bool keepPath);
  bool RequestTarget(const Vector3& target);
  void PushParams();
  [[nodiscard]] bool GoalTaken() const;
  [[nodiscard]] float EffectiveRadius() const noexcept;
  // The agent's position, then each corner still ahead of it, in order.
  template <class Visit>
  void VisitCornersAhead(Visit&& visit) const;
  void WarnOnce(Warn kind, const char* what);

  float _speed = 3.5f;
  float _acceleration = 8.0f;
  float _angularSpeed = 120.0f;
  float _radius = 0.5f;
  float _height = 2.0f;
  float _stoppingDistance = 0.0f;
  ObstacleAvoidanceType _avoidance = ObstacleAvoidanceType::HighQuality;
  int _priority = 50;
  bool _stopped = false;
  bool _braking = false;
  bool _goalTaken = false;  // another agent stands on the destination
  // The crowd keeps walking the old corridor while a new one is planned.
  bool _hadPath = false;

  NavigationSystem* _system = nullptr;
  int _crowdIndex = -1;
  Mode _mode = Mode::None;
  Vector3 _destination{0, 0, 0};
  std::vector<Vector3> _corners;
  size_t _cornerIndex = 0;
  NavMeshPathStatus _cornerStatus = NavMeshPathStatus::Invalid;
  Vector3 _lastWritten{0, 0, 0};
  mutable float _cachedRemaining = 0;
  mutable uint64_t _cachedAt = ~uint64_t{0};
  uint32_t _warned = 0;
};

}  // namespace Platform
