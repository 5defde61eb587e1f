// Remote values come from outside: every integer key at each edge of its type
// (the default taking the place of what is out of its range) still plays the
// recorded road through a win and its win screen without one overflow (the
// sanitizers stop the child at the first).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/remote/TolvKitGameConfig.h"
#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Files.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using namespace RoadTests;

const std::filesystem::path kRoadScript = std::filesystem::path(Platform::DefaultAssetsRoot()) / "Scripts/road.json";

TEST(RemoteEdges, AWinPlaysWithEveryIntegerKeyAtEachEdge) {
  TestSupport::TempFolder tmp;
  for (int64_t value : {int64_t{INT32_MIN}, int64_t{-1}, int64_t{0}, int64_t{INT32_MAX}}) {
    SCOPED_TRACE(value);
    nlohmann::json settings = nlohmann::json::object();
    for (const Game::Configs::RemoteKeyInfo& info : Game::Configs::kRemoteKeys)
      if (info.type == Game::Configs::RemoteType::Int) settings[std::string(info.key)] = value;
    // No cover scene exists yet: the stage plan keeps to classic levels, as on every road.
    settings["cover_mode_generate_random_levels"] = 0;
    const auto file = tmp.Path() / ("remote" + std::to_string(value) + ".json");
    std::ofstream(file) << nlohmann::json{{"game_settings", settings}}.dump();

    RoadRun run;
    run.dataDir = tmp.Path() / ("data" + std::to_string(value));
    run.script = kRoadScript;
    run.remoteConfig = file;
    run.frames = ScriptFrames(Platform::Files::ReadText(kRoadScript).value_or(""));
    const RoadOutcome out = Play(run);
    ASSERT_EQ(out.exitCode, 0) << out.narration;
    const auto calls = ReadJournal(out.journal);
    const auto has = [&](const char* call, int level) {
      return std::any_of(calls.begin(), calls.end(), [&](auto& c) { return c.call == call && c.Level() == level; });
    };
    // 0 and -1 lie inside most ranges and rebuild level 1 (another chunk
    // count, other enemies), so the recorded taps need not win it there; the
    // run must still end cleanly, which the exit code above says.
    if (value == 0 || value == -1) continue;
    EXPECT_TRUE(has("level_completed", 1)) << out.narration;
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](auto& c) { return c.call == "screen" && c.Name() == "LevelCompleteScreen"; }))
        << out.narration;
    // 0 and -1 lie inside most ranges and change the win screen (an outfit
    // reward at once) from the one the taps were recorded on; the type's own
    // edges give the defaults' road, on into the next level.
    if (value == INT32_MIN || value == INT32_MAX) {
      EXPECT_TRUE(has("level_started", 2)) << out.narration;
    }
  }
}

}  // namespace
