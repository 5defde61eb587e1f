#pragma once
// A replay held against its committed golden file: two runs of the same
// script must leave byte-equal journals and final states, and both must equal
// the file.   VANTAGE_REGOLD=1 re-records the files of the tests it runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Files.h"

namespace RoadTests {

inline std::filesystem::path GoldenPath(const char* name) {
  return std::filesystem::path(Platform::DefaultAssetsRoot()) / "../tests/integration/golden" / name;
}

// What a golden file holds of a run.
inline std::string GoldenText(const RoadOutcome& out) { return "journal\n" + out.journal + "state\n" + out.state; }

// True when the file was re-recorded instead (the caller then skips).
inline bool ExpectRunsMatchGolden(const std::string& first, const std::string& second, const std::filesystem::path& golden) {
  EXPECT_GT(first.size(), 100u);
  EXPECT_EQ(first, second) << "the same script gave two runs";
  if (std::getenv("VANTAGE_REGOLD")) {
    std::ofstream(golden, std::ios::binary) << first;
    return true;
  }
  const auto text = Platform::Files::ReadText(golden);
  EXPECT_TRUE(text) << "no golden file " << golden << "; re-record with VANTAGE_REGOLD=1";
  if (text) {
    EXPECT_EQ(first, *text) << "the replay changed; if that is meant, re-record with VANTAGE_REGOLD=1";
  }
  return false;
}

}  // namespace RoadTests
