/*
 * Instantiates the dummy template at this point, initializes it with the point's pose, and leaves
 * the choice of animation or ragdoll to a coroutine.
 */
#include "meta/events/city/TerroristDummyPoint.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Game::Meta {

void TerroristDummyPoint::Spawn(const std::string& skinName, const Platform::Template& dummyTemplate, bool isDead) {
  if (_dummy.GetAlive()) return;
  Platform::GameObject* go = Platform::Engine::Current().Instantiate(dummyTemplate, &GetTransform());
  TerroristDummy* dummy = go ? go->GetComponent<TerroristDummy>() : nullptr;
  if (!dummy) {
    Platform::Log::Error("TerroristDummyPoint: the dummy template {} has no TerroristDummy", dummyTemplate.path);
    // Removing the failed instance leaves the point empty, so a later Spawn can try again.
    if (go) Platform::Engine::Current().Destroy(go);
    return;
  }
  _dummy = dummy;
  dummy->Init(skinName, _idleState);
  StartCoroutine(EnableAtEndOfFrame(!isDead));
}

Platform::Routine TerroristDummyPoint::EnableAtEndOfFrame(bool isEnable) {
  co_await Platform::WaitForEndOfFrame();
  // The handle is read again after the wait because the dummy may have been destroyed meanwhile.
  if (TerroristDummy* dummy = _dummy.GetAlive()) dummy->EnableAnimation(isEnable);
}

}  // namespace Game::Meta
