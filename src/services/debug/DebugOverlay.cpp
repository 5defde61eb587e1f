/*
 * Keeps the overlay in a function-local static, built at first use, which the scene hook starts.
 */
#include "services/debug/DebugOverlay.h"

#include "flow/debug/DebugSceneHook.h"

namespace Game::Debug {

DebugFunctionality& Overlay() {
  static DebugFunctionality overlay;
  return overlay;
}

void InstallOverlay() {
  DebugSceneHook::Set([] { Overlay().Start(); });
}

}  // namespace Game::Debug
