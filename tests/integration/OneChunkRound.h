#pragma once
// A level past the tutorials made of one chunk alone, started without the
// menu: how the tests of a single floor play it on the installed game.
#include <string>
#include <utility>
#include <vector>

#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"
#include "flow/game/GameController.h"
#include "flow/game/LevelController.h"
#include "platform/engine/Engine.h"

namespace RoundTests {

// The started round's controller, or null when it did not start within 20 s.
inline Game::GameController* StartOneChunkRound(Platform::Engine& engine, const char* chunkBytes, float frame) {
  Game::Var::SetCurrentLevel(4);
  std::vector<ChunkSaveSystem::TextAssetLink> tower;
  tower.emplace_back(std::string("Assets/Resources/ChunksData/") + chunkBytes);
  Game::GlobalSettings::Switches.CustomLevel =
      Game::TutorialPatternsConfig::CreateInstance(std::move(tower), Game::LevelType::Simple, "", "");
  Game::GlobalSettings::Switches.StartImmediately = true;
  if (!engine.LoadScene("Loading")) return nullptr;
  for (int i = 0; i < 1200; ++i) {
    engine.Step(frame);
    auto* driver = engine.FindObjectOfType<Game::LevelController>();
    if (driver && driver->Controller() && driver->Controller()->IsStarted()) return driver->Controller();
  }
  return nullptr;
}

}  // namespace RoundTests
