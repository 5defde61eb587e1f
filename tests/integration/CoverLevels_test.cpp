// A start at the cover level 12 and a win into it both reach its round in
// the cover scene, with the game wired as the binary wires it.
#include <gtest/gtest.h>

#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "integration/StandInPlayer.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using namespace RoadTests;

bool Says(const RoadOutcome& out, const std::string& line) { return out.narration.find(line) != std::string::npos; }

int CustomExceptions(const RoadOutcome& out) {
  int n = 0;
  for (const JournalCall& c : ReadJournal(out.journal))
    if (c.call == "event" && c.Name() == "custom_exception") ++n;
  return n;
}

TEST(CoverLevels, AStartAtTheCoverLevelTwelveReachesARound) {
  TestSupport::TempFolder tmp;
  RoadRun run;
  run.dataDir = tmp.Path() / "data";
  run.storedInts = {{"level", 12}};
  run.frames = 900;
  run.betweenFrames = [](Platform::Engine&) { StartFromTheMenu(); };
  const RoadOutcome out = Play(run);
  ASSERT_EQ(out.exitCode, 0) << out.narration;
  EXPECT_TRUE(Says(out, "level 12 loaded\n")) << out.narration;
  EXPECT_TRUE(Says(out, "level 12 started, ")) << out.narration;
  EXPECT_EQ(CustomExceptions(out), 0) << out.journal;
}

TEST(CoverLevels, AWinIntoTheCoverLevelTwelveReachesItsRound) {
  TestSupport::TempFolder tmp;
  RoadRun run;
  run.dataDir = tmp.Path() / "data";
  run.storedInts = {{"level", 11}};
  // Level 11 must be a classic level to be won in time; the default plan may
  // draw a cover one there.
  run.remoteConfig = ClassicRemoteConfig();
  run.frames = 2400;
  run.betweenFrames = [](Platform::Engine& engine) {
    StartFromTheMenu();
    DownEveryEnemy(engine);
    LeaveTheWinScreen();
  };
  const RoadOutcome out = Play(run);
  ASSERT_EQ(out.exitCode, 0) << out.narration;
  EXPECT_TRUE(Says(out, "level 11 won\n")) << out.narration;
  EXPECT_TRUE(Says(out, "level 12 started, ")) << out.narration;
  EXPECT_EQ(CustomExceptions(out), 0) << out.journal;
}

}  // namespace
