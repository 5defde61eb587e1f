/*
 * Passes the screens' requests on through one shared table of functions. Each call tests just its
 * own entry, so a partly filled table works: bound entries are forwarded and the rest take their
 * fallback.
 */
#include "ui/framework/LevelFlowLink.h"

#include "core/scene/SceneLoader.h"
#include "platform/engine/Log.h"

namespace UI {

namespace {
LevelFlowBindings& Bound() {
  // Built on the first call, so binding does not depend on the order in which static objects are
  // set up.
  static LevelFlowBindings bindings;
  return bindings;
}
}  // namespace

// Replaces the whole table: an entry left empty in the new one is unbound, even if it was bound
// before.
void LevelFlowLink::Bind(LevelFlowBindings bindings) { Bound() = std::move(bindings); }
void LevelFlowLink::Unbind() { Bound() = {}; }

void LevelFlowLink::PauseGame() {
  if (Bound().pauseGame) return Bound().pauseGame();
  Platform::Log::Warning("Screens: no level flow bound; the game is not paused");
}

void LevelFlowLink::ResumeGame() {
  if (Bound().resumeGame) return Bound().resumeGame();
  Platform::Log::Warning("Screens: no level flow bound; the game is not resumed");
}

void LevelFlowLink::LoadScene(const std::string& scene, float fade) {
  if (Bound().loadScene) return Bound().loadScene(scene, fade);
  Game::SceneLoader::Load(scene, fade, {});
}

Game::LevelType LevelFlowLink::GetLevelType(int level, bool withOverrides) {
  if (Bound().getLevelType) return Bound().getLevelType(level, withOverrides);
  Platform::Log::Warning("Screens: no level flow bound; level {} taken as simple", level);
  // The event screens' LoadCurrentLevelScene compares this with CoverMode, so an unbound flow
  // leads it to "GameplayScene".
  return Game::LevelType::Simple;
}

void LevelFlowLink::CheckRegenerateStageStructure(int level) {
  if (Bound().checkRegenerateStageStructure) return Bound().checkRegenerateStageStructure(level);
  Platform::Log::Warning("Screens: no level flow bound; the stage plan is not checked at level {}", level);
}

}  // namespace UI
