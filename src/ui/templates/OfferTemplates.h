#pragma once
// The home screen's offer banners, built into a parent panel.
#include "platform/engine/GameObject.h"

namespace UI::Templates {

// Each banner is built inactive; the home screen switches it on.
Platform::GameObject* StarterPackBannerIn(Platform::GameObject& parent, Platform::Vector2 pos);
Platform::GameObject* GunOfferBannerIn(Platform::GameObject& parent, Platform::Vector2 pos);

}  // namespace UI::Templates
