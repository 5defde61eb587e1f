// Parts of the road past the first cover level, each recorded with playscript
// from a prepared save and replayed headless: from level 8 through the boss
// level 10 and level 11's stage map to the cover round of level 12, buying a
// coin pack in the bank the gun shop's shortage opens and the starter pack
// once its popup was closed; from level 13 through the second stage (a booster
// gun, a chest, the boss level 20 and its chest) to the event's popup, the
// city, an event level won and the city's explosion; and from level 21, the clock inside the shipped event window, to an event
// level won. The classic-only remote values keep the stage plan's random cover
// levels out, which taps cannot play yet. And level 7's cover round, lost
// past its first checkpoint, restarted there from the lose screen and won, on
// the default remote values; it also replays equal to its golden file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/AgentRunnerController.h"
#include "flow/city/EventSceneController.h"
#include "integration/GoldenFile.h"
#include "integration/RoadJournal.h"
#include "integration/RoadMilestones.h"
#include "meta/events/city/TerroristDummy.h"
#include "integration/RoadRun.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using namespace RoadTests;

RoadRun Segment(const std::filesystem::path& data, const char* script) {
  const auto file = std::filesystem::path(Platform::DefaultAssetsRoot()) / "Scripts" / script;
  RoadRun run;
  run.dataDir = data;
  run.script = file;
  run.frames = ScriptFrames(Platform::Files::ReadText(file).value_or(""));
  EXPECT_GT(run.frames, 0) << "record " << script << " with playscript";
  return run;
}

RoadOutcome PlaySegment(const std::filesystem::path& data, const char* script, int32_t level,
                        std::function<void(Platform::Engine&)> betweenFrames = {}) {
  RoadRun run = Segment(data, script);
  run.remoteConfig = ClassicRemoteConfig();
  run.storedInts = {{"level", level}};
  run.betweenFrames = std::move(betweenFrames);
  return Play(run);
}

TEST(RoadSegments, FromLevelEightThroughTheBossAndTheStageMapToTheCoverLevel) {
  TestSupport::TempFolder tmp;
  const RoadOutcome out = PlaySegment(tmp.Path() / "data", "road-from-8.json", 8);
  ASSERT_EQ(out.exitCode, 0) << out.narration;
  const auto calls = ReadJournal(out.journal);
  const std::vector<Milestone> milestones = {
      {"level 8 completed", [](auto& c) { return c.call == "level_completed" && c.Level() == 8; }},
      {"the bank opened by the gun shop's shortage", [](auto& c) { return c.call == "screen" && c.Name() == "BankScreen"; }},
      {"its coins paid", CoinPackPaid},
      {"the coin pack bought", [](auto& c) { return c.call == "purchase" && c.args.dump().find("in.app.money") != std::string::npos; }},
      {"the booster screen's gun taken",
       [](auto& c) { return c.call == "item_obtained" && c.args.dump().find("booster_screen") != std::string::npos; }},
      {"level 9 won with the booster gun",
       [](auto& c) { return c.call == "level_completed" && c.Level() == 9 && Extra(c, "\"gun_name\":\"try_"); }},
      {"the starter pack's popup shown a second time",
       [](auto& c) { return c.call == "event" && c.Name() == "iap_offer_show" && c.args.dump().find("show_number\\\":2") != std::string::npos; }},
      // The grant is told before the store's purchase record.
      {"its gun granted", StarterPackGranted},
      {"the starter pack bought", [](auto& c) { return c.call == "purchase" && c.args.dump().find("starter") != std::string::npos; }},
      {"the boss level 10 completed",
       [](auto& c) { return c.call == "level_completed" && c.Level() == 10 && Extra(c, "\"type\":\"boss\""); }},
      {"level 11's stage map", [](auto& c) { return c.call == "screen" && c.Name() == "MapGpsScreen"; }},
      {"level 11 completed", [](auto& c) { return c.call == "level_completed" && c.Level() == 11; }},
      {"the win screen's outfit taken",
       [](auto& c) { return c.call == "item_obtained" && c.args.dump().find("\"character\"") != std::string::npos; }},
      {"the cover level 12 started", [](auto& c) { return c.call == "level_started" && c.Level() == 12; }},
  };
  EXPECT_EQ(FirstMissing(calls, milestones), "") << out.narration;
  EXPECT_EQ(Count(calls, [](auto& c) { return c.call == "purchase"; }), 2) << "the coin pack and the starter pack";
  EXPECT_EQ(Count(calls, StarterPackGranted), 1) << "the starter pack's gun granted once";
  EXPECT_EQ(Count(calls, CoinPackPaid), 1) << "the coin pack paid once";
  EXPECT_NE(out.narration.find("level 12 started, "), std::string::npos) << out.narration;
}

