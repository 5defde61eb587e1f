#pragma once
// A cover round played in the installed game, a frame at a time.
#include <string>

#include "core/scene/Data.h"
#include "cover/level/CoverPatternController.h"
#include "flow/cover/CoverModeController.h"
#include "flow/cover/CoverModeGameController.h"
#include "platform/engine/Engine.h"
#include "support/InstalledGame.h"

namespace RoadTests {

class CoverGameFixture : protected TestSupport::InstalledGame {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit CoverGameFixture(const std::string& name) : InstalledGame(name) {}

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrame);
  }
  Game::CoverModeController* Driver() const { return engine->FindObjectOfType<Game::CoverModeController>(); }
  Game::CoverModeGameController* Round() const { return Driver() ? Driver()->Controller() : nullptr; }
  bool Playing() const { return Round() && Round()->IsStarted(); }
  // The running level's root.
  static Game::CoverPatternController* Level() {
    auto* cover = Game::DataStorage::Data::SceneLinks().Cover();
    return cover ? cover->PatternController() : nullptr;
  }
};

}  // namespace RoadTests
