// The whole road, recorded with playscript on the default remote values from
// a fresh install with the offers taken (the booster guns of levels 2 and 9,
// the shields of the shield offers, the starter pack and a coin pack bought),
// replayed headless: past the first cover level through the cover levels the
// stage plan draws (runners, chasers, the obstacles with their buttons and
// tutorial), the boss levels 5, 10 and 20, the stage maps, the shields and map
// at the start of the cover level 12, to the live event's home popup, its city
// and an event level won at level 21; its final state is held against the
// golden replay's file of this road.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "integration/GoldenFile.h"
#include "integration/RoadJournal.h"
#include "integration/RoadMilestones.h"
#include "integration/RoadRun.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Files.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using namespace RoadTests;

std::function<bool(const JournalCall&)> Screen(const char* name) {
  return [name](const JournalCall& c) { return c.call == "screen" && c.Name() == name; };
}

std::function<bool(const JournalCall&)> Completed(int level, const char* type = nullptr) {
  return [level, type](const JournalCall& c) {
    return c.call == "level_completed" && c.Level() == level &&
           (!type || Extra(c, std::string("\"type\":\"") + type + "\""));
  };
}

std::function<bool(const JournalCall&)> Started(int level) {
  return [level](const JournalCall& c) { return c.call == "level_started" && c.Level() == level; };
}

std::function<bool(const JournalCall&)> Offered(const char* booster) {
  return [booster](const JournalCall& c) {
    return c.call == "rewarded_placement_shown" &&
           c.args.value("placement", std::string{}) == std::string("ad_rewarded_booster_mainmenu_") + booster;
  };
}

