#pragma once
// Where the HUD widgets ask for a gameplay hint. Start-up binds it to the
// gameplay hint collector, which drops requests in scenes without one; while
// nothing is bound a request is logged and nothing shows.
#include <functional>

#include "core/types/GameHintType.h"
#include "platform/engine/Math.h"

namespace UI::HintRequests {

using Sink = std::function<void(Game::GameHintType, const Platform::Vector3&)>;
void Bind(Sink sink);
void Unbind();
void Show(Game::GameHintType type, const Platform::Vector3& worldPosition);

}  // namespace UI::HintRequests
