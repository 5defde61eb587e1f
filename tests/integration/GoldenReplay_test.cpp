// A road is a pure function of its touch script: two runs from fresh folders
// with the same seed and a manual clock leave byte-equal journals and equal
// final states, and both equal the committed golden file. The whole road is
// also played by the game binary, whose journal and stored keys must be the
// same. Each whole-road case plays on its own, so that ctest runs them side by
// side.
//   VANTAGE_REGOLD=1 integration_tests --gtest_filter='GoldenReplay*'   re-records the files.
// The short road's file stays for the tests that read it (the game's key
// list, the window run).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <variant>

#include "app/ShellRun.h"
#include "integration/GoldenFile.h"
#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Files.h"
#include "platform/engine/Preferences.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using namespace RoadTests;

const std::filesystem::path kScripts = std::filesystem::path(Platform::DefaultAssetsRoot()) / "Scripts";

int64_t Frames(const std::filesystem::path& script) {
  return ScriptFrames(Platform::Files::ReadText(script).value_or(""));
}

std::string Replay(const std::filesystem::path& script, const std::filesystem::path& data) {
  RoadRun run;
  run.dataDir = data;
  run.script = script;
  run.seed = 7;
  run.frames = Frames(script);
  const RoadOutcome out = Play(run);
  EXPECT_EQ(out.exitCode, 0) << out.narration;
  return MaskTransactions(GoldenText(out));
}

void ExpectTwoRunsMatch(const char* script, const char* golden) {
  TestSupport::TempFolder tmp;
  const std::string first = Replay(kScripts / script, tmp.Path() / "first");
  const std::string second = Replay(kScripts / script, tmp.Path() / "second");
  const std::filesystem::path file = GoldenPath(golden);
  if (ExpectRunsMatchGolden(first, second, file)) GTEST_SKIP() << "golden file re-recorded: " << file;
}

TEST(GoldenReplay, TwoRunsOfTheShortRoadAreByteEqualAndEqualItsGoldenFile) {
  ExpectTwoRunsMatch("road.json", "road.txt");
}

TEST(GoldenReplay, TwoRunsOfTheWholeRoadAreByteEqualAndEqualItsGoldenFile) {
  ExpectTwoRunsMatch("whole-road.json", "whole-road.txt");
}

// The stored keys as a golden file's state lists them.
std::string StoredKeys(const std::filesystem::path& database) {
  Platform::SqlitePreferences prefs(database);
  std::string out = "keys\n";
  for (const auto& [key, value] : prefs.Values())
    std::visit([&](const auto& v) { out += fmt::format("  {} = {}\n", key, v); }, value);
  return out;
}

// Where a golden file's journal and its keys are.
struct GoldenParts {
  std::string journal, keys;
};

GoldenParts Parts(const std::string& golden) {
  const size_t journal = golden.find("journal\n"), state = golden.find("\nstate\nkeys\n");
  if (journal != 0 || state == std::string::npos) return {};
  const size_t keys = state + 7, level = golden.find("\nlevel ", keys);
  if (level == std::string::npos) return {};
  return {golden.substr(8, state + 1 - 8), golden.substr(keys, level + 1 - keys)};
}

// The game binary plays the recorded whole road headless as `make run` does:
// what it journals and stores is what the in-process runs leave.
TEST(GoldenReplay, TheBinaryPlaysTheWholeRoadAsItsGoldenFileHolds) {
  if (std::getenv("VANTAGE_REGOLD")) GTEST_SKIP() << "the in-process runs record the file";
  const std::filesystem::path script = kScripts / "whole-road.json";
  const int64_t frames = Frames(script);
  ASSERT_GT(frames, 0) << "record whole-road.json with playscript";
  const auto file = Platform::Files::ReadText(GoldenPath("whole-road.txt"));
  ASSERT_TRUE(file) << "no golden file; re-record with VANTAGE_REGOLD=1";
  const GoldenParts golden = Parts(*file);
  ASSERT_FALSE(golden.journal.empty()) << "the golden file holds a journal and its state's keys";

  TestSupport::TempFolder tmp;
  const std::filesystem::path data = tmp.Path() / "data";
  std::filesystem::create_directories(data);
  const AppTests::RunResult run = AppTests::RunShell(
      "SDL_AUDIODRIVER=dummy " + AppTests::Quote(VANTAGE_BINARY) + " --headless --log-level warning --seed 7 --frames " +
      std::to_string(frames) + " --script " + AppTests::Quote(script.string()) + " --data-dir " +
      AppTests::Quote(data.string()));
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string journal = MaskTransactions(Platform::Files::ReadText(data / "analytics.jsonl").value_or(""));
  EXPECT_EQ(journal, golden.journal) << "the binary's journal";
  EXPECT_EQ(MaskTransactions(StoredKeys(data / "preferences.db")), golden.keys) << "the binary's stored keys";
}

}  // namespace
