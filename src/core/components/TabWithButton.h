#pragma once
// One tab of a tabbed panel (the debug menu's) and the button that opens it.
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Game::Components {

struct TabWithButton {
  Platform::Handle<Platform::GameObject> tab;
  Platform::Handle<Platform::Button> button;
};

}  // namespace Game::Components
