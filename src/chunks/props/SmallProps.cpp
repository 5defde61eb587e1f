/*
 * Runs one-time chores for scene objects, each started by an engine callback, an event or a direct
 * call. What gets destroyed differs: the whole object in two cases, just the component for the
 * start sound.
 */
#include "chunks/props/SmallProps.h"

#include "core/audio/AudioManager.h"
#include "core/events/GlobalEventDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace Game {

void DestroyOnAwake::Awake() { Platform::Engine::Current().Destroy(&GetGameObject()); }

void DelayHandler::Delay(float delay) {
  // The callback keeps a handle instead of `this`, so a component destroyed during the wait is
  // skipped.
  Platform::Handle<DelayHandler> self(this);
  auto sequence = Platform::Tweens::CreateSequence();
  sequence.AppendInterval(delay).AppendCallback([self] {
    if (auto* handler = self.GetAlive()) handler->OnDelay.Invoke();
  });
  sequence.SetTarget(this);
}

void DisableAfterStartGame::Listen(bool on) {
  // Start and OnEnable can both ask to listen; the flag keeps it to one subscription.
  if (on == _listening) return;
  _listening = on;
  auto& bus = GlobalEventDispatcher::Instance();
  if (on)
    bus.AddListener(*this, &DisableAfterStartGame::OnStartGame);
  else
    bus.RemoveListener(*this, &DisableAfterStartGame::OnStartGame);
}

void DisableAfterStartGame::OnStartGame(const StartGameAnimationTriggeredEvent&) {
  Listen(false);
  Platform::Engine::Current().Destroy(&GetGameObject());
}

void StartSoundEffect::OnEnable() {
  AudioManager::Play(_soundEffect);
  Platform::Engine::Current().Destroy(this);
}

}  // namespace Game
