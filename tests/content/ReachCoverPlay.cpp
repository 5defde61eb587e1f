#include "content/ReachCoverPlay.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "core/configs/OverriddenLevelsConfig.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/types/TutorialType.h"
#include "cover/obstacles/Obstacles.h"
#include "flow/cover/CoverModeController.h"
#include "flow/cover/CoverModeGameController.h"
#include "integration/CoverGameFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace ReachTests {

namespace {

using namespace Game;
// The stand-in's cover play, shared with the cover scene runs.
using RoadTests::HostageHeld;
using RoadTests::LossShown;
using RoadTests::PressHeldObstacles;
using RoadTests::ShootTheRunners;
using RoadTests::WinShown;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLookEvery = 6;  // frames
// The bridge-and-elevator level the stand-in plays after the first cover round.
constexpr const char* kObstacleLevel = "cover_level_2";

bool RoundRuns(Platform::Engine& engine) {
  auto* driver = engine.FindObjectOfType<CoverModeController>();
  return driver && driver->Controller() && driver->Controller()->IsStarted();
}

// Every obstacle of the level has had its button pressed.
bool ObstaclesPassed(Platform::Engine& engine, size_t& count) {
  std::vector<ObstacleLogicBase*> obstacles;
  engine.FindObjectsOfType(obstacles);
  count = obstacles.size();
  for (ObstacleLogicBase* o : obstacles)
    if (ButtonActivated* button = o->Button(); !o->IsFinished() && button && !button->IsDisabled()) return false;
  return true;
}

enum class Until { Win, ObstaclesPassed };

// Frames of the round until it is won or lost (or, short of a win, until the
// hostages are through every obstacle), the stand-in acting after each.
void PlayTheRound(Platform::Engine& engine, std::string& log, Until until, int maxFrames) {
  int presses = 0;
  int frames = 0;
  size_t obstacles = 0;
  for (int freeFor = 0; frames < maxFrames && !WinShown() && !LossShown(); ++frames) {
    engine.Step(kFrame);
    // A look round every tenth of a second, as quick as a player's eye.
    if (frames % kLookEvery != 0) continue;
    ShootTheRunners(engine);
    presses += PressHeldObstacles(engine);
    freeFor = ObstaclesPassed(engine, obstacles) && presses > 0 && !HostageHeld() ? freeFor + kLookEvery : 0;
    if (until == Until::ObstaclesPassed && freeFor > 60) break;
  }
  log += fmt::format("cover round of level {}: {} after {} frames, {} obstacles, {} presses\n",
                     Var::CurrentLevel(), WinShown() ? "won" : LossShown() ? "lost" : "on", frames, obstacles,
                     presses);
}

// From the win screen through the menu into the next round.
bool StartTheNextRound(Platform::Engine& engine, int maxFrames) {
  for (int f = 0; f < maxFrames; ++f) {
    RoadTests::LeaveTheWinScreen();
    RoadTests::StartFromTheMenu();
    engine.Step(kFrame);
    if (!WinShown() && RoundRuns(engine)) return true;
  }
  return false;
}

}  // namespace

void PlayCoverLevels(Platform::Engine& engine, std::string& log) {
  // A player who has met the cover tutorials before: their zones let the
  // hostage through without freezing the game.
  for (auto type : {CoverMode::TutorialType::CoverModeKillEnemy, CoverMode::TutorialType::CoverModeExplosion,
                    CoverMode::TutorialType::CoverModeBrokeGlass, CoverMode::TutorialType::CoverModeCrushing,
                    CoverMode::TutorialType::CoverModeObstacle})
    Var::CompleteTutorial(type);
  // Where the road stops in a cover round, it is played on to its win.
  const bool inCoverRound = RoundRuns(engine);
  if (inCoverRound) {
    PlayTheRound(engine, log, Until::Win, 60 * 120);
    if (!WinShown()) return;
  }
  // The next level (or the classic one the road stopped in, started again from
  // the loading scene) is the obstacle level, as the remote overrides place it.
  const nlohmann::json records = nlohmann::json::array({{{"level", Var::CurrentLevel()},
                                                          {"type", "cover_mode"},
                                                          {"chunks", {kObstacleLevel}},
                                                          {"world", "cover_mode_light"}}});
  Configs::RemoteConfigSource::SetRemoteData({{"overridden_levels", nlohmann::json{{"config", records}}.dump()}});
  Configs::OverriddenLevelsConfig::ResetForTests();
  if (!inCoverRound && !engine.LoadScene("Loading")) {
    log += "the loading scene does not load\n";
    return;
  }
  if (!StartTheNextRound(engine, 60 * 15)) {
    log += fmt::format("the round of level {} never started\n", Var::CurrentLevel());
    return;
  }
  PlayTheRound(engine, log, Until::ObstaclesPassed, 60 * 150);
}

}  // namespace ReachTests
