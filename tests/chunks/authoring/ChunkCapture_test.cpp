// Capture and the chunk sources: built trees back to records, what blocks 8
// and 9 leave out, and the checked-in chunk files against their sources.
#include "chunks/authoring/ChunkCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "../ChunkEngineFixture.h"
#include "chunks/authoring/ChunkScene.h"
#include "chunks/blocks/ChildTransformLink.h"
#include "cover/tutorials/Tutorial.h"
#include "platform/engine/Files.h"
#include "platform/physics/Rigidbody.h"
#include "platform/engine/DefaultAssets.h"

using namespace ChunkSaveSystem;
using namespace ChunkTests;
using nlohmann::json;

namespace {

using Objects = std::vector<Platform::Transform*>;

// Round trips: a chunk is built, optionally changed in the live tree, and captured back into
// records that the test compares.
class ChunkCaptureTest : public ChunkEngineTest {
 protected:
  // Builds `file`, lets `edit` change the tree, captures it again.
  ChunkFile Recapture(const ChunkFile& file, const std::function<void(std::vector<Platform::Transform*>&)>& edit) {
    // Filled by the build with the transforms in record order, so `o[1]` in an edit is the object
    // of record 1.
    std::vector<Platform::Transform*> objects;
    ChunkBuildResult r = ChunkEditor::InstantiateChunk(WriteChunkFile(file), &root->GetTransform(), &objects);
    EXPECT_TRUE(r.Ok()) << r.error;
    edit(objects);
    // Capture gets the original records beside the live objects, which pairs each transform with
    // the record it was built from.
    return CaptureChunk(*config, objects, file.objects);
  }
};

TEST_F(ChunkCaptureTest, MassAndChildPosesAreStoredOnlyWhereTheyDiffer) {
  const ChunkFile file = WithTemplates({kChunkRoot, kDoor, kWindow});
  ChunkFile same = Recapture(file, [](Objects& o) {
    // 0.00001 on top of 20 is half a millionth of the mass, so it counts as unchanged and no
    // record is written.
    o[1]->GetGameObject().GetComponent<Platform::Rigidbody>()->SetMass(20.00001f);  // within a millionth
  });
  EXPECT_TRUE(same.blocks.Get<RigidbodyData>().empty());
  EXPECT_TRUE(same.blocks.Get<ChildTransformLinkData>().empty());

  ChunkFile moved = Recapture(file, [](Objects& o) {
    o[1]->GetGameObject().GetComponent<Platform::Rigidbody>()->SetMass(21);
    auto* link = o[2]->GetGameObject().GetComponent<ChildTransformLink>();
    // Only the second link moves, and only in position.
    link->Links()[1].Get()->GetTransform().SetLocalPosition({0.5f, 1, 0});
  });
  ASSERT_EQ(moved.blocks.Get<RigidbodyData>().size(), 1u);
  EXPECT_EQ(moved.blocks.Get<RigidbodyData>()[0].Mass, 21);
  ASSERT_EQ(moved.blocks.Get<ChildTransformLinkData>().size(), 1u);
  const auto& children = moved.blocks.Get<ChildTransformLinkData>()[0].ChildrenData;
  ASSERT_EQ(children.size(), 2u);  // every link, not only the moved one
  // Positions are stored in hundredths: 0.5 becomes 50 and 1 becomes 100.
  EXPECT_EQ(children[1]._positionX, 50);
  EXPECT_EQ(children[1]._positionY, 100);
}

// The sphere tutorial comes with the template and the classic one is added later, so the expected
// order comes from capture and not from the order in which the components were added.
TEST_F(ChunkCaptureTest, BothTutorialsGiveTwoRecordsClassicFirst) {
  ChunkFile f = WithTemplates({kChunkRoot, kSphereSpot, kEnemy});
  ChunkFile captured = Recapture(f, [](Objects& o) {
    auto* t = o[1]->GetGameObject().AddComponent<CoverMode::Tutorial>();
    t->tutorialType = CoverMode::TutorialType::Hostage;
    t->targetObject = &o[2]->GetGameObject();
  });
  const auto& records = captured.blocks.Get<TutorialExtensionData>();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Type, 2);
  // The live pointer to `o[2]` is written as that object's record id.
  EXPECT_EQ(records[0].TargetObject, 2);
  EXPECT_EQ(records[1].Type, kEnergySphereTutorial);
  EXPECT_FLOAT_EQ(records[1].StartProgress, 0.9f);