TEST(RoadSegments, FromLevelThirteenThroughTheSecondStageToTheEventsPopup) {
  TestSupport::TempFolder tmp;
  // It stops at the event's home popup; the event itself is the level 21
  // segment's road.
  const RoadOutcome out = PlaySegment(tmp.Path() / "data", "road-from-13.json", 13);
  ASSERT_EQ(out.exitCode, 0) << out.narration;
  const auto calls = ReadJournal(out.journal);
  const auto chest = [](const JournalCall& c) {
    return c.call == "event" && c.Name() == "soft_income" && c.args.value("text1", std::string{}) == "chest_free";
  };
  const std::vector<Milestone> milestones = {
      {"level 15 completed", [](auto& c) { return c.call == "level_completed" && c.Level() == 15; }},
      {"level 16's booster gun taken",
       [](auto& c) { return c.call == "item_obtained" && c.args.dump().find("booster_screen") != std::string::npos; }},
      {"level 16 won with it",
       [](auto& c) { return c.call == "level_completed" && c.Level() == 16 && Extra(c, "\"gun_name\":\"try_"); }},
      {"the win screen's outfit taken",
       [](auto& c) { return c.call == "item_obtained" && c.args.dump().find("\"character\"") != std::string::npos; }},
      {"the starter pack's gun granted", StarterPackGranted},
      {"a stage map", [](auto& c) { return c.call == "screen" && c.Name() == "MapGpsScreen"; }},
      {"level 19's free chest opened", chest},
      {"the boss level 20 completed",
       [](auto& c) { return c.call == "level_completed" && c.Level() == 20 && Extra(c, "\"type\":\"boss\""); }},
      // A boss chest pays coins or gears.
      {"the boss chest opened",
       [chest](auto& c) {
         return chest(c) || (c.call == "event" && c.Name() == "gears_income" && c.args.value("text1", std::string{}) == "boss");
       }},
      {"the event's home popup", [](auto& c) { return c.call == "screen" && c.Name() == "EventPopup"; }},
  };
  EXPECT_EQ(FirstMissing(calls, milestones), "") << out.narration;
  EXPECT_EQ(Count(calls, StarterPackGranted), 1);
  EXPECT_EQ(Count(calls, CoinPackPaid), 1);
}

TEST(RoadSegments, FromLevelTwentyOneThroughTheEventsCityToAnEventLevelWon) {
  TestSupport::TempFolder tmp;
  const RoadOutcome out = PlaySegment(tmp.Path() / "data", "road-from-21.json", 21);
  ASSERT_EQ(out.exitCode, 0) << out.narration;
  const auto calls = ReadJournal(out.journal);
  const auto status = [](const char* what) {
    return [what](const JournalCall& c) {
      return c.call == "event" && c.Name() == "event_status" && c.args.value("text1", std::string{}) == what;
    };
  };
  const std::vector<Milestone> milestones = {
      {"the home popup", [](auto& c) { return c.call == "screen" && c.Name() == "EventPopup"; }},
      {"the event started from it", status("event_start")},
      {"the city", [](auto& c) { return c.call == "screen" && c.Name() == "EventMain"; }},
      {"the level's energy spent", [](auto& c) { return c.call == "event" && c.Name() == "energy_outcome"; }},
      {"the event wave started", status("wave_started")},
      {"the event level completed", [](auto& c) { return c.call == "level_completed" && c.Level() == 21; }},
  };
  EXPECT_EQ(FirstMissing(calls, milestones), "") << out.narration;
  EXPECT_EQ(out.StoredInt("EnergyCount"), 13) << "18 at the event's start, 5 for the level";
  EXPECT_EQ(out.StoredInt("EventWaveStarted"), 1);
}

// A save at level 7 with the road's stage plan (drawn at level 1: a cover
// level at 7) and, as a restart keeps it, the road's draw of the first cover
// level; a fresh draw from this seed picks another one. On the default remote
// values, which keep the plan's cover levels. The child notes in `resumed`
// where the second round starts: the checkpoint, the kills saved there, the
// level's kill count and its camera path's time.
RoadOutcome PlayCoverLevelSeven(const std::filesystem::path& data, const std::filesystem::path& resumed) {
  RoadRun run = Segment(data, "road-from-7.json");
  run.storedInts = {{"level", 7}, {"RegenerateStageStructureOnLevel", 11}, {"IsRestarted", 1}};
  run.storedTexts = {{"StageStructure", "4,0,1,0,0,3,4,0,4,2"}, {"RestartRandomSequence", "0"}};
  run.betweenFrames = [resumed, rounds = 0, running = false](Platform::Engine&) mutable {
    const bool now = Game::DataStorage::Data::LevelState().GameStarted;
    if (now && !running && ++rounds == 2) {
      auto* cover = Game::DataStorage::Data::SceneLinks().Cover();
      const Game::CoverPatternController* level = cover ? cover->PatternController() : nullptr;
      const Game::CamrigPathAnimator* path = level ? level->PathAnimator() : nullptr;
      std::ofstream(resumed) << Game::Var::CurrentCoverCheckpoint() << " " << Game::Var::KillsOnCheckpoint() << " "
                             << (level ? level->KilledEnemies() : -1) << " " << (path ? path->CurrentTime() : -1.0f);
    }
    running = now;
  };
  return Play(run);
}

