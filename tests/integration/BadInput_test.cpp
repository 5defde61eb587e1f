// What a player cannot break: taps where nothing listens change nothing, and
// a damaged preferences file starts the game afresh at level 1.
#include <gtest/gtest.h>

#include <fstream>

#include "integration/RoadRun.h"
#include "platform/engine/Files.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using namespace RoadTests;

// Loading (2 s), the level built behind its fade, the menu waiting.
constexpr int64_t kToTheMenu = 6 * 60;

TEST(BadInput, TapsOffScreenOrDuringTheLoadingAndItsFadeChangeNothing) {
  TestSupport::TempFolder tmp;
  RoadRun quiet;
  quiet.dataDir = tmp.Path() / "quiet";
  quiet.frames = kToTheMenu;
  const RoadOutcome untouched = Play(quiet);
  ASSERT_EQ(untouched.exitCode, 0);
  ASSERT_NE(untouched.narration.find("level 1 loaded"), std::string::npos) << untouched.narration;

  // The loading bar, the fade into the level, and points off every edge.
  tmp.Write("taps.json", R"({"screen": [540, 960], "events": [
      {"t": 0.3, "type": "tap", "x": 270, "y": 480},
      {"t": 1.1, "type": "tap", "x": 100, "y": 200},
      {"t": 2.05, "type": "tap", "x": 270, "y": 480},
      {"t": 2.2, "type": "tap", "x": 400, "y": 700},
      {"t": 4.5, "type": "tap", "x": -40, "y": 480},
      {"t": 4.8, "type": "tap", "x": 270, "y": -60},
      {"t": 5.1, "type": "tap", "x": 900, "y": 2000}]})");
  RoadRun tapped = quiet;
  tapped.dataDir = tmp.Path() / "tapped";
  tapped.script = tmp.Path() / "taps.json";
  const RoadOutcome touched = Play(tapped);
  ASSERT_EQ(touched.exitCode, 0);
  EXPECT_EQ(touched.narration, untouched.narration);
  EXPECT_EQ(touched.state, untouched.state) << "no round started, no screen changed, nothing stored";
}

TEST(BadInput, ADamagedPreferencesFileStartsAtLevelOne) {
  TestSupport::TempFolder tmp;
  const auto data = tmp.Path() / "data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "preferences.db", std::ios::binary) << std::string(4096, '\x7f') << "level=9";
  RoadRun run;
  run.dataDir = data;
  run.frames = kToTheMenu;
  const RoadOutcome out = Play(run);
  ASSERT_EQ(out.exitCode, 0);
  EXPECT_NE(out.narration.find("level 1 loaded"), std::string::npos) << out.narration;
  EXPECT_TRUE(std::filesystem::exists(data / "preferences.db.damaged-1")) << "the damaged file is kept aside";
}

}  // namespace
