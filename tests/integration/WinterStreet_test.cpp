// The winter world is the first that lays its levels out as a street: a win
// at level 40 takes the player there with the default remote values, and its
// levels build and play from the shared chunk lists.
#include <gtest/gtest.h>

#include <sstream>

#include "core/data/Var.h"
#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "integration/StandInPlayer.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using namespace RoadTests;

bool Says(const RoadOutcome& out, const std::string& line) { return out.narration.find(line) != std::string::npos; }

// Heights of the floors standing in the level, from the state's object tree.
std::vector<float> FloorHeights(const std::string& state) {
  std::vector<float> ys;
  std::istringstream in(state);
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find("Floor on (");
    if (at == std::string::npos || line.find_first_not_of(' ') != at) continue;
    float x = 0, y = 0, z = 0;
    if (std::sscanf(line.c_str() + at, "Floor on (%f, %f, %f)", &x, &y, &z) == 3) ys.push_back(y);
  }
  return ys;
}

RoadRun FromLevelForty(const TestSupport::TempFolder& tmp, bool stopInWinter) {
  RoadRun run;
  run.dataDir = tmp.Path() / "data";
  run.storedInts = {{"level", 40}};
  run.remoteConfig = ClassicRemoteConfig();  // no cover level drawn on the way
  run.frames = 2400;
  run.betweenFrames = [stopInWinter](Platform::Engine& engine) {
    StartFromTheMenu();
    LeaveTheWinScreen();
    if (!stopInWinter || Game::Var::CurrentLevel() < 41) DownEveryEnemy(engine);
  };
  return run;
}

TEST(WinterStreet, AWinAtLevelFortyBuildsLevelFortyOneAsAStreetInTheWinterWorld) {
  TestSupport::TempFolder tmp;
  const RoadOutcome out = Play(FromLevelForty(tmp, true));
  ASSERT_EQ(out.exitCode, 0) << out.narration;
  ASSERT_TRUE(Says(out, "level 41 started, 3 chunks\n")) << out.narration;
  EXPECT_NE(out.state.find("CurrentWorld = winter\n"), std::string::npos) << out.state;
  bool changed = false;
  for (const JournalCall& c : ReadJournal(out.journal))
    changed |= c.call == "event" && c.Name() == "world_change" && c.args.value("text1", "") == "winter";
  EXPECT_TRUE(changed) << out.journal;
  // A tower stacks its chunks; a street sets them side by side on the ground.
  const std::vector<float> ys = FloorHeights(out.state);
  ASSERT_FALSE(ys.empty()) << out.state;
  for (float y : ys) EXPECT_LT(y, 0.5f) << "a floor stands above the street";
}

TEST(WinterStreet, TheWinterStreetLevelsPlayThroughWithNothingMissing) {
  TestSupport::TempFolder tmp;
  const RoadOutcome out = Play(FromLevelForty(tmp, false));
  ASSERT_EQ(out.exitCode, 0) << out.narration;
  for (int level = 41; level <= 44; ++level)
    EXPECT_TRUE(Says(out, "level " + std::to_string(level) + " won\n")) << out.narration;
  for (const JournalCall& c : ReadJournal(out.journal))
    EXPECT_FALSE(c.call == "event" && c.Name() == "custom_exception") << c.args.dump();
}

}  // namespace