int KillsTold(const std::string& narration, size_t from, size_t to) {
  int n = 0;
  for (size_t at = narration.find("enemy down ", from); at < to; at = narration.find("enemy down ", at + 1)) ++n;
  return n;
}

// Level 7's cover round lost past its first checkpoint by a shot at the
// hostage, restarted from the lose screen straight into the round at that
// checkpoint with the kills made before it, and won by taps that shoot again.
TEST(RoadSegments, FromLevelSevenTheCoverRoundLostRestartedAtItsCheckpointAndWon) {
  TestSupport::TempFolder tmp;
  const std::filesystem::path resumed = tmp.Path() / "resumed.txt";
  const RoadOutcome out = PlayCoverLevelSeven(tmp.Path() / "first", resumed);
  ASSERT_EQ(out.exitCode, 0) << out.narration;
  const auto calls = ReadJournal(out.journal);
  const auto started7 = [](const JournalCall& c) {
    return c.call == "level_started" && c.Level() == 7 && Extra(c, "\"type\":\"cover\"");
  };
  const auto completed7 = [](const JournalCall& c) { return c.call == "level_completed" && c.Level() == 7; };
  const auto failed7 = [](const JournalCall& c) { return c.call == "level_failed" && c.Level() == 7; };
  const std::vector<Milestone> milestones = {
      {"the cover level 7 started", started7},
      {"it failed: the hostage shot", [&](auto& c) { return failed7(c) && Extra(c, "\"fail_reason\":\"shot\""); }},
      {"the lose screen", [](auto& c) { return c.call == "screen" && c.Name() == "GameOverScreen"; }},
      {"restarted from it", [](auto& c) { return c.call == "event" && c.Name() == "level_restart"; }},
      {"the cover level 7 started again", started7},
      {"level 7 completed", completed7},
      {"level 8's home screen", [](auto& c) { return c.call == "screen" && c.Name() == "MainMenu"; }},
  };
  EXPECT_EQ(FirstMissing(calls, milestones), "") << out.narration;
  EXPECT_EQ(Count(calls, started7), 2);
  EXPECT_EQ(Count(calls, failed7), 1);
  EXPECT_EQ(Count(calls, completed7), 1);
  // The restart goes straight into the round: no home screen in between.
  const auto restart = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.Name() == "level_restart"; });
  const auto again = std::find_if(restart, calls.end(), started7);
  EXPECT_TRUE(std::none_of(restart, again, [](auto& c) { return c.call == "screen" && c.Name() == "MainMenu"; }));

  // The second round starts at checkpoint 1 with the kills saved there: all
  // of the first round's but those after the checkpoint, before the shot at
  // the hostage.
  const size_t lost = out.narration.find("level 7 lost: hostage down\n");
  ASSERT_NE(lost, std::string::npos) << out.narration;
  int checkpoint = -1, savedKills = -1, levelKills = -1;
  float pathTime = -1;
  std::ifstream(resumed) >> checkpoint >> savedKills >> levelKills >> pathTime;
  EXPECT_EQ(checkpoint, 1);
  EXPECT_GT(savedKills, 0);
  EXPECT_LE(savedKills, KillsTold(out.narration, 0, lost));
  EXPECT_EQ(levelKills, savedKills) << "the kills as saved";
  EXPECT_GT(pathTime, 0) << "the camera resumes along its path";
  // Taps after the restart shoot: the win's kills come after it.
  const size_t won = out.narration.find("level 7 won\n", lost);
  ASSERT_NE(won, std::string::npos) << out.narration;
  EXPECT_GT(KillsTold(out.narration, lost, won), 0) << "no shot after the restart\n" << out.narration;

  // Progress neither lost nor doubled: one level on, one cover level on,
  // the checkpoint cleared, the level's coins paid once.
  EXPECT_EQ(out.StoredInt("level"), 8);
  EXPECT_EQ(out.StoredInt("CurrentCoverLevel"), 2);
  EXPECT_EQ(out.StoredInt("CurrentCoverCheckpoint"), 0);
  const std::map<int, int> paid = CoinsPaidByLevel(calls);
  ASSERT_EQ(paid.size(), 1u) << out.journal;
  EXPECT_GT(paid.at(7), 0);
  EXPECT_EQ(out.StoredInt("coins"), paid.at(7));

  const RoadOutcome second = PlayCoverLevelSeven(tmp.Path() / "second", tmp.Path() / "resumed-second.txt");
  const std::filesystem::path golden = GoldenPath("road-from-7.txt");
  if (ExpectRunsMatchGolden(GoldenText(out), GoldenText(second), golden))
    GTEST_SKIP() << "golden file re-recorded: " << golden;
}

}  // namespace
