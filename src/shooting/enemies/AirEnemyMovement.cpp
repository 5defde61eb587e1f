/*
 * Moves a flyer along a straight leg between two world points fixed in Start. Activate or
 * OnAttentionLineCrossed, depending on _startOnAttention, raises the flag that lets Update advance
 * the leg's clock.
 */
#include "shooting/enemies/AirEnemyMovement.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Game {

void AirEnemyMovement::Start() {
  _startPoint = GetTransform().Position();
  // Converted once, before the flight moves the transform; a later conversion would shift the end
  // along with the flyer.
  _endPointTransformed = GetTransform().TransformPoint(_endPoint);
  _legSet = true;
}

void AirEnemyMovement::Activate() {
  if (!_startOnAttention) StartFlight();
}

void AirEnemyMovement::OnAttentionLineCrossed() {
  if (_startOnAttention) StartFlight();
}

void AirEnemyMovement::StartFlight() {
  // Update reads the last key, so a flight must not begin on an empty curve.
  if (_movementCurve.Length() == 0) {
    Platform::Log::Warning("AirEnemyMovement on {}: the flight curve has no keys; it does not fly", Name());
    return;
  }
  _movementStarted = true;
}

void AirEnemyMovement::Update() {
  if (!_movementStarted || !_legSet) return;
  _currentMovementTime += Platform::Time::DeltaTime();
  const float lastKey = _movementCurve.Keys().back().time;
  if (lastKey >= _currentMovementTime) {
    GetTransform().SetPosition(_startPoint +
                               (_endPointTransformed - _startPoint) * _movementCurve.Evaluate(_currentMovementTime));
  } else if (_loop) {
    // Swapping the ends turns the same curve into the way back.
    _currentMovementTime = 0;
    std::swap(_startPoint, _endPointTransformed);
  } else {
    _movementStarted = false;
  }
}

}  // namespace Game
