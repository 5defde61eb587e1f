// The dump JSON packs back to the very bytes it was printed from, and
// refuses numbers that do not fit their fields.
#include "chunks/authoring/ChunkJson.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Files.h"
#include "platform/engine/DefaultAssets.h"

using namespace ChunkSaveSystem;

namespace {

TEST(ChunkJson, DumpsPackBackToTheSameBytes) {
  for (const char* name : {"tutorial_entrance", "tutorial_kill", "middle_1", "default_roof_1"}) {
    auto bytes = Platform::Files::ReadBytes(std::filesystem::path(Platform::DefaultAssetsRoot()) / "ChunksData" /
                                            (std::string(name) + ".bytes"));
    ASSERT_TRUE(bytes) << name;
    ChunkReadResult read = ReadChunkFile(*bytes);
    ASSERT_TRUE(read.Ok()) << read.error;
    const nlohmann::json dump = nlohmann::json::parse(ChunkFileToJson(*read.file).dump());
    EXPECT_EQ(WriteChunkFile(ChunkFileFromJson(dump)), *bytes) << name;
  }
}

TEST(ChunkJson, CoverRecordsArePrintedButNotPackedYet) {
  ChunkFile f;
  f.objects.push_back({});
  f.blocks.cover.IsCorrect = true;
  f.blocks.cover.SecondaryHostages.push_back({});
  const nlohmann::json dump = ChunkFileToJson(f);
  EXPECT_EQ(dump["blocks"]["coverMode"]["SecondaryHostages"][0]["SpawnerId"], 65535);
  EXPECT_THROW((void)ChunkFileFromJson(dump), ChunkWriteError);
}

TEST(ChunkJson, OutOfRangeNumbersAreRefused) {
  ChunkFile f;
  f.objects.push_back({});
  f.blocks.Get<ExplosiveData>().push_back({0, 1, 1, 0, 1, false, 1, 9});
  f.blocks.Get<RoundPatternBoundsExtensionData>().push_back({0, 25, 0.75f});
  const nlohmann::json good = ChunkFileToJson(f);
  struct Case {
    const char* name;
    nlohmann::json::json_pointer at;
    nlohmann::json value;
  };
  const Case cases[] = {
      {"prefab id", nlohmann::json::json_pointer("/objects/0/prefabId"), 70000},
      {"negative id", nlohmann::json::json_pointer("/objects/0/id"), -1},
      {"rotation", nlohmann::json::json_pointer("/objects/0/rotation/1"), 40000},
      {"damage as text", nlohmann::json::json_pointer("/blocks/explosives/0/damage"), "lots"},
      {"explosion effect", nlohmann::json::json_pointer("/blocks/explosives/0/explosionPrefab"), 4000},
      // A start direction is a fraction of a turn: degrees would read as whole turns.
      {"start direction in degrees", nlohmann::json::json_pointer("/blocks/roundBounds/0/startDirection"), 90},
      {"a whole turn", nlohmann::json::json_pointer("/blocks/roundBounds/0/startDirection"), 1},
      {"negative start direction", nlohmann::json::json_pointer("/blocks/roundBounds/0/startDirection"), -0.25},
  };
  EXPECT_NO_THROW((void)WriteChunkFile(ChunkFileFromJson(good)));
  for (const Case& k : cases) {
    nlohmann::json bad = good;
    bad[k.at] = k.value;
    EXPECT_ANY_THROW((void)WriteChunkFile(ChunkFileFromJson(bad))) << k.name;
  }
}

}  // namespace
