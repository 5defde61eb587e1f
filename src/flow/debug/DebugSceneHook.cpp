/*
 * Keeps one callback in a function-local static and runs it on request; while it is empty nothing
 * happens.
 */
#include "flow/debug/DebugSceneHook.h"

namespace Game::DebugSceneHook {

namespace {
std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void Set(std::function<void()> onLevelScene) { Hook() = std::move(onLevelScene); }

void RunForLevelScene() {
  if (Hook()) Hook()();
}

}  // namespace Game::DebugSceneHook
