#pragma once
// The three sources of cover slow motion: an enemy inside a hostage's warning
// zone (eases in, holds, eases out once it is released), and the explosion
// and shield curves, which run on unscaled time to their last key.
#include "core/events/Handler.h"
#include "cover/time/ITimescaleResolver.h"
#include "platform/animation/AnimationCurve.h"

namespace Game {

class EnemyRunnerController;
class EnemyKilled;
class EnemyLeftWarningDistance;

class WarningEnemiesResolver final : public ITimescaleResolver, public HandlerOwner {
 public:
  // inTime, outTime: unscaled seconds; 0 or less switches at once.
  WarningEnemiesResolver(EnemyRunnerController* enemy, float targetTimescale, float inTime, float outTime);
  ~WarningEnemiesResolver() override;
  WarningEnemiesResolver(const WarningEnemiesResolver&) = delete;
  WarningEnemiesResolver& operator=(const WarningEnemiesResolver&) = delete;

  [[nodiscard]] float Resolve() const override { return _currentTimescale; }
  [[nodiscard]] bool IsCompleted() const override { return _completed; }
  void Update() override;
  [[nodiscard]] float GetTimescaleForCamera() const override { return _currentTimescale; }
  void Stop() override;

  [[nodiscard]] bool EasingIn() const noexcept { return _in; }
  // Starts the ease-out from the value reached (again on a second release).
  void Release();

 private:
  void OnEnemyKilled(const EnemyKilled& e);
  void OnEnemyLeft(const EnemyLeftWarningDistance& e);

  const EnemyRunnerController* _enemy;  // compared only, never read
  float _targetTimescale = 1;
  float _currentTimescale = 1;
  float _outStartTimescale = 1;
  float _inTime = 0, _outTime = 0;
  float _timePassed = 0;
  bool _in = true;
  bool _completed = false;
  bool _subscribed = false;
};

// A curve on unscaled time. A curve without keys ends at once and wants 1.
class CurveTimescaleResolver : public ITimescaleResolver {
 public:
  explicit CurveTimescaleResolver(Platform::AnimationCurve curve);

  [[nodiscard]] float Resolve() const override;
  [[nodiscard]] bool IsCompleted() const override;
  void Update() override;
  [[nodiscard]] float GetTimescaleForCamera() const override { return 1; }
  void Stop() override {}

 private:
  Platform::AnimationCurve _curve;
  float _timePassed = 0;
};

class ExplosionResolver final : public CurveTimescaleResolver {
 public:
  using CurveTimescaleResolver::CurveTimescaleResolver;
};

class ShieldResolver final : public CurveTimescaleResolver {
 public:
  using CurveTimescaleResolver::CurveTimescaleResolver;
};

}  // namespace Game
