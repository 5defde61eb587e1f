#pragma once
// The home screen's live-event banner, built into the home screen's panel.
#include "platform/engine/GameObject.h"

namespace UI::Templates {

// Fills `banner` (a panel) with the banner's groups and component; answers it.
Platform::GameObject* EventBannerIn(Platform::GameObject& banner);

}  // namespace UI::Templates
