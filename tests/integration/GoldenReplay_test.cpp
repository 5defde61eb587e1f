// The road is a pure function of its touch script: two runs from fresh folders
// with the same seed and a manual clock leave byte-equal journals and equal
// final states, and both equal the committed golden file.
//   VANTAGE_REGOLD=1 integration_tests --gtest_filter='GoldenReplay*'   re-records it.
#include <gtest/gtest.h>

#include "integration/GoldenFile.h"
#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "platform/engine/Files.h"
#include "platform/support/ServiceTestSupport.h"
#include "platform/engine/DefaultAssets.h"

namespace {

using namespace RoadTests;

const std::filesystem::path kScript = std::filesystem::path(Platform::DefaultAssetsRoot()) / "Scripts/road.json";

std::string Replay(const std::filesystem::path& data) {
  RoadRun run;
  run.dataDir = data;
  run.script = kScript;
  run.seed = 7;
  run.frames = ScriptFrames(Platform::Files::ReadText(kScript).value_or(""));
  const RoadOutcome out = Play(run);
  EXPECT_EQ(out.exitCode, 0) << out.narration;
  return GoldenText(out);
}

TEST(GoldenReplay, TwoRunsAreByteEqualAndEqualTheGoldenFile) {
  TestSupport::TempFolder tmp;
  const std::string first = Replay(tmp.Path() / "first");
  const std::string second = Replay(tmp.Path() / "second");
  const std::filesystem::path golden = GoldenPath("road.txt");
  if (ExpectRunsMatchGolden(first, second, golden)) GTEST_SKIP() << "golden file re-recorded: " << golden;
}

}  // namespace
