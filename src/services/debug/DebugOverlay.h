#pragma once
// The one debug overlay of the running level scene. The level flow tells it
// when a level scene starts (through the flow's debug scene hook); the panel
// draws its labels.
#include "services/debug/DebugFunctionality.h"

namespace Game::Debug {

[[nodiscard]] DebugFunctionality& Overlay();
// Hooks the overlay to the level scene's start.
void InstallOverlay();

}  // namespace Game::Debug
