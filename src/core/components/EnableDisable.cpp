/*
 * Flips a stored flag when button 0 goes down and hands it to the target if that is still alive.
 */
#include "core/components/EnableDisable.h"

#include "platform/engine/Engine.h"

namespace Game::Components {

void EnableDisable::Update() {
  if (!Platform::Engine::Current().GetInput().GetMouseButtonDown(0)) return;
  _state = !_state;
  if (Platform::GameObject* obj = _obj.GetAlive()) obj->SetActive(_state);
}

}  // namespace Game::Components
