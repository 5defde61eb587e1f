#pragma once
// The time manager's states. Idle holds no request; Mixed asks for the
// lowest scale any resolver wants (at most 1) at the time manager's
// priority; Failed moves from the scale at the failure to the fail scale and
// then stops the manager; Win plays the win curve on game time. Idle and
// Mixed turn to Failed on a catch or a hostage down.
#include <cstdint>

#include "core/events/Handler.h"
#include "platform/animation/AnimationCurve.h"

namespace Game {

class CoverModeTimeManager;
class EnemyReachedAgentEvent;
class HostageDownEvent;

class BaseTimeManagerState : public HandlerOwner {
 public:
  explicit BaseTimeManagerState(CoverModeTimeManager& manager) : _manager(manager) {}
  ~BaseTimeManagerState() override = default;
  BaseTimeManagerState(const BaseTimeManagerState&) = delete;
  BaseTimeManagerState& operator=(const BaseTimeManagerState&) = delete;

  virtual void Update() = 0;
  virtual void Stop() { _isStopped = true; }
  [[nodiscard]] virtual float GetTimescalePercentForCamera() const = 0;
  [[nodiscard]] bool IsStopped() const noexcept { return _isStopped; }

 protected:
  CoverModeTimeManager& _manager;
  bool _isStopped = false;
};

// Idle and Mixed: a catch or a hostage down fails the run.
class RunningTimeManagerState : public BaseTimeManagerState {
 public:
  explicit RunningTimeManagerState(CoverModeTimeManager& manager);
  void Stop() override;

 private:
  void OnEnemyReachedAgent(const EnemyReachedAgentEvent& e);
  void OnHostageDown(const HostageDownEvent& e);
  void Fail();
};

class IdleTimeManagerState final : public RunningTimeManagerState {
 public:
  using RunningTimeManagerState::RunningTimeManagerState;
  void Update() override;
  [[nodiscard]] float GetTimescalePercentForCamera() const override { return 0; }
};

class MixedTimeManagerState final : public RunningTimeManagerState {
 public:
  using RunningTimeManagerState::RunningTimeManagerState;
  void Update() override;
  void Stop() override;
  [[nodiscard]] float GetTimescalePercentForCamera() const override;
  [[nodiscard]] int32_t Token() const noexcept { return _token; }

 private:
  int32_t _token = -1;
};

class FailedTimeManagerState final : public BaseTimeManagerState {
 public:
  explicit FailedTimeManagerState(CoverModeTimeManager& manager);
  void Update() override;
  // Sets the request back to 1; the request stays.
  void Stop() override;
  [[nodiscard]] float GetTimescalePercentForCamera() const override { return 0; }
  [[nodiscard]] int32_t Token() const noexcept { return _token; }

 private:
  int32_t _token = -1;
  float _initialTimescale = 1;
};

class WinTimeManagerState final : public BaseTimeManagerState {
 public:
  WinTimeManagerState(CoverModeTimeManager& manager, Platform::AnimationCurve winAnimationCurve);
  void Update() override;
  void Stop() override;
  [[nodiscard]] float GetTimescalePercentForCamera() const override { return 0; }
  [[nodiscard]] int32_t Token() const noexcept { return _token; }

 private:
  Platform::AnimationCurve _winAnimationCurve;
  float _winTimePassed = 0;
  int32_t _token = -1;
};

}  // namespace Game
