#pragma once
// Where a template is to be placed: the pose of a scene object.
#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"

namespace Game::Components {

struct SpawnPoint {
  Platform::Handle<Platform::GameObject> _targetPoint;
  Platform::Template _targetPrefab;
  // A copy of the template at the point's world pose, under `parent`; null
  // (and a log line) without a point or a template.
  Platform::GameObject* Spawn(Platform::Transform* parent) const;
};

}  // namespace Game::Components
