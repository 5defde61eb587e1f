// The road a fresh install meets with the default remote values, headless,
// from the recorded touch script: level 1 won, level 2 lost to the hostage and
// restarted straight into play, won, the rate popup, levels 3 to 6 won, the
// stage plan's first cover level played through its tutorials and checkpoint
// to the helicopter and the win screen, and level 8 started.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "platform/engine/Files.h"
#include "platform/support/ServiceTestSupport.h"
#include "platform/engine/DefaultAssets.h"

namespace {

using namespace RoadTests;

// Built during static initialization, before any test runs; the frame count and the replay both
// use this one path.
const std::filesystem::path kRoadScript = std::filesystem::path(Platform::DefaultAssetsRoot()) / "Scripts/road.json";

// Stored values and remote values are left as RoadRun has them, unlike the segment tests, which
// set a level. A script that cannot be read is counted as empty text, so the caller checks the
// frame count before playing.
RoadRun RoadFromScript(const std::filesystem::path& data) {
  RoadRun run;
  run.dataDir = data;
  run.script = kRoadScript;
  run.frames = ScriptFrames(Platform::Files::ReadText(kRoadScript).value_or(""));
  return run;
}

// One replay is checked three ways: the journal for the order of events, the stored state for what
// was kept, and the narration for where the run stopped.
TEST(Road, TheJournalTellsTheRoadInOrder) {
  TestSupport::TempFolder tmp;
  const RoadRun run = RoadFromScript(tmp.Path() / "data");
  ASSERT_GT(run.frames, 0) << "record the script with playscript";
  const RoadOutcome out = Play(run);
  ASSERT_EQ(out.exitCode, 0) << out.narration;
  const auto calls = ReadJournal(out.journal);

  // The steps must appear in this order, but other calls may lie between them, so only the turning
  // points are listed.
  struct Step {
    const char* what;
    std::function<bool(const JournalCall&)> is;
  } steps[] = {
      {"application loaded", [](auto& c) { return c.call == "application_loaded"; }},
      {"level 1 started", [](auto& c) { return c.call == "level_started" && c.Level() == 1; }},
      {"its first chunk started", [](auto& c) { return c.call == "chunk_started"; }},
      {"level 1 completed", [](auto& c) { return c.call == "level_completed" && c.Level() == 1; }},
      {"level 2 started", [](auto& c) { return c.call == "level_started" && c.Level() == 2; }},
      {"level 2 failed by the hostage",
       [](auto& c) {
         return c.call == "level_failed" && c.Level() == 2 &&
                c.args.dump().find("Hostage") != std::string::npos;
       }},
      {"the restart", [](auto& c) { return c.call == "event" && c.Name() == "level_restart"; }},
      {"level 2 started again", [](auto& c) { return c.call == "level_started" && c.Level() == 2; }},
      {"level 2 completed", [](auto& c) { return c.call == "level_completed" && c.Level() == 2; }},
      {"the rate popup", [](auto& c) { return c.call == "screen" && c.Name() == "AndroidRateGameScreen"; }},
      {"level 3 completed", [](auto& c) { return c.call == "level_completed" && c.Level() == 3; }},
      {"level 6 completed", [](auto& c) { return c.call == "level_completed" && c.Level() == 6; }},
      {"the cover level 7 started", [](auto& c) { return c.call == "level_started" && c.Level() == 7; }},
      {"its tutorial", [](auto& c) { return c.call == "screen" && c.Name() == "TutorialMessage"; }},
      {"level 7 completed as a cover level",
       [](auto& c) {
         // The extra data is JSON text held inside a JSON string, so dumping the arguments puts a
         // backslash before each of its quotes; the pattern has to contain those backslashes.
         return c.call == "level_completed" && c.Level() == 7 &&
                c.args.dump().find("\\\"type\\\":\\\"cover\\\"") != std::string::npos;
       }},
      {"its win screen", [](auto& c) { return c.call == "screen" && c.Name() == "LevelCompleteScreen"; }},
      {"level 8 started", [](auto& c) { return c.call == "level_started" && c.Level() == 8; }},
  };
  // Both are indexes into the journal: the first call not yet searched, and the call right after
  // the restart.
  size_t at = 0, restartAt = 0;
  for (const Step& s : steps) {
    auto it = std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(at), calls.end(), s.is);
    ASSERT_NE(it, calls.end()) << "missing after the step before: " << s.what << "\n" << out.narration;
    // Moving one past the match keeps a call from serving two steps: the second start of level 2
    // has to be a later call than the first.
    at = static_cast<size_t>(it - calls.begin()) + 1;
    // These two comparisons use the labels in the table above, so a label changed there must be
    // changed here too.
    if (std::string(s.what) == "the restart") restartAt = at;
    if (std::string(s.what) == "level 2 started again") {
      for (size_t i = restartAt; i < at; ++i) {
        EXPECT_FALSE(calls[i].call == "screen" && calls[i].Name() == "MainMenu") << "the restart skips the menu";
      }
    }
  }
  // The leading spaces and the line break pin the whole entry: level 80 or a longer key ending in
  // the same word would not match.
  EXPECT_NE(out.state.find("  level = 8\n"), std::string::npos) << out.state;
  EXPECT_NE(out.state.find("  CurrentCoverLevel = 2\n"), std::string::npos) << "the cover win moves on\n" << out.state;
  EXPECT_NE(out.state.find("  CurrentCoverCheckpoint = 0\n"), std::string::npos) << "and clears its checkpoint";
  EXPECT_NE(out.state.find("scene GameplayScene\n"), std::string::npos);
  const size_t coins = out.state.find("  coins = ");
  ASSERT_NE(coins, std::string::npos) << "the wins credit coins\n" << out.state;
  // The prefix is 10 characters long, so the number starts right after it, and stoi stops at the
  // line's end.
  EXPECT_GT(std::stoi(out.state.substr(coins + 10)), 0);
  // The script ends right after level 8's round has begun.
  const size_t last = out.narration.rfind('\n', out.narration.size() - 2);
  // The backward search began at size - 2 to step over the closing line break, so this is the
  // whole last line; anything narrated after the start of level 8 fails the comparison.
  EXPECT_EQ(out.narration.substr(last == std::string::npos ? 0 : last + 1), "level 8 started, 3 chunks\n")
      << out.narration;
}

}  // namespace
