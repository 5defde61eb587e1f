#include "shooting/explosions/Explosive.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace Game {

Platform::Vector3 Explosive::GetCenter() const {
  if (const auto* collider = GetGameObject().GetComponent<Platform::Collider>()) return collider->GetBounds().center;
  return GetGameObject().GetTransform().Position();
}

}  // namespace Game
