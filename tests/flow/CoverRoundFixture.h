#pragma once
// A cover round from start-up: the loading scene, the start tap, the cover
// level 12 the shipped overrides fix, its start steps, up to the round
// letting shots through.
#include "LevelRunFixture.h"
#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "cover/level/CoverPatternController.h"
#include "flow/cover/CoverModeController.h"
#include "flow/cover/CoverModeGameController.h"
#include "platform/engine/Engine.h"

namespace FlowTest {

using namespace Game;

class CoverRoundTest : public FlowTest::LevelRunTest {
 protected:
  CoverModeController* CoverDriver() const { return engine->FindObjectOfType<CoverModeController>(); }
  CoverModeGameController* CoverRound() const { return CoverDriver() ? CoverDriver()->Controller() : nullptr; }
  static CoverPatternController* Level() {
    auto* cover = DataStorage::Data::SceneLinks().Cover();
    return cover ? cover->PatternController() : nullptr;
  }
  // From the loading scene to a running cover round at `level`, playing `chunk`.
  bool StartCoverRound(int level, const char* chunk = "cover_level_1") {
    // As the shipped overrides have it.
    Overridden({{{"level", level}, {"type", "cover_mode"}, {"chunks", {chunk}}, {"world", "cover_mode_light"}}});
    Var::SetCurrentLevel(level);
    if (!engine->LoadScene(kLoadingScene)) return false;
    return Until(
        [&] {
          if (UI::MainMenu* menu = Menu()) menu->OnStartClick();
          DeclineTheBoosterOffer();
          return CoverRound() && CoverRound()->IsStarted();
        },
        12);
  }
  static void Finish() {
    CoverPatternController* level = Level();
    GlobalEventDispatcher::Instance().Dispatch(
        AgentReachedFinish(level ? &level->GetGameObject() : nullptr));
  }
};

}  // namespace FlowTest
