#pragma once
// The settings-hub switches the scene set-up reads, in one place.
#include <optional>

namespace Game::SceneSwitches {

// Low-effects performance profile.
[[nodiscard]] bool LowEffects();
// Frame rate applied when a level scene starts.
[[nodiscard]] int TargetFps();
// The debug menu's physics step, when it changed it.
[[nodiscard]] std::optional<float> DebugFixedDeltaTime();
// Drops the cached templates and materials of every outfit part, weapon skin
// and helicopter skin, in that order.
void ClearSkinCaches();

}  // namespace Game::SceneSwitches
