#include "core/scene/SceneSwitches.h"

namespace Game::SceneSwitches {

// The hub's start values until its switches are wired in.
bool LowEffects() { return false; }
int TargetFps() { return 60; }
std::optional<float> DebugFixedDeltaTime() { return std::nullopt; }
void ClearSkinCaches() {}

}  // namespace Game::SceneSwitches
