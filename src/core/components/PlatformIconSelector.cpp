/*
 * Sets the image to the Android sprite key at start; an empty key or an absent image changes
 * nothing.
 */
#include "core/components/PlatformIconSelector.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace Game::Components {

void PlatformIconSelector::Start() {
  if (AndroidIcon.empty()) return;
  if (Platform::Image* image = GetComponent<Platform::Image>()) image->SetSprite(AndroidIcon);
}

}  // namespace Game::Components
