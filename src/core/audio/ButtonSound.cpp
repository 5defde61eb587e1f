/*
 * Plays the click on pointer-down rather than on release, using the button looked up once in
 * Awake; without a live, interactable button it stays silent.
 */
#include "core/audio/ButtonSound.h"

#include "core/audio/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Game {

void ButtonSound::Awake() { _button = GetComponent<Platform::Button>(); }

void ButtonSound::OnPointerDown(const Platform::PointerEventData& /*e*/) {
  if (Platform::Button* b = _button.GetAlive(); b && b->IsInteractable()) AudioManager::Play(Sounds::ButtonClick);
}

}  // namespace Game
