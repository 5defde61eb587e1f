// Parts of the road past the first cover level, each recorded with playscript
// from a prepared save and replayed headless: from level 8 through the boss
// level 10 and level 11's stage map to the cover round of level 12, buying a
// coin pack in the bank the gun shop's shortage opens and the starter pack
// once its popup was closed; from level 13 through the second stage (a booster
// gun, a chest, the boss level 20 and its chest) to the event's popup, the
// city, an event level won and the city's explosion; and from level 21, the clock inside the shipped event window, to an event
// level won. The classic-only remote values keep the stage plan's random cover
// levels out, which taps cannot play yet.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/data/Var.h"
#include "flow/city/EventSceneController.h"
#include "integration/RoadJournal.h"
#include "meta/events/city/TerroristDummy.h"
#include "integration/RoadRun.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using namespace RoadTests;

struct Milestone {
  const char* what;
  std::function<bool(const JournalCall&)> is;
};

RoadOutcome PlaySegment(const std::filesystem::path& data, const char* script, int32_t level,
                        std::function<void(Platform::Engine&)> betweenFrames = {}) {
  const auto file = std::filesystem::path(Platform::DefaultAssetsRoot()) / "Scripts" / script;
  RoadRun run;
  run.dataDir = data;
  run.script = file;
  run.remoteConfig = ClassicRemoteConfig();
  run.storedInts = {{"level", level}};
  run.frames = ScriptFrames(Platform::Files::ReadText(file).value_or(""));
  run.betweenFrames = std::move(betweenFrames);
  EXPECT_GT(run.frames, 0) << "record " << script << " with playscript";
  return Play(run);
}

// The milestones in this order in the journal; the first one missing, or "".
std::string FirstMissing(const std::vector<JournalCall>& calls, const std::vector<Milestone>& milestones) {
  size_t at = 0;
  for (const Milestone& m : milestones) {
    while (at < calls.size() && !m.is(calls[at])) ++at;
    if (at == calls.size()) return m.what;
    ++at;
  }
  return "";
}

bool Extra(const JournalCall& c, const std::string& text) {
  return c.args.value("extra", std::string{}).find(text) != std::string::npos;
}

int Count(const std::vector<JournalCall>& calls, const std::function<bool(const JournalCall&)>& is) {
  int n = 0;
  for (const JournalCall& c : calls) n += is(c) ? 1 : 0;
  return n;
}

bool StarterPackGranted(const JournalCall& c) {
  return c.call == "item_obtained" && c.args.value("source", std::string{}) == "IAP" &&
         c.args.dump().find("starterpack_screen") != std::string::npos;
}

bool CoinPackPaid(const JournalCall& c) {
  return c.call == "event" && c.Name() == "soft_income" && c.args.value("text1", std::string{}) == "bank";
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
      {"the boss chest opened", chest},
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

}  // namespace
