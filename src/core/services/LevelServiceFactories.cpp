/*
 * Keeps one process-wide set of makers, created on first use; Install replaces the whole set,
 * empty makers included.
 */
#include "core/services/LevelServiceFactories.h"

namespace Game {

namespace {
LevelServiceFactories& Slot() {
  static LevelServiceFactories factories;
  return factories;
}
}  // namespace

void LevelServiceFactories::Install(LevelServiceFactories factories) { Slot() = std::move(factories); }
const LevelServiceFactories& LevelServiceFactories::Installed() { return Slot(); }

}  // namespace Game
