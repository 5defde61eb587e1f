/*
 * Checks scene loading and asset loading against real files in a temporary directory. SetUp writes
 * the files and builds an engine whose assets root is that directory, and TearDown deletes it.
 * Scene tests register a builder under a name, ask for the scene and step frames until the swap
 * has happened. Resource tests load the files by a path without extension and check the typed
 * result, the cache and the refusals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "support/EngineFixture.h"

using namespace Platform;
using TestSupport::EngineTest;

namespace {

struct PoolRecord {
  std::string name;
  int preload = 0;
};
// The JSON library finds this by argument type when a PoolRecord is loaded. A missing name throws,
// while a missing preload becomes 0.
void from_json(const nlohmann::json& j, PoolRecord& r) {
  r.name = j.at("name").get<std::string>();
  r.preload = j.value("preload", 0);
}

class SceneResourcesTest : public EngineTest {
 protected:
  // Does not call the base SetUp: the preferences store and the engine are set here, because this
  // engine needs its own assets root.
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files.
    root = std::filesystem::temp_directory_path() / ("vantage-res-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Configs");
    std::ofstream(root / "Configs" / "Pool.json") << R"({"name": "bullets", "preload": 12})";
    std::ofstream(root / "Configs" / "Broken.json") << "{\n  \"name\": \"x\",\n  oops\n}";
    std::ofstream(root / "Configs" / "Note.txt") << "hello";
    std::ofstream(root / "outside.json") << "{}";
    Platform::PreferencesStore::SetCurrent(&prefs);
    EngineConfig cfg;
    // Configs/.. resolves to root itself, so asset paths in the tests begin with Configs/.
    cfg.assetsRoot = root / "Configs" / "..";
    engine = std::make_unique<Engine>(cfg);
  }
  void TearDown() override {
    // The base teardown comes first, so the files are still there while it runs.
    EngineTest::TearDown();
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
};

TEST_F(SceneResourcesTest, SceneLoadKeepsOnlyKeptObjects) {
  int built = 0;
  // The builder captures a local by reference, so it must not run after this test has returned.
  Registry::Instance().RegisterScene("Test/Level", [&] {
    ++built;
    engine->CreateGameObject("LevelRoot");
  });
  GameObject* keep = Make("AudioManager");
  engine->DontDestroyOnLoad(Make("Child", keep));  // keeping a child keeps its root
  Make("Temporary");
  std::string loaded;
  engine->sceneLoaded.push_back([&](const std::string& n) { loaded = n; });

  ASSERT_TRUE(engine->LoadScene("Test/Level"));
  EXPECT_EQ(built, 0) << "loads happen at the end of the frame";
  Frames(1);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(loaded, "Test/Level");
  EXPECT_EQ(engine->ActiveSceneName(), "Test/Level");
  // The two roots are AudioManager, kept through its child, and LevelRoot from the builder;
  // Temporary went with the old scene.
  ASSERT_EQ(engine->Roots().size(), 2u);
  EXPECT_NE(engine->Find("AudioManager"), nullptr);
  EXPECT_NE(engine->Find("LevelRoot"), nullptr);
  EXPECT_EQ(engine->Find("Temporary"), nullptr);
  EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.0, 1e-9);
  EXPECT_FALSE(engine->LoadScene("Test/NoSuchScene"));
}

TEST_F(SceneResourcesTest, AsyncSceneLoadCompletesOnALaterFrame) {
  Registry::Instance().RegisterScene("Test/Async", [&] { engine->CreateGameObject("AsyncRoot"); });
  auto op = engine->LoadSceneAsync("Test/Async");
  EXPECT_FALSE(op->IsDone());
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_NE(engine->Find("AsyncRoot"), nullptr);
}

TEST_F(SceneResourcesTest, TypedLoadsAndCaching) {
  Resources& res = engine->GetResources();
  auto pool = res.Load<PoolRecord>("Configs/Pool");
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->name, "bullets");
  EXPECT_EQ(pool->preload, 12);
  // Compares pointers, not contents: the second load hands back the same object.
  EXPECT_EQ(res.Load<PoolRecord>("Configs/Pool"), pool) << "cached";
  auto note = res.Load<TextAsset>("Configs/Note");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text, "hello");
  EXPECT_EQ(res.Load<PoolRecord>("Configs/Missing"), nullptr);
  EXPECT_EQ(res.Load<PoolRecord>("Configs/Broken"), nullptr) << "malformed JSON answers none";
  size_t cached = res.CachedCount();
  // While the test holds these pointers the assets count as used; letting go is what allows the
  // unload to shrink the cache.
  pool.reset();
  note.reset();
  res.UnloadUnusedAssets();
  EXPECT_LT(res.CachedCount(), cached);
}

TEST_F(SceneResourcesTest, AsyncLoadCompletesOnALaterFrame) {
  auto req = engine->GetResources().LoadAsync<PoolRecord>("Configs/Pool");
  bool called = false;
  req->completed = [&](ResourceRequest&) { called = true; };
  EXPECT_FALSE(req->IsDone());
  EXPECT_EQ(req->Progress(), 0.0f);
  // The request survives one whole frame unfinished and completes in the second, so callers have
  // time to set the completed callback after asking.
  Frames(1);
  EXPECT_FALSE(req->IsDone()) << "not in the frame that asked";
  EXPECT_EQ(req->Progress(), 0.0f) << "nothing is loaded before it is done";
  Frames(1);
  EXPECT_TRUE(req->IsDone());
  EXPECT_EQ(req->Progress(), 1.0f);
  EXPECT_TRUE(called);
  ASSERT_TRUE(req->Asset<PoolRecord>());
  EXPECT_EQ(req->Asset<PoolRecord>()->preload, 12);
}

TEST_F(SceneResourcesTest, NumbersBeyondRangeReadAsMalformedFiles) {
  // 1e400 overflows a double while parsing; the record readers see nothing.
  const char* texts[] = {"1e400", R"({"name": "x", "preload": 1e400})", R"([-1e999])"};
  int n = 0;
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // A fresh name for each text (Huge0, Huge1, Huge2) keeps an earlier load of the same path from
    // answering.
    std::string path = "Configs/Huge" + std::to_string(n++);
    std::ofstream(root / (path + ".json")) << text;
    // Loading as plain JSON shows that parsing itself refuses the number, before the record reader
    // has a say.
    EXPECT_EQ(engine->GetResources().Load<nlohmann::json>(path), nullptr);
    EXPECT_EQ(engine->GetResources().Load<PoolRecord>(path), nullptr);
  }
}

TEST_F(SceneResourcesTest, PathEscapesAreRefused) {
  const char* bad[] = {"../outside", "Configs/../../etc/passwd", "/etc/passwd", "Configs\\Pool", "Configs//Pool",
                       "./Configs/Pool", ""};
  for (const char* p : bad) {
    SCOPED_TRACE(p);
    EXPECT_FALSE(Files::IsSafeRelativePath(p));
    // Some of these, such as Configs//Pool, would reach an existing file if handed to the file
    // system, so a null here comes from the form of the path and not from a missing file.
    EXPECT_EQ(engine->GetResources().Load<nlohmann::json>(p), nullptr);
  }
  EXPECT_TRUE(Files::IsSafeRelativePath("Configs/Pool"));
  // Only the text is judged: this file does not exist and its path is still accepted.
  EXPECT_TRUE(Files::IsSafeRelativePath("ChunksData/tower_01.bytes"));
}

}  // namespace
