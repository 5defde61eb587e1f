/*
 * Places a copy of a template at a target object's pose, and gives the alert entry points empty
 * bodies.
 */
#include "core/components/SmallComponents.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Game::Components {

Platform::GameObject* SpawnPoint::Spawn(Platform::Transform* parent) const {
  // The target may have been destroyed since it was assigned, so the handle is resolved on every
  // call.
  const Platform::GameObject* point = _targetPoint.GetAlive();
  if (!point || !_targetPrefab.Valid()) {
    // With both missing, the log names only the target point.
    Platform::Log::Error("SpawnPoint: {} to spawn", point ? "no template" : "no target point");
    return nullptr;
  }
  const Platform::Transform& at = point->GetTransform();
  return Platform::Engine::Current().Instantiate(_targetPrefab, at.Position(), at.Rotation(), parent);
}

void NativePopupsManager::ShowAlert(const std::string& /*title*/, const std::string& /*message*/) {}

void gpcShowAlert(const std::string& /*title*/, const std::string& /*message*/) {}

}  // namespace Game::Components
