/*
 * Creates a copy of a template at the current pose of a target object. Both are checked first, so
 * callers must handle a null result.
 */
#include "core/components/SpawnPoint.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Game::Components {

Platform::GameObject* SpawnPoint::Spawn(Platform::Transform* parent) const {
  const Platform::GameObject* point = _targetPoint.GetAlive();
  if (!point || !_targetPrefab.Valid()) {
    // The point is the one reported when both are missing.
    Platform::Log::Error("SpawnPoint: {} to spawn", point ? "no template" : "no target point");
    return nullptr;
  }
  const Platform::Transform& at = point->GetTransform();
  return Platform::Engine::Current().Instantiate(_targetPrefab, at.Position(), at.Rotation(), parent);
}

}  // namespace Game::Components
