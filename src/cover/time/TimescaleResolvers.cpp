/*
 * Works out slow-motion scales from elapsed unscaled time, so the slowdown does not stretch its
 * own length. Update moves the clock, while Resolve and IsCompleted only report. The warning
 * resolver turns from easing in to easing out when the bus reports its enemy killed or gone; the
 * curve resolver just reads its curve.
 */
#include "cover/time/TimescaleResolvers.h"

#include <algorithm>

#include "core/events/GlobalEventDispatcher.h"
#include "cover/reach/EnemyReachController.h"
#include "cover/runners/EnemyRunnerController.h"
#include "platform/engine/Time.h"

namespace Game {

WarningEnemiesResolver::WarningEnemiesResolver(EnemyRunnerController* enemy, float targetTimescale, float inTime,
                                               float outTime)
    : _enemy(enemy), _targetTimescale(targetTimescale), _inTime(inTime), _outTime(outTime) {
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &WarningEnemiesResolver::OnEnemyKilled);
  bus.AddListener(*this, &WarningEnemiesResolver::OnEnemyLeft);
  _subscribed = true;
}

WarningEnemiesResolver::~WarningEnemiesResolver() { Stop(); }

void WarningEnemiesResolver::Update() {
  if (_completed) return;
  _timePassed += Platform::Time::UnscaledDeltaTime();
  if (_in) {
    const float t = _inTime > 0 ? std::clamp(_timePassed / _inTime, 0.0f, 1.0f) : 1.0f;
    // With a target of 0.2 and an inTime of 0.5, 0.25 seconds gives t 0.5 and a scale of 0.6.
    // After that t stays at 1, which holds the target until the release.
    _currentTimescale = 1 - t * (1 - _targetTimescale);
    return;
  }
  const float t = _outTime > 0 ? _timePassed / _outTime : 1.0f;
  _currentTimescale = _outStartTimescale + (1 - _outStartTimescale) * std::clamp(t, 0.0f, 1.0f);
  if (t >= 1) _completed = true;
}

void WarningEnemiesResolver::Release() {
  // The same clock now measures the ease-out, so it must restart. Released at 0.6, the scale is
  // 0.8 halfway through outTime.
  _timePassed = 0;
  _in = false;
  _outStartTimescale = _currentTimescale;
}

void WarningEnemiesResolver::OnEnemyKilled(const EnemyKilled& e) {
  if (e.Enemy == _enemy) Release();
}

void WarningEnemiesResolver::OnEnemyLeft(const EnemyLeftWarningDistance& e) {
  if (e.Enemy == _enemy) Release();
}

void WarningEnemiesResolver::Stop() {
  // Lets the destructor call Stop again after the owner already has.
  if (!_subscribed) return;
  _subscribed = false;
  auto& bus = GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &WarningEnemiesResolver::OnEnemyKilled);
  bus.RemoveListener(*this, &WarningEnemiesResolver::OnEnemyLeft);
}

CurveTimescaleResolver::CurveTimescaleResolver(Platform::AnimationCurve curve) : _curve(std::move(curve)) {}

float CurveTimescaleResolver::Resolve() const { return _curve.Length() == 0 ? 1.0f : _curve.Evaluate(_timePassed); }

bool CurveTimescaleResolver::IsCompleted() const {
  // The length test comes first because an empty key list has no last key to read.
  return _curve.Length() == 0 || _timePassed >= _curve.Keys().back().time;
}

void CurveTimescaleResolver::Update() {
  if (!IsCompleted()) _timePassed += Platform::Time::UnscaledDeltaTime();
}

}  // namespace Game
