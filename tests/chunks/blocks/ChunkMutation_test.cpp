// Damaged chunk files either fail with an error and build nothing, or build
// whole: truncations, extreme values in every count and length field, and
// seeded bit flips of a real chunk.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "../../support/EngineFixture.h"
#include "chunks/blocks/ChunkEditor.h"
#include "chunks/format/ChunkFile.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/settings/GlobalSettings.h"
#include "cover/tutorials/TutorialExtension.h"
#include "platform/engine/Files.h"
#include "shooting/templates/ShootingTemplates.h"
#include "platform/engine/DefaultAssets.h"

using namespace ChunkSaveSystem;

namespace {

class ChunkMutationTest : public TestSupport::EngineTest {
 protected:
  // The engine comes up first because the config is loaded through its resources. The prefab table
  // then goes into a global setting, which outlives the test object and so has to be undone in
  // TearDown.
  void SetUp() override {
    EngineTest::SetUp();
    RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    CoverMode::RegisterChunkExtensions();
    auto config = engine->GetResources().Load<ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
    ASSERT_TRUE(config);
    Game::GlobalSettings::SetChunkPrefabConfig(config);
    root = Make("GameRoot");
    auto bytes = Platform::Files::ReadBytes(std::filesystem::path(Platform::DefaultAssetsRoot()) / "ChunksData/middle_1.bytes");
    ASSERT_TRUE(bytes);
    original = *bytes;
  }
  void TearDown() override {
    // Cleared while the engine still runs, so no later test finds a table that belongs to an
    // engine already gone.
    Game::GlobalSettings::SetChunkPrefabConfig(nullptr);
    EngineTest::TearDown();
  }

  // Builds the bytes and checks the outcome is all or nothing; true when built.
  bool BuildsWholeOrNothing(const std::vector<uint8_t>& bytes, const std::string& what) {
    // Receives the transforms the builder reports; their number is compared below with an
    // independent read of the same bytes.
    std::vector<Platform::Transform*> objects;
    ChunkBuildResult r = ChunkEditor::InstantiateChunk(bytes, &root->GetTransform(), &objects);
    if (!r.Ok()) {
      EXPECT_FALSE(r.error.empty()) << what;
      // A failed build may leave no half-built children. The check holds across calls because each
      // successful build empties the root again before returning.
      EXPECT_EQ(root->GetTransform().ChildCount(), 0u) << what;
      return false;
    }
    ChunkReadResult read = ReadChunkFile(bytes);
    EXPECT_TRUE(read.Ok()) << what;
    EXPECT_EQ(objects.size(), read.Ok() ? read.file->objects.size() : 0) << what;
    for (auto* t : objects) EXPECT_TRUE(t->IsChildOf(root->GetTransform())) << what;
    // The loop ends only because DestroyImmediate detaches the child at once; a destroy put off to
    // the end of the frame would leave ChildCount unchanged and spin here.
    while (root->GetTransform().ChildCount() > 0)
      engine->DestroyImmediate(&root->GetTransform().GetChild(0)->GetGameObject());
    return true;
  }

  Platform::GameObject* root = nullptr;
  std::vector<uint8_t> original;
};

TEST_F(ChunkMutationTest, TruncationsExtremeFieldsAndFlips) {
  ASSERT_TRUE(BuildsWholeOrNothing(original, "original"));
  // Tries each proper prefix, from the empty file to one missing just its last byte, and none may
  // build.
  for (size_t n = 0; n < original.size(); ++n)
    EXPECT_FALSE(BuildsWholeOrNothing({original.begin(), original.begin() + static_cast<long>(n)}, "truncated"));

  // The reader notes where it read each field, so the damage below can hit counts and lengths by
  // offset.
  std::vector<ReadMark> marks;
  ASSERT_TRUE(ReadChunkFile(original, &marks).Ok());
  int fields = 0;
  for (const ReadMark& m : marks) {
    if (m.kind != ReadMark::Kind::Count && m.kind != ReadMark::Kind::StringLength) continue;
    ++fields;
    // For a string length only the low byte is written, so 0xFFFF, 0x7FFFFFFF and 0xFFFFFFFF all
    // become 0xFF there, while 0x7F and 0x80 differ in the top bit.
    for (uint32_t value : {0u, 0x7Fu, 0x80u, 0xFFFFu, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
      std::vector<uint8_t> b = original;
      const size_t width = m.kind == ReadMark::Kind::Count ? 4 : 1;
      // Written low byte first: 0xFFFF in a count becomes FF FF 00 00. Either outcome is allowed,
      // so the helper's result is dropped and its own checks decide.
      for (size_t i = 0; i < width && m.offset + i < b.size(); ++i)
        b[m.offset + i] = static_cast<uint8_t>(value >> (8 * i));
      BuildsWholeOrNothing(b, "field at " + std::to_string(m.offset) + " = " + std::to_string(value));
    }
  }
  // Without this, a reader that stopped reporting marks would let the loop pass having damaged
  // nothing.
  EXPECT_GT(fields, 30);

  // The fixed seed repeats the same damage on each run, so a failing "flip i" can be reproduced.
  std::mt19937 random(20);
  int built = 0;
  for (int i = 0; i < 2000; ++i) {
    std::vector<uint8_t> b = original;
    const int flips = 1 + static_cast<int>(random() % 3);
    // The right side of the assignment is evaluated first, so the bit is drawn before the byte
    // index. Two flips may hit the same bit and cancel out.
    for (int f = 0; f < flips; ++f) b[random() % b.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
    built += BuildsWholeOrNothing(b, "flip " + std::to_string(i));
  }
  EXPECT_GT(built, 0);  // many flips land in poses and settings, which load
}

}  // namespace
