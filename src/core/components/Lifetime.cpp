/*
 * Counts the remaining life down each frame and destroys the object once it falls below zero.
 */
#include "core/components/Lifetime.h"

#include "platform/engine/Engine.h"

namespace Game::Components {

void Lifetime::Update() {
  _lifeTime -= Platform::Time::DeltaTime();
  if (_lifeTime < 0) Platform::Destroy(&GetGameObject());
}

void Lifetime::OnDisable() {
  // Skips an object whose destruction is already under way.
  if (!GetGameObject().IsDestroying()) Platform::Destroy(&GetGameObject());
}

}  // namespace Game::Components
