// The road killed at random frames and started again on the same data folder,
// as a phone kills a game: each restart shows the progress that was stored,
// the coins an uninterrupted road had at that progress, and a journal that
// tells of no win the stored progress does not know, but for a cover win
// killed while its helicopter flies off.
//   VANTAGE_ROAD_KILLS=500 integration_tests --gtest_filter='RoadKillLoop*'   the long run, by hand
// (VANTAGE_ROAD_KILL_SEED picks other frames).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Files.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using namespace RoadTests;

const std::filesystem::path kScript = std::filesystem::path(Platform::DefaultAssetsRoot()) / "Scripts/road.json";

RoadRun Road(const std::filesystem::path& data) {
  RoadRun run;
  run.dataDir = data;
  run.script = kScript;
  run.frames = ScriptFrames(Platform::Files::ReadText(kScript).value_or(""));
  return run;
}

TEST(RoadKillLoop, NoKillLosesCoinsOrJournalsAWinThatWasNotStored) {
  const int64_t kills = FromEnvironment("VANTAGE_ROAD_KILLS", 20);
  const auto seed = static_cast<uint32_t>(FromEnvironment("VANTAGE_ROAD_KILL_SEED", 33));
  TestSupport::TempFolder tmp;

  // What an uninterrupted road holds at each level: the coins of the levels before it.
  const RoadRun road = Road(tmp.Path() / "whole");
  ASSERT_GT(road.frames, 0);
  const RoadOutcome whole = Play(road);
  ASSERT_EQ(whole.exitCode, 0) << whole.narration;
  const std::map<int, int> paid = CoinsPaidByLevel(ReadJournal(whole.journal));
  const auto coinsAt = [&](int level) {
    int sum = 0;
    for (const auto& [won, coins] : paid) sum += won < level ? coins : 0;
    return sum;
  };
  ASSERT_EQ(whole.StoredInt("coins"), coinsAt(whole.StoredInt("level").value_or(1))) << whole.state;

  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> frameOf(1, road.frames);
  std::map<int, int> restartsAtLevel;
  int notKilled = 0, wrongCoins = 0, strayWins = 0, owedLeft = 0, paidAtStart = 0, coverFlights = 0;
  const auto levelIncomes = [](const std::string& journal) {
    int n = 0;
    for (const JournalCall& c : ReadJournal(journal))
      n += c.call == "event" && c.Name() == "soft_income" && c.args.value("text1", std::string{}) == "level" ? 1 : 0;
    return n;
  };
  for (int64_t k = 0; k < kills; ++k) {
    RoadRun run = Road(tmp.Path() / "killed");
    std::filesystem::remove_all(run.dataDir);
    run.killInFrame = frameOf(random);
    const RoadOutcome killed = Play(run);
    notKilled += killed.killed ? 0 : 1;

    RoadRun reopen;
    reopen.dataDir = run.dataDir;
    reopen.frames = 400;  // loading and the first scene
    const RoadOutcome again = Play(reopen);
    ASSERT_EQ(again.exitCode, 0) << "killed in frame " << run.killInFrame;
    const int level = again.StoredInt("level").value_or(1);
    ++restartsAtLevel[level];
    const int coins = again.StoredInt("coins").value_or(0);
    if (coins != coinsAt(level)) {
      ++wrongCoins;
      ADD_FAILURE() << "killed in frame " << run.killInFrame << ": level " << level << " with " << coins
                    << " coins, an uninterrupted road has " << coinsAt(level);
    }
    owedLeft += again.StoredInt("OwedLevelCoins") ? 1 : 0;
    // The kill came between a win and its plate's payment.
    paidAtStart += levelIncomes(again.journal) > levelIncomes(killed.journal) ? 1 : 0;
    const std::vector<JournalCall> told = ReadJournal(again.journal);
    for (size_t i = 0; i < told.size(); ++i) {
      const JournalCall& c = told[i];
      if (c.call != "level_completed" || c.Level() < level) continue;
      // A cover win is told as the hostage reaches the finish and stored once
      // the helicopter has flown off: a kill in that flight plays the level
      // again, with nothing paid for it.
      const bool inFlight = c.Level() == level && c.args.value("extra", std::string{}).find("\"type\":\"cover\"") !=
                                                      std::string::npos;
      const bool last = std::none_of(told.begin() + static_cast<std::ptrdiff_t>(i) + 1, told.end(),
                                     [](const JournalCall& later) { return later.call == "level_completed"; });
      if (inFlight && last) {
        ++coverFlights;
        continue;
      }
      ++strayWins;
      ADD_FAILURE() << "killed in frame " << run.killInFrame << ": the journal has level " << c.Level()
                    << " won, the stored progress is at level " << level;
    }
  }
  std::cout << "road kill loop: " << kills << " kills (seed " << seed << ", frames 1-" << road.frames << ")";
  for (const auto& [level, n] : restartsAtLevel) std::cout << ", " << n << " restarted at level " << level;
  std::cout << "; " << paidAtStart << " paid a win's owed coins at the restart; " << wrongCoins
            << " with other coins, " << strayWins << " stray wins, " << coverFlights << " killed in a cover win's flight, "
            << owedLeft << " with coins still owed\n";
  EXPECT_EQ(notKilled, 0);
  EXPECT_EQ(owedLeft, 0);
}

}  // namespace