  // The game root lies above the chunk and has no record, so a target pointing at it can only be
  // stored as "no object".
  ChunkFile outside = Recapture(
      f, [this](Objects& o) { o[1]->GetGameObject().AddComponent<CoverMode::Tutorial>()->targetObject = root; });
  EXPECT_EQ(outside.blocks.Get<TutorialExtensionData>()[0].TargetObject, kNoObjectId);
}

TEST_F(ChunkCaptureTest, PosesReadBackAsTheSameRotation) {
  // Rotations are in tenths of a degree. -900 is -90 degrees, which reads back as 270 and is
  // stored as 2700; 3599 sits just below the wrap at 360.
  ChunkFile f = WithTemplates({kChunkRoot, 0});
  f.objects[1]._rotationY = -900;
  f.objects[1]._rotationX = 3599;
  f.parents = {{1, 0}};
  ChunkFile captured = Recapture(f, [](Objects&) {});
  EXPECT_EQ(captured.objects[1]._rotationY, 2700);  // read-outs are in [0, 360)
  EXPECT_EQ(captured.parents, f.parents);
  // The first capture may rewrite angles, so the bytes are compared only from then on: capturing a
  // captured chunk must change nothing.
  EXPECT_EQ(WriteChunkFile(Recapture(captured, [](Objects&) {})), WriteChunkFile(captured));
}

// Uses the table shipped with the assets instead of the hand-made one, since the checked-in chunks
// refer to its ids.
class ChunkSourcesTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    CoverMode::RegisterChunkExtensions();
    config = engine->GetResources().Load<ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
    // A fatal failure here makes gtest skip the test body, so no test runs with a null table;
    // TearDown still runs.
    ASSERT_TRUE(config);
    Game::GlobalSettings::SetChunkPrefabConfig(config);
  }
  void TearDown() override {
    Game::GlobalSettings::SetChunkPrefabConfig(nullptr);
    EngineTest::TearDown();
  }
  std::shared_ptr<const ChunkPrefabConfig> config;
};

// Found relative to the assets folder, so the tests do not depend on the working directory.
const std::filesystem::path kScenes = std::filesystem::path(Platform::DefaultAssetsRoot()) / "../tools/chunkbuild/scenes";

// For each source, two results must equal the packed file byte for byte: a fresh build of the
// JSON, and a capture of the packed chunk after it was instantiated.
TEST_F(ChunkSourcesTest, CheckedInFilesAreTheirSourcesAndSurviveALoadAndCapture) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kScenes)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    auto source = Platform::Files::ReadText(entry.path());
    auto packed = Platform::Files::ReadBytes(std::filesystem::path(Platform::DefaultAssetsRoot()) / "ChunksData" / (name + ".bytes"));
    ASSERT_TRUE(source && packed);
    ChunkScene::Output built = ChunkScene::Build(json::parse(*source), *config);
    EXPECT_TRUE(built.warnings.empty());
    EXPECT_EQ(built.bytes, *packed) << "rebuild with chunkbuild";

    // Read separately because capture needs the file's records, while the build only hands out the
    // transforms.
    ChunkReadResult read = ReadChunkFile(*packed);
    ASSERT_TRUE(read.Ok()) << read.error;
    // A new holder for each file keeps the trees of different chunks apart.
    Platform::GameObject* holder = Make("Level");
    std::vector<Platform::Transform*> objects;
    ChunkBuildResult r = ChunkEditor::InstantiateChunk(*packed, &holder->GetTransform(), &objects);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(WriteChunkFile(CaptureChunk(*config, objects, read.file->objects)), *packed);
    ++files;
  }
  // Without this, a folder with no sources would pass with nothing checked.
  EXPECT_GT(files, 0);
  // Every packed chunk is rebuilt by `make chunks`, so none may lack its source.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Platform::DefaultAssetsRoot()) / "ChunksData"))
    EXPECT_TRUE(std::filesystem::exists(kScenes / (entry.path().stem().string() + ".json"))) << entry.path();
}