TEST(WholeRoad, FromAFreshInstallThroughTheDrawnCoverLevelsAndTheSecondStageToAnEventLevelWon) {
  const auto script = std::filesystem::path(Platform::DefaultAssetsRoot()) / "Scripts/whole-road.json";
  TestSupport::TempFolder tmp;
  RoadRun run;
  run.dataDir = tmp.Path() / "data";
  run.script = script;
  run.frames = ScriptFrames(Platform::Files::ReadText(script).value_or(""));
  ASSERT_GT(run.frames, 0) << "record whole-road.json with playscript";
  run.keepWarnings = true;
  const RoadOutcome out = Play(run);
  ASSERT_EQ(out.exitCode, 0) << out.narration;
  // What a missing piece of content says: an animator asked for a parameter
  // or state its controller lacks, or a start-up hook nobody installed.
  ASSERT_NE(out.warnings.find("started without an application key"), std::string::npos)
      << "the run keeps its warnings:\n" << out.warnings;
  for (const char* fault : {"does not exist", "without a controller", "hook installed"}) {
    std::istringstream lines(out.warnings);
    for (std::string line; std::getline(lines, line);)
      EXPECT_EQ(line.find(fault), std::string::npos) << line;
  }
  const auto calls = ReadJournal(out.journal);
  const auto boosterGun = [](const JournalCall& c) {
    return c.call == "item_obtained" && c.args.value("item", std::string{}).starts_with("try_") &&
           c.args.dump().find("booster_screen") != std::string::npos;
  };
  const auto shieldsTaken = [](const JournalCall& c) {
    return c.call == "item_obtained" && c.args.value("item", std::string{}) == "shield";
  };
  const auto withBoosterGun = [](int level) {
    return [level](const JournalCall& c) { return Completed(level)(c) && Extra(c, "\"gun_name\":\"try_"); };
  };
  const std::vector<Milestone> milestones = {
      {"application loaded", [](auto& c) { return c.call == "application_loaded"; }},
      {"level 1 completed", Completed(1)},
      {"level 2's booster gun taken", boosterGun},
      {"level 2 failed by the hostage",
       [](auto& c) { return c.call == "level_failed" && c.Level() == 2 && c.args.dump().find("Hostage") != std::string::npos; }},
      {"level 2 won with the booster gun", withBoosterGun(2)},
      {"the starter pack's popup", Screen("StarterPackScreen")},
      {"its gun granted", StarterPackGranted},
      {"the starter pack bought", [](auto& c) { return c.call == "purchase" && c.args.dump().find("starter") != std::string::npos; }},
      {"the bank opened by the gun shop's shortage", Screen("BankScreen")},
      {"the coin pack bought", [](auto& c) { return c.call == "purchase" && c.args.dump().find("in.app.money") != std::string::npos; }},
      {"the boss level 5 completed", Completed(5, "boss")},
      {"the shield offer of level 6", Offered("shield")},
      {"its shields taken", shieldsTaken},
      {"the cover level 7 completed", Completed(7, "cover")},
      {"level 9's booster gun taken", boosterGun},
      {"the cover level 9 started", Started(9)},
      {"its tutorials", Screen("TutorialMessage")},
      {"the cover level 9 won with the booster gun", withBoosterGun(9)},
      {"the boss level 10 completed", Completed(10, "boss")},
      {"level 11's stage map", Screen("MapGpsScreen")},
      {"level 11 completed", Completed(11)},
      // The offer shows at a cover start only while no shield is owned.
      {"the cover level 12 started with a shield",
       [](auto& c) { return Started(12)(c) && Extra(c, "\"shields\":") && !Extra(c, "\"shields\":0"); }},
      {"its map", Screen("MapGpsScreen")},
      {"the cover level 12 completed", Completed(12, "cover")},
      // Shields taken at level 6 are still owned at 12; the next cover start
      // with none owned offers them and shows the map.
      {"the shield offer at the cover level 18's start", Offered("shield")},
      {"its shields taken", shieldsTaken},
      {"the cover level 18 started", Started(18)},
      {"its map", Screen("MapGpsScreen")},
      {"the cover level 18 completed", Completed(18, "cover")},
      {"the boss level 20 completed", Completed(20, "boss")},
      {"its boss chest", [](auto& c) {
         return c.call == "rewarded_placement_shown" &&
                c.args.value("placement", std::string{}) == "ad_rewarded_winscreen_boss_chest";
       }},
      {"the event's home popup", Screen("EventPopup")},
      {"the event's city", Screen("EventMain")},
      {"the level's energy spent", [](auto& c) { return c.call == "event" && c.Name() == "energy_outcome"; }},
      {"the event wave started",
       [](auto& c) {
         return c.call == "event" && c.Name() == "event_status" && c.args.value("text1", std::string{}) == "wave_started";
       }},
      {"the event level completed", Completed(21)},
  };
  EXPECT_EQ(FirstMissing(calls, milestones), "") << out.narration;
  EXPECT_EQ(Count(calls, [](auto& c) { return c.call == "purchase"; }), 2) << "the coin pack and the starter pack";
  EXPECT_EQ(Count(calls, StarterPackGranted), 1) << "the starter pack's gun granted once";
  EXPECT_EQ(Count(calls, CoinPackPaid), 1) << "the coin pack paid once";
  EXPECT_EQ(out.StoredInt("level"), 21);
  // Past level 12 the stage plan draws its cover levels at random; the road
  // wins at least one of them besides the first three.
  int coverWins = 0;
  for (int level = 1; level <= 20; ++level) coverWins += Count(calls, Completed(level, "cover"));
  EXPECT_GE(coverWins, 4) << out.narration;

  // Level, coins, gears, energy and owned items where this road leaves them:
  // the state the golden replay's file holds, which VANTAGE_REGOLD=1 re-records.
  if (std::getenv("VANTAGE_REGOLD")) GTEST_SKIP() << "the golden replay re-records whole-road.txt";
  const auto golden = Platform::Files::ReadText(GoldenPath("whole-road.txt"));
  ASSERT_TRUE(golden) << "no golden file whole-road.txt; re-record with VANTAGE_REGOLD=1";
  const size_t at = golden->find("\nstate\n");
  ASSERT_NE(at, std::string::npos) << "whole-road.txt has no state";
  EXPECT_EQ(MaskTransactions(out.state), golden->substr(at + 7))
      << "the road's final state changed; if that is meant, re-record with VANTAGE_REGOLD=1";
}

}  // namespace
