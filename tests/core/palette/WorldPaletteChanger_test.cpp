/*
 * Checks how the objects of a level piece get their wall and glass materials from the current
 * world. The fixture writes two material files to a temporary folder, starts an engine on it and
 * hands the changers a source that returns `current`, so a test switches worlds by reassigning
 * that pointer. Pieces are built inside one construction bracket, which leaves their changers
 * waiting in static queues until the next engine step serves the whole batch. Results are read
 * from material names, the two waiting counts, listener calls and the static list of sent reports.
 * The last test stands apart and covers facade setters given a floor.
 */
#include "core/palette/WorldPaletteChanger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/palette/FacadeSetters.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/support/ServiceTestSupport.h"
#include "core/reports/CustomExceptionEvent.h"

namespace {

using Game::WorldPaletteChanger;
using Platform::GameObject;
using Platform::MeshRenderer;
using PaletteType = WorldPaletteChanger::PaletteType;

class PaletteListener final : public Game::HandlerOwner {
 public:
  // Appends instead of overwriting, so a test can tell one notification from several as well as
  // check the texture path.
  void OnPalette(const std::string& texture) { textures.push_back(texture); }
  std::vector<std::string> textures;
};

class WorldPaletteTest : public ::testing::Test {
 public:  // the failure table's cases reach into the fixture
  void SetUp() override {
    // The links set below say Assets/Resources/Materials/Palette.mat while the file is
    // Materials/Palette.json under the temporary root, so the tests depend on the loader mapping
    // the one to the other. The "name" value is what MaterialOf later returns.
    folder.Write("Materials/Palette.json", R"({"name": "Palette", "texture": "Textures/palette"})");
    folder.Write("Materials/Glass.json", R"({"name": "Glass", "transparent": true})");
    // Failure reports quote the stored "level" value, so the tests supply their own store instead
    // of reading the machine's preferences.
    Platform::PreferencesStore::SetCurrent(&prefs);
    Platform::EngineConfig cfg;
    cfg.assetsRoot = folder.Path();
    engine = std::make_unique<Platform::Engine>(cfg);
    world->Id = "city";
    world->ArchitectureMaterialLink = ChunkSaveSystem::MaterialLink("Assets/Resources/Materials/Palette.mat");
    world->GlassMaterialLink = ChunkSaveSystem::MaterialLink("Assets/Resources/Materials/Glass.mat");
    // The lambda reads the member at each call, so assigning `current` is enough to change worlds;
    // nothing has to be registered again.
    WorldPaletteChanger::SetWorldSource([this] { return current; });
    Analytics::CustomExceptionEvent::ForgetSent();
  }
  void TearDown() override {
    // The source is static and its lambda holds a pointer to this fixture, so it must be cleared
    // before the fixture is destroyed. The engine also goes while the preferences are still
    // installed.
    WorldPaletteChanger::SetWorldSource({});
    engine.reset();
    Platform::PreferencesStore::SetCurrent(nullptr);
    Analytics::CustomExceptionEvent::ForgetSent();
  }

  // A level piece: its changers are created together, as instantiation does.
  std::vector<GameObject*> Piece(const std::vector<PaletteType>& types) {
    std::vector<GameObject*> out;
    // No changer starts inside the bracket: after Piece returns, all of them are still waiting,
    // and the next Step finds them as one batch.
    engine->BeginConstruction();
    for (PaletteType type : types) {
      GameObject* go = engine->CreateGameObject(type == PaletteType::Glass ? "Window" : "Wall");
      go->AddComponent<MeshRenderer>();
      go->AddComponent<WorldPaletteChanger>(type);
      out.push_back(go);
    }
    engine->EndConstruction();
    return out;
  }
  // A renderer without a material gives an empty string, so a batch that was never served shows up
  // as a failed comparison and not as a null access.
  static std::string MaterialOf(GameObject* go) {
    auto& m = go->GetComponent<MeshRenderer>()->material;
    return m ? m->name : "";
  }