TEST_F(ChunkSourcesTest, BadSourcesAreRefusedNamingTheObject) {
  // Puts the faulty object behind a valid root and window, so the refusal can only come from that
  // object. Being last, a second "Window" is the duplicate.
  auto scene = [](json extra) {
    json objects = json::array({{{"name", "Root"}, {"template", "ChunkRoot"}},
                                {{"name", "Window"}, {"template", "Window"}, {"parent", "Root"}}});
    objects.push_back(extra);
    return json{{"objects", objects}};
  };
  struct Case {
    const char* name;
    json object;
    // A part of the message that must appear; where it names the object, it also checks that the
    // author is pointed to the right place.
    const char* expect;
  };
  // In the child pose case, 400 in hundredths is 40000, too large for its field. Start directions
  // are fractions of a turn, so 90 degrees would be 0.25; the range excludes 1 itself, which is
  // why a whole turn is refused along with 90 and -0.25.
  const Case cases[] = {
      {"unknown template", {{"name", "X"}, {"template", "Piano"}, {"parent", "Root"}}, "'X': unknown template 'Piano'"},
      {"duplicate name", {{"name", "Window"}, {"parent", "Root"}}, "'Window': the name is used twice"},
      {"parentless", {{"name", "Loose"}}, "'Loose': has no parent"},
      {"unknown parent", {{"name", "Y"}, {"parent", "Nowhere"}}, "unknown parent 'Nowhere'"},
      {"unknown key", {{"name", "Z"}, {"parent", "Root"}, {"enemi", json::object()}}, "unknown key 'enemi'"},
      {"enemy on a plain object", {{"name", "E"}, {"parent", "Root"}, {"enemy", json::object()}}, "'E': 'enemy'"},
      {"child pose overflow",
       {{"name", "W2"},
        {"template", "Window"},
        {"parent", "Root"},
        {"children", {{{"position", {400, 0, 0}}}, json::object()}}},
       "does not fit"},
      {"flight overflow",
       {{"name", "F"}, {"parent", "Root"}, {"airMovement", {{"endPoint", {0, -330, 0}}}}},
       "does not fit"},
      {"start direction in degrees",
       {{"name", "R"}, {"parent", "Root"}, {"roundBounds", {{"startDirection", 90}}}},
       "'R': start direction 90 is not a fraction of a turn in [0, 1)"},
      {"start direction of a whole turn",
       {{"name", "R"}, {"parent", "Root"}, {"roundBounds", {{"startDirection", 1}}}},
       "'R': start direction 1 is not"},
      {"negative start direction",
       {{"name", "R"}, {"parent", "Root"}, {"roundBounds", {{"startDirection", -0.25}}}},
       "'R': start direction -0.25 is not"},
  };
  for (const Case& k : cases) {
    try {
      (void)ChunkScene::Build(scene(k.object), *config);
      // Not fatal, so the remaining cases still run. An exception of another type is not caught
      // below and fails the test.
      ADD_FAILURE() << k.name << " was accepted";
    } catch (const ChunkWriteError& e) {
      EXPECT_NE(std::string(e.what()).find(k.expect), std::string::npos) << k.name << ": " << e.what();
    }
  }
  // This fixture makes no root of its own, so any object left here would come from a build that
  // threw halfway without removing its tree.
  EXPECT_EQ(engine->Roots().size(), 0u);  // every build tree is gone
}

}  // namespace
