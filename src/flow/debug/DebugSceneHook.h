#pragma once
// Called when a level scene has been built; the debug overlay, built above
// the level flow, installs it so the level scene need not know it.
#include <functional>

namespace Game::DebugSceneHook {

void Set(std::function<void()> onLevelScene);
void RunForLevelScene();

}  // namespace Game::DebugSceneHook
