/*
 * Forwards two store calls to hooks kept in one shared place, logging an error when a hook is
 * empty.
 */
#include "flow/level/StoreCalls.h"

#include "platform/engine/Log.h"

namespace Game {

namespace {
// Created on first use, so Install works however early it is called.
StoreCalls::Hooks& Installed() {
  static StoreCalls::Hooks hooks;
  return hooks;
}
}  // namespace

// Replaces both hooks together; one left empty counts as not installed.
void StoreCalls::Install(Hooks hooks) { Installed() = std::move(hooks); }

void StoreCalls::Setup() {
  if (Installed().setup)
    Installed().setup();
  else
    Platform::Log::Error("StoreCalls: no store installed; purchasing is not set up");
}

void StoreCalls::TryRestore() {
  if (Installed().tryRestore)
    Installed().tryRestore();
  else
    Platform::Log::Error("StoreCalls: no store installed; purchases are not restored");
}

}  // namespace Game
