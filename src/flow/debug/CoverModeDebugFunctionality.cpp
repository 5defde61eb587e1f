/*
 * Carries out the debug buttons' actions: two of them reload through the level loader, and the
 * third calls an opener installed from outside, shared by all instances.
 */
#include "flow/debug/CoverModeDebugFunctionality.h"

#include "core/data/Var.h"
#include "flow/level/LevelSceneLoader.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

namespace Game {

namespace {

CoverModeDebugFunctionality::MenuOpener& Opener() {
  // Created on first use, so an opener can be installed at start-up whatever the order in which
  // other statics are initialised.
  static CoverModeDebugFunctionality::MenuOpener opener;
  return opener;
}

}  // namespace

void CoverModeDebugFunctionality::SetMenuOpener(MenuOpener opener) { Opener() = std::move(opener); }

void CoverModeDebugFunctionality::Start() {
  if (auto* t = _chunkNameText.GetAlive()) t->SetText("");
  if (auto* t = _difficultyText.GetAlive()) t->SetText("");
}

void CoverModeDebugFunctionality::OnNextLevel() {
  // Stored before loading, so a later restart reloads the new level, not the old one.
  Var::SetCurrentLevel(Var::CurrentLevel() + 1);
  LevelSceneLoader::LoadLevel(Var::CurrentLevel(), 0, {});
}

// The level's own scene again (the cover scene for a cover level), without a fade.
void CoverModeDebugFunctionality::OnRestartLevel() { LevelSceneLoader::LoadLevel(Var::CurrentLevel(), 0, {}); }

void CoverModeDebugFunctionality::ShowDebugMenu() {
  if (!Opener()) {
    Platform::Log::Warning("CoverModeDebugFunctionality: no debug menu is installed");
    return;
  }
  Opener()();
}

}  // namespace Game
