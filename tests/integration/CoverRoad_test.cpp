// The cover road: a save at level 12 (the fixed cover level) played headless
// as the binary wires it, from the menu into the round, which runs on; the
// hostage's shield stays with it only while a shield booster is owned.
#include <gtest/gtest.h>

#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "integration/StandInPlayer.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using namespace RoadTests;

bool Says(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

int CustomExceptions(const RoadOutcome& out) {
  int n = 0;
  for (const JournalCall& c : ReadJournal(out.journal))
    if (c.call == "event" && c.Name() == "custom_exception") ++n;
  return n;
}

TEST(CoverRoad, ASaveAtLevelTwelvePlaysTheCoverRoundWithTheShieldItOwns) {
  struct Case {
    const char* name;
    int shields;
  } cases[] = {{"no shield booster", 0}, {"one shield booster", 1}};
  for (const Case& c : cases) {
    TestSupport::TempFolder tmp;
    RoadRun run;
    run.dataDir = tmp.Path() / "data";
    run.storedInts = {{"level", 12}, {"shield_booster_count", c.shields}};
    run.frames = 60 * 20;
    run.betweenFrames = [](Platform::Engine& engine) {
      StartFromTheMenu();
      DownEveryEnemy(engine);
    };
    const RoadOutcome out = Play(run);
    ASSERT_EQ(out.exitCode, 0) << c.name << "\n" << out.narration;
    EXPECT_TRUE(Says(out.narration, "level 12 started, ")) << c.name << "\n" << out.narration;
    EXPECT_TRUE(Says(out.state, "scene CoverMode\n")) << c.name;
    EXPECT_TRUE(Says(out.state, "level 12 mode 3 started true game true")) << c.name << ": the round runs on\n" << out.narration;
    EXPECT_EQ(Says(out.state, "HostageShield(Clone) on"), c.shields > 0) << c.name;
    EXPECT_EQ(CustomExceptions(out), 0) << c.name << "\n" << out.journal;
  }
}

}  // namespace
