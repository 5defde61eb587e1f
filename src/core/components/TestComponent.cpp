/*
 * Logs enabling and disabling, and on disable starts a coroutine on the host component that
 * detaches the object after the frame ends.
 */
#include "core/components/TestComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Game::Components {

void TestComponent::OnEnable() { Platform::Log::Info("TestComponent on '{}' enabled", GetGameObject().Name()); }

void TestComponent::OnDisable() {
  Platform::Log::Info("TestComponent on '{}' disabled", GetGameObject().Name());
  // Without a live, enabled host the object keeps its parent.
  if (Platform::Component* host = _global.GetAlive(); host && host->IsActiveAndEnabled())
    host->StartCoroutine(MoveToRoot(&GetGameObject()));
}

Platform::Routine TestComponent::MoveToRoot(Platform::Handle<Platform::GameObject> object) {
  co_await Platform::WaitForEndOfFrame{};
  // The object may be destroyed during the wait, so the handle is resolved only now.
  if (Platform::GameObject* go = object.GetAlive()) go->GetTransform().SetParent(nullptr);
}

}  // namespace Game::Components