  TestSupport::TempFolder folder;
  Platform::MemoryPreferences prefs;
  std::unique_ptr<Platform::Engine> engine;
  // `world` is the intact master copy, and `current` is what the source returns. They start as the
  // same object, which is why the ids and links set in SetUp are visible through `current`.
  // Declaration order matters, because `current` is initialised from `world`.
  std::shared_ptr<WorldPaletteChanger::WorldInfo> world = std::make_shared<WorldPaletteChanger::WorldInfo>();
  std::shared_ptr<const WorldPaletteChanger::WorldInfo> current = world;
};

TEST_F(WorldPaletteTest, FirstChangerToStartServesTheWholeBatch) {
  std::vector<PaletteType> types(7, PaletteType::Architecture);
  types.insert(types.end(), 3, PaletteType::Glass);
  std::vector<GameObject*> piece = Piece(types);
  // Both kinds queue their renderer, 7 + 3 = 10, but only the 7 architecture changers queue
  // themselves, as they alone have listeners to notify.
  EXPECT_EQ(WorldPaletteChanger::WaitingRenderers(), 10u);
  EXPECT_EQ(WorldPaletteChanger::WaitingChangers(), 7u);

  // Sized once and not grown afterwards, because the handlers are bound to the elements themselves
  // and a reallocation would move them.
  std::vector<PaletteListener> listeners(10);
  for (size_t i = 0; i < piece.size(); ++i)
    piece[i]->GetComponent<WorldPaletteChanger>()->PaletteChanged.Add(
        Game::Handler<const std::string&>::Bind(listeners[i], &PaletteListener::OnPalette));

  engine->Step(1.0f / 60);
  for (size_t i = 0; i < piece.size(); ++i) {
    // Indices 0 to 6 are the architecture objects and 7 to 9 the glass ones, in the order the
    // types were inserted above.
    const bool glass = i >= 7;
    EXPECT_EQ(MaterialOf(piece[i]), glass ? "Glass" : "Palette") << i;
    // Each architecture changer tells its listeners once; glass changers never do.
    EXPECT_EQ(listeners[i].textures, glass ? std::vector<std::string>{} : std::vector<std::string>{"Textures/palette"})
        << i;
  }
  EXPECT_EQ(WorldPaletteChanger::WaitingRenderers(), 0u);
  EXPECT_EQ(WorldPaletteChanger::WaitingChangers(), 0u);
  EXPECT_TRUE(Analytics::CustomExceptionEvent::Sent().empty());
}

TEST_F(WorldPaletteTest, LaterBatchesAreServedOnTheirOwnWithTheWorldOfTheirTime) {
  std::vector<GameObject*> first = Piece({PaletteType::Architecture});
  engine->Step(1.0f / 60);
  EXPECT_EQ(MaterialOf(first[0]), "Palette");

  // A world whose palette is the glass material, to tell the two apart.
  auto other = std::make_shared<WorldPaletteChanger::WorldInfo>(*world);
  // Only the copy is redirected; `world` keeps its own palette link, so the first object's
  // expected look does not change.
  other->ArchitectureMaterialLink = world->GlassMaterialLink;
  current = other;
  std::vector<GameObject*> second = Piece({PaletteType::Architecture});
  engine->Step(1.0f / 60);
  EXPECT_EQ(MaterialOf(first[0]), "Palette");  // existing objects keep their look
  EXPECT_EQ(MaterialOf(second[0]), "Glass");
}

TEST_F(WorldPaletteTest, ChangersCreatedByAListenerJoinTheNextBatch) {
  // The listener builds a further piece while the first batch is being served.
  class Spawner final : public Game::HandlerOwner {
   public:
    explicit Spawner(WorldPaletteTest& t) : _t(t) {}
    void OnPalette(const std::string&) {
      // Builds just once, so the pointers checked later cannot be replaced by a second call.
      if (spawned.empty()) spawned = _t.Piece({PaletteType::Architecture, PaletteType::Glass});
    }
    std::vector<GameObject*> spawned;

   private:
    WorldPaletteTest& _t;
  } spawner(*this);
  std::vector<GameObject*> first = Piece({PaletteType::Architecture});
  first[0]->GetComponent<WorldPaletteChanger>()->PaletteChanged.Add(
      Game::Handler<const std::string&>::Bind(spawner, &Spawner::OnPalette));

  engine->Step(1.0f / 60);
  // The first step only has to show that the listener ran. The materials of the new pair are
  // checked after a second step, since they belong to the following batch.
  ASSERT_EQ(spawner.spawned.size(), 2u);
  engine->Step(1.0f / 60);
  EXPECT_EQ(MaterialOf(first[0]), "Palette");
  EXPECT_EQ(MaterialOf(spawner.spawned[0]), "Palette");
  EXPECT_EQ(MaterialOf(spawner.spawned[1]), "Glass");
  EXPECT_EQ(WorldPaletteChanger::WaitingRenderers(), 0u);
  EXPECT_TRUE(Analytics::CustomExceptionEvent::Sent().empty());
}

// Each case breaks one reference and then builds three changers. One report for three proves that
// the first changer to start reports the failure and empties both queues, leaving nothing for the
// other two to report again.
TEST_F(WorldPaletteTest, MissingReferencesAreReportedOnceAndTheBatchIsDropped) {
  struct Case {
    const char* name;
    // A case must only reassign `current`, to null or to an altered copy. The loop restores it
    // from `world`, so changing `world` itself would leak into the following cases.
    std::function<void(WorldPaletteTest&)> breakIt;
    const char* message;
  };
  const Case cases[] = {
      {"no world", [](WorldPaletteTest& t) { t.current = nullptr; }, "no current world"},
      {"no palette",
       [](WorldPaletteTest& t) {
         auto w = std::make_shared<WorldPaletteChanger::WorldInfo>(*t.world);
         w->ArchitectureMaterialLink = ChunkSaveSystem::MaterialLink();
         t.current = w;
       },
       "no architecture palette"},
      {"no glass",
       [](WorldPaletteTest& t) {
         auto w = std::make_shared<WorldPaletteChanger::WorldInfo>(*t.world);
         // This link is set but has no file behind it, while the palette case above uses an unset
         // link, so both ways of lacking a material are covered.
         w->GlassMaterialLink = ChunkSaveSystem::MaterialLink("Assets/Resources/Materials/Missing.mat");
         t.current = w;
       },
       "no glass material"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reports gather in a static list, so without this the second case would find two of them and
    // fail the size check.
    Analytics::CustomExceptionEvent::ForgetSent();
    current = world;
    c.breakIt(*this);
    prefs.SetInt("level", 12);
    TestSupport::LogCapture log;
    Piece({PaletteType::Architecture, PaletteType::Glass, PaletteType::Architecture});
    engine->Step(1.0f / 60);
    ASSERT_EQ(Analytics::CustomExceptionEvent::Sent().size(), 1u);
    const auto& report = Analytics::CustomExceptionEvent::Sent()[0];
    EXPECT_EQ(report.label, "WorldPaletteChanger;NullRef");
    EXPECT_NE(report.detail.find(c.message), std::string::npos) << report.detail;
    EXPECT_NE(report.detail.find(";\nCurrent Level: 12;\n"), std::string::npos) << report.detail;
    EXPECT_NE(report.detail.find("Wall"), std::string::npos) << report.detail;
    EXPECT_EQ(log.Count(c.message), 2);  // the error line and the report's own line
    EXPECT_EQ(WorldPaletteChanger::WaitingRenderers(), 0u);
    EXPECT_EQ(WorldPaletteChanger::WaitingChangers(), 0u);
  }
}

TEST_F(WorldPaletteTest, DestroyedRendererStopsTheBatch) {
  std::vector<GameObject*> piece = Piece({PaletteType::Glass, PaletteType::Glass});
  // Removed at once, before the step, so the batch meets a queued renderer that no longer exists.
  // The queue must still end up empty; whether the surviving window got its glass is left
  // unchecked.
  engine->DestroyImmediate(piece[1]);
  engine->Step(1.0f / 60);
  ASSERT_EQ(Analytics::CustomExceptionEvent::Sent().size(), 1u);
  EXPECT_NE(Analytics::CustomExceptionEvent::Sent()[0].detail.find("glass renderer is missing"), std::string::npos);
  EXPECT_EQ(WorldPaletteChanger::WaitingRenderers(), 0u);
}

TEST_F(WorldPaletteTest, WithoutASourceTheWorldsSettingsChoose) {
  // An empty source makes the changers fall back to the world configuration in GlobalSettings,
  // which is installed below.
  WorldPaletteChanger::SetWorldSource({});
  auto config = std::make_shared<Game::Configs::WorldsConfig>(
      nlohmann::json::parse(R"({"infos": [{"id": "city",
        "architectureMaterial": "Assets/Resources/Materials/Palette.mat",
        "glassMaterial": "Assets/Resources/Materials/Glass.mat"}]})")
          .get<Game::Configs::WorldsConfig>());
  Game::GlobalSettings::Worlds.SetWorldConfig(config);
  std::vector<GameObject*> piece = Piece({PaletteType::Architecture, PaletteType::Glass});
  engine->Step(1.0f / 60);
  // The settings are global and would outlive this test. Clearing them before the checks does no
  // harm, because the materials are already on the renderers.
  Game::GlobalSettings::Worlds.SetWorldConfig(nullptr);
  EXPECT_EQ(MaterialOf(piece[0]), "Palette");
  EXPECT_EQ(MaterialOf(piece[1]), "Glass");
  EXPECT_TRUE(Analytics::CustomExceptionEvent::Sent().empty());
}

// Box and triangle prefabs are both configured, so the null setter comes from the object itself
// and not from empty lists. Calling the triangle setter directly places nothing: SetFacades
// returns 0, while SetLegs and SetHypotenuse hand back the number they were given, 3 and 2.
TEST(FacadeSettings, NoSetterRecognisesAFloor) {
  Platform::Engine engine;
  GameObject* floor = engine.CreateGameObject("Floor");
  Game::FacadeSettings settings;
  settings._boxPrefabs = {{"Floors/Box"}};
  settings._trianglePrefabs = {{"Floors/Triangle"}};
  EXPECT_EQ(settings.GetFacadeSetter(*floor), nullptr);
  Game::TriangleFacadeSetter triangle(settings);
  std::vector<GameObject*> created;
  EXPECT_EQ(triangle.SetFacades(*floor, {floor}, created), 0);
  EXPECT_EQ(triangle.SetLegs(*floor, 3), 3);
  EXPECT_EQ(triangle.SetHypotenuse(*floor, 2), 2);
  EXPECT_TRUE(created.empty());
}

}  // namespace
