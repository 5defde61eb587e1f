// The dump JSON packs back to the very bytes it was printed from, and
// refuses numbers that do not fit their fields.
#include "chunks/authoring/ChunkJson.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Files.h"
#include "platform/engine/DefaultAssets.h"

using namespace ChunkSaveSystem;

namespace {

// Each test sends a chunk through text: ChunkFileToJson makes the dump, the dump is printed and
// parsed, and ChunkFileFromJson and WriteChunkFile turn it back into bytes. The first test starts
// from chunk files on disk, the others from records filled in by hand. Refusals are tested by
// changing one value of a good dump through a JSON pointer, so a failure points at a single field.
TEST(ChunkJson, DumpsPackBackToTheSameBytes) {
  for (const char* name : {"tutorial_entrance", "tutorial_kill", "middle_1", "default_roof_1"}) {
    auto bytes = Platform::Files::ReadBytes(std::filesystem::path(Platform::DefaultAssetsRoot()) / "ChunksData" /
                                            (std::string(name) + ".bytes"));
    ASSERT_TRUE(bytes) << name;
    ChunkReadResult read = ReadChunkFile(*bytes);
    ASSERT_TRUE(read.Ok()) << read.error;
    // Printing and parsing again makes the number text part of the trip: a float that lost digits
    // in print would come back as other bytes.
    const nlohmann::json dump = nlohmann::json::parse(ChunkFileToJson(*read.file).dump());
    EXPECT_EQ(WriteChunkFile(ChunkFileFromJson(dump)), *bytes) << name;
  }
}

TEST(ChunkJson, CoverRecordsPackBackAndRefuseIntegersThatDoNotFit) {
  ChunkFile f;
  f.objects.push_back({});
  auto& c = f.blocks.cover;
  c.IsCorrect = true;
  c.AgentEnabled = true;
  c.CameraOffset = {1, 2, 3};
  c.Waypoints.push_back({{0, 1, 2}, 15});
  c.CamrigPath.push_back({{1, 2, {{0, 0, 0, 0, 0, 0.5f, 1}}}, 8.5f});
  c.SpawnPoints.push_back({0, 1, 10, 0.3f, 0, 3.6f, 4.4f, 1, 600, 1});
  c.SpawnPath = {0};
  c.AgentWaypoints.push_back({4, 0, 8});
  c.KillingRigidbodies.push_back({0, 5, 100, {0, 1, 0}, true});
  c.KillingAnimated.push_back({0, 5, 100, {0, 2, 0}, {0, 90, 0}, 1, 0.5f, false});
  c.LookAtUp = 0.4f;
  c.Checkpoints.push_back({0, 1});
  c.ExplosionHandlers.push_back({0, {0}, {0, 0}});
  c.Annihilators.push_back({0, 30});
  c.SecondaryHostages.push_back({});  // its spawner id is unset
  c.Elevators.push_back({0, 1.2f, 3, 1, 4});
  c.BridgeImpulseDatas.push_back({0, 7, {0, 0, 1}});
  c.GeneratedBuildingDatas.push_back({0, {1, 2, 3}, {0, 1, 0}});
  const nlohmann::json dump = nlohmann::json::parse(ChunkFileToJson(f).dump());
  // The unset id is printed as 65535, the largest unsigned 16-bit value, and not left out, so it
  // must be accepted on the way back.
  EXPECT_EQ(dump["blocks"]["coverMode"]["SecondaryHostages"][0]["SpawnerId"], 65535);
  // No file on disk supplies the expected bytes here, so the direct write of the same records
  // does.
  EXPECT_EQ(WriteChunkFile(ChunkFileFromJson(dump)), WriteChunkFile(f));
  for (const char* at : {"/blocks/coverMode/ControllerId", "/blocks/coverMode/SpawnPoints/0/PointType",
                         "/blocks/coverMode/SecondaryHostages/0/SpawnerId", "/blocks/coverMode/SpawnPath/0"}) {
    nlohmann::json bad = dump;
    // 70000 is above 65535. A plain cast to 16 bits would quietly store 4464 (70000 - 65536) and
    // name some other record.
    bad[nlohmann::json::json_pointer(at)] = 70000;
    EXPECT_THROW((void)ChunkFileFromJson(bad), ChunkWriteError) << at;
  }
}

TEST(ChunkJson, OutOfRangeNumbersAreRefused) {
  ChunkFile f;
  f.objects.push_back({});
  f.blocks.Get<ExplosiveData>().push_back({0, 1, 1, 0, 1, false, 1, 9});
  // 0.75 is three quarters of a turn, so 270 degrees. The accepted range starts at 0 and stops
  // short of 1.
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
  // The unchanged dump has to pack first, or the cases below could throw for a reason other than
  // their own edit.
  EXPECT_NO_THROW((void)WriteChunkFile(ChunkFileFromJson(good)));
  for (const Case& k : cases) {
    nlohmann::json bad = good;
    bad[k.at] = k.value;
    // Either step may refuse, with any exception type; what matters is that no bytes come out.
    EXPECT_ANY_THROW((void)WriteChunkFile(ChunkFileFromJson(bad))) << k.name;
  }
}

}  // namespace
