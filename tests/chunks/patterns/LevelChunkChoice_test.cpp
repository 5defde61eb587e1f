/*
 * Builds levels through `GetPrefabsListVisitor` and compares the chunk names that come out. A test
 * fills a pattern config, passes it a visitor through `Accept`, and reads back a list that runs
 * from the lowest floor to the roof, where there is one. The picks depend on state that outlives a
 * visitor: remote settings, the shared random generator, the baskets and the restart and event
 * values in `Var`. For that reason tests seed the generator and set the restart flag before a
 * build whose picks they go on to check, and the fixture clears the baskets around each test.
 */
#include <gtest/gtest.h>

#include "platform/support/ServiceTestSupport.h"

#include <nlohmann/json.hpp>

#include "chunks/patterns/GetPrefabsListVisitor.h"
#include "core/data/Var.h"
#include "core/levels/LevelPatterns.h"
#include "core/reports/CustomExceptionEvent.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/SettingsFixture.h"
#include "platform/engine/Random.h"

using ChunkSaveSystem::GetPrefabsListVisitor;
using ChunkSaveSystem::TextAssetLink;
using Game::LevelType;
using Game::Var;

namespace {

// Wraps a short name in the full asset path; `Names` goes the other way through `GetName`, so
// expectations can be written as "middle_1" without folder or extension.
TextAssetLink Link(const std::string& name) { return TextAssetLink("Assets/Resources/ChunksData/" + name + ".bytes"); }

std::vector<TextAssetLink> Links(std::initializer_list<const char*> names) {
  std::vector<TextAssetLink> out;
  for (const char* n : names) out.push_back(Link(n));
  return out;
}

std::vector<std::string> Names(const std::vector<TextAssetLink>& links) {
  std::vector<std::string> out;
  for (const auto& l : links) out.push_back(l.GetName());
  return out;
}

class LevelChunkChoiceTest : public SettingsTest::SettingsFixture {
 public:  // the table cases below change the fixture
  // The base fixture goes first, then the static state of the visitor is cleared, because baskets
  // and the event type source would otherwise carry over from an earlier test.
  void SetUp() override {
    SettingsFixture::SetUp();
    GetPrefabsListVisitor::ResetBaskets();
    GetPrefabsListVisitor::InstallEventChunkTypes(nullptr);
    auto worlds = std::make_shared<Game::Configs::WorldsConfig>();
    // Three worlds with different roof pools: "town" has two, "cottages" has one and its own game
    // mode, and "bare" has none, which the empty-pool test relies on.
    nlohmann::json{{"infos",
                    {{{"id", "town"}, {"roofs", {"Assets/Resources/ChunksData/roof_a.bytes",
                                                 "Assets/Resources/ChunksData/roof_b.bytes"}}},
                     {{"id", "cottages"}, {"gameMode", 2},
                      {"roofs", {"Assets/Resources/ChunksData/cottage_roof.bytes"}}},
                     {{"id", "bare"}}}}}
        .get_to(*worlds);
    Game::GlobalSettings::Worlds.SetWorldConfig(worlds);
    // Needs the world config installed just above, since `World` looks the id up and asserts that
    // it was found.
    World("town");
    config.entrances = Links({"entrance_1", "entrance_2"});
    config.middlePatternsPrefabs = Links({"middle_1", "middle_2", "middle_3"});
    config.hostageChunks = Links({"middle_hstg_1", "middle_hstg_2"});
    config.heroicTerroristChunks = Links({"boss_1", "boss_2"});
    config.armoredTerroristChunks = Links({"armored_1", "armored_2"});
    config.cottagesChunks = Links({"cottage_1", "cottage_2"});
    config.cottagesHostageChunks = Links({"cottage_hstg_1"});
    config.cottagesHeroicChunks = Links({"cottage_boss_1"});
    config.cottagesArmoredChunks = Links({"cottage_armored_1"});
    Platform::Random::InitState(7);
  }
  // The event type source may be a lambda that refers to locals of the test body, which are gone
  // by now, so it must be uninstalled here.
  void TearDown() override {
    GetPrefabsListVisitor::ResetBaskets();
    GetPrefabsListVisitor::InstallEventChunkTypes(nullptr);
    SettingsFixture::TearDown();
  }
  // Forces a world through the remote settings and checks that it took effect. The assertion
  // leaves only this helper on failure; the calling test carries on.
  void World(const char* id) {
    remote["force_world"] = id;
    Remote(remote);
    Game::DataStorage::Data::LevelState().UpdateWorld();
    ASSERT_EQ(Game::DataStorage::Data::LevelState().World()->Id, id);
  }
  // Adds one key and sends the whole object again, so keys set earlier in the same test, the
  // forced world included, stay in force.
  void Set(const char* key, const nlohmann::json& value) {
    remote[key] = value;
    Remote(remote);
  }
  // Makes a new visitor for each build, so whatever links two builds, such as a restart repeating
  // the first, has to come from `Var` or other shared state.
  std::vector<std::string> Build(LevelType type, int level = 0) {
    GetPrefabsListVisitor visitor(type, level);
    return Names(config.Accept(visitor));
  }

  Game::RandomPatternsConfig config;
  nlohmann::json remote = nlohmann::json::object();
};

TEST_F(LevelChunkChoiceTest, RandomLevelsAreRebuiltOnRestart) {
  struct Case {
    const char* what;
    const char* world;
    LevelType type;
    size_t entries;
    // One index is stored for each entry, the roof included, which is why this equals `entries` in
    // each row.
    size_t storedIndices;
  };
  const Case cases[] = {
      {"simple", "town", LevelType::Simple, 4, 4},
      {"hostage", "town", LevelType::Hostage, 4, 4},
      {"cottages", "cottages", LevelType::Simple, 4, 4},
      {"boss", "town", LevelType::Boss, 4, 4},
      {"hard", "town", LevelType::Hard, 4, 4},
  };
  for (const Case& c : cases) {
    World(c.world);
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
      Platform::Random::InitState(seed);
      // The first build must run with the flag off, so that it draws new picks and stores them;
      // the second then runs with it on and has to replay them. The generator is not seeded again
      // in between, so an equal result cannot come from repeating the same draws.
      Var::SetIsRestarted(false);
      const auto first = Build(c.type);
      ASSERT_EQ(first.size(), c.entries) << c.what;
      EXPECT_EQ(Var::RestartRandomSequence().size(), c.storedIndices) << c.what;
      EXPECT_TRUE(first.back().find("roof") != std::string::npos) << c.what << ": the last floor is a roof";
      Var::SetIsRestarted(true);
      EXPECT_EQ(Build(c.type), first) << c.what << ", seed " << seed;
    }
  }
}

TEST_F(LevelChunkChoiceTest, LevelShapes) {
  Var::SetIsRestarted(false);
  auto simple = Build(LevelType::Simple);
  EXPECT_TRUE(simple[0].starts_with("entrance_"));
  EXPECT_TRUE(simple[1].starts_with("middle_") && simple[2].starts_with("middle_"));
  EXPECT_EQ(simple[1].find("hstg"), std::string::npos) << "boss levels on: hostage chunks stay in their pool";

  // Five would give a longer level if boss and hard levels followed the setting; both are expected
  // to keep three floors and a roof.
  Set("chunks_per_level", 5);
  auto boss = Build(LevelType::Boss);
  ASSERT_EQ(boss.size(), 4u) << "whatever chunks_per_level says";
  EXPECT_TRUE(boss[0].starts_with("boss_"));
  EXPECT_TRUE(boss[1].starts_with("armored_"));
  EXPECT_TRUE(boss[2].starts_with("middle_"));
  auto hard = Build(LevelType::Hard);
  ASSERT_EQ(hard.size(), 4u);
  EXPECT_TRUE(hard[0].starts_with("armored_") && hard[1].starts_with("armored_"));
  EXPECT_NE(hard[0], hard[1]) << "a different armored chunk while the pool has two";

  // Back to three floors, so a hostage level has indices 0 to 2 for floors and 3 for the roof.
  Set("chunks_per_level", 3);
  std::set<size_t> floors;
  // Thirty fixed seeds give each of the three floors ample chance to be picked at least once,
  // while the outcome stays the same from run to run.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Platform::Random::InitState(seed);
    Var::SetIsRestarted(false);
    auto hostage = Build(LevelType::Hostage);
    ASSERT_EQ(hostage.size(), 4u);
    EXPECT_TRUE(hostage[3].find("roof") != std::string::npos) << "the roof is never replaced";
    // The cast turns a negative floor, meaning none was stored, into a huge number, so the
    // assertion below stops the test before it is used as an index.
    const auto floor = static_cast<size_t>(Var::RestartHostageFloor());
    ASSERT_LT(floor, 3u);
    EXPECT_TRUE(hostage[floor].starts_with("middle_hstg_"));
    floors.insert(floor);
    Var::SetIsRestarted(true);
    EXPECT_EQ(Build(LevelType::Hostage), hostage) << "the same hostage chunk on the same floor";
  }
  EXPECT_EQ(floors.size(), 3u) << "the entrance can be the hostage floor too";
}

TEST_F(LevelChunkChoiceTest, HostageChunksOnlyEveryNthLevelWhileBossLevelsAreOff) {
  const TextAssetLink hostage = Link("middle_hstg_1");
  const TextAssetLink plain = Link("middle_1");
  const struct {
    int bossLevels, every, level;
    // With boss levels off, a hostage chunk is admitted when the level divides evenly by `every`:
    // 8 % 4 is 0 and passes, 9 % 4 is 1 and is refused, and level 0 passes. With boss levels on
    // the interval is not applied. An interval of 0 or -2 counts as 1, so level 9 passes.
    bool admitted;
  } cases[] = {{0, 4, 8, true}, {0, 4, 9, false}, {0, 4, 0, true}, {1, 4, 9, true}, {0, 0, 9, true}, {0, -2, 9, true}};
  for (const auto& c : cases) {
    Set("boss_levels_enabled", c.bossLevels);
    Set("allow_hostage_chunk_every_level", c.every);
    TestSupport::LogCapture capture;
    GetPrefabsListVisitor visitor(LevelType::Simple, c.level);
    EXPECT_EQ(visitor.CanAddPattern(hostage), c.admitted) << c.bossLevels << " " << c.every << " " << c.level;
    EXPECT_TRUE(visitor.CanAddPattern(plain));
    const std::string log = capture.Text();
    // The replacement of a bad interval is logged only where the interval matters, so the message
    // is looked for just in the rows with boss levels off.
    if (c.every < 1 && !c.bossLevels) {
      EXPECT_NE(log.find("using 1"), std::string::npos) << log;
    }
  }
  // Off: hostage chunks join the middles of simple levels.
  Set("boss_levels_enabled", 0);
  Set("allow_hostage_chunk_every_level", 1);
  // With no ordinary middles left, both middle floors can only be filled by hostage chunks, which
  // proves that the two pools were joined.
  config.middlePatternsPrefabs = {};
  auto level = Build(LevelType::Simple, 3);
  EXPECT_TRUE(level[1].starts_with("middle_hstg_") && level[2].starts_with("middle_hstg_"));
}

// Two entries and four draws make two full rounds. Each index must come up twice and no neighbours
// may be equal, so only 0,1,0,1 and 1,0,1,0 pass; shuffling each round on its own could also give
// 0,1,1,0.
TEST_F(LevelChunkChoiceTest, BasketDrawsEachChunkOnceARoundAndNeverTwiceInARow) {
  const auto pool = Links({"a", "b"});
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Platform::Random::InitState(seed);
    ChunkSaveSystem::PatternBasket basket;
    std::vector<size_t> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(*basket.Draw(pool, "pool"));
    EXPECT_EQ(std::count(draws.begin(), draws.end(), 0u), 2) << "seed " << seed;
    for (size_t i = 1; i < draws.size(); ++i) EXPECT_NE(draws[i], draws[i - 1]) << "seed " << seed;
  }
  // With a single entry a repeat cannot be avoided, so the rule against repeats must give way and
  // index 0 comes back each time.
  ChunkSaveSystem::PatternBasket basket;
  const auto single = Links({"only"});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(basket.Draw(single, "single"), 0u);
}

TEST_F(LevelChunkChoiceTest, IgnoredChunkIsNeverChosenEvenOnRestart) {
  Set("ignored_patterns", "middle_2,entrance_1");
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    Platform::Random::InitState(seed);
    // Odd seeds build a fresh level and even seeds a restarted one, so both the draw and the
    // replay of stored indices have to respect the ignored names.
    Var::SetIsRestarted(seed % 2 == 0);
    // A stored sequence from before the chunk was ignored: index 1 was middle_2.
    if (seed % 2 == 0) Var::SetRestartRandomSequence({0, 1, 1, 0});
    for (const auto& name : Build(LevelType::Simple)) {
      EXPECT_NE(name, "middle_2") << "seed " << seed;
      EXPECT_NE(name, "entrance_1") << "seed " << seed;
    }
  }
}

TEST_F(LevelChunkChoiceTest, EmptyPoolsAndBadCountsDoNotCrash) {
  struct Case {
    const char* what;
    std::function<void(LevelChunkChoiceTest&)> set;
    LevelType type;
    // An empty pool gives an empty level, not one with a gap. A count of 0 is raised to 1, which
    // makes one floor and a roof, hence 2.
    size_t entries;
    const char* log;
  };
  const Case cases[] = {
      {"every middle ignored", [](auto& t) { t.Set("ignored_patterns", "middle_1,middle_2,middle_3"); },
       LevelType::Simple, 0, "'middles' is empty"},
      {"a world without roofs", [](auto& t) { t.World("bare"); }, LevelType::Simple, 0, "'roofs' is empty"},
      {"no hostage chunks", [](auto& t) { t.config.hostageChunks = {}; }, LevelType::Hostage, 0, "'hostages' is empty"},
      {"no heroic chunks", [](auto& t) { t.config.heroicTerroristChunks = {}; }, LevelType::Boss, 0, "'heroic' is empty"},
      {"chunks_per_level 0", [](auto& t) { t.Set("chunks_per_level", 0); }, LevelType::Simple, 2, "using 1"},
  };
  // Some cases empty a pool in `config`, so a copy is kept and put back before each case.
  const Game::RandomPatternsConfig base = config;
  for (const Case& c : cases) {
    // Order matters: the object is emptied first, then `World` sends it with only the world key,
    // and only then does the case apply its own change. Otherwise ignored names or a bare world
    // would leak into the next row.
    remote = nlohmann::json::object();
    World("town");
    config = base;
    c.set(*this);
    Var::SetIsRestarted(false);
    TestSupport::LogCapture capture;
    const auto level = Build(c.type);
    const std::string log = capture.Text();
    EXPECT_EQ(level.size(), c.entries) << c.what;
    EXPECT_NE(log.find(c.log), std::string::npos) << c.what << ": " << log;
  }
}

TEST_F(LevelChunkChoiceTest, EventLevelsKeepTheirPicksUntilWon) {
  Game::EventPatternsConfig events;
  events.levelPatterns = {{"street", false, Links({"ev_street_1", "ev_street_2", "ev_street_3"})},
                          {"boss", false, Links({"ev_boss_1", "ev_boss_2"})}};
  // Listed from the top floor down: "boss" ends up just below the roof and the two "street"
  // entries beneath it, which makes four entries with the roof.
  std::vector<std::string> types = {"boss", "street", "street"};
  // The lambda refers to `types` itself, so assigning a new list later in the test changes what
  // the next build asks for without installing it again.
  GetPrefabsListVisitor::InstallEventChunkTypes([&] { return types; });
  Var::SetEventRandomSeed(4242);
  auto build = [&] {
    GetPrefabsListVisitor visitor(LevelType::Simple, 3);
    return Names(events.Accept(visitor));
  };

  Platform::Random::InitState(99);
  const auto first = build();
  ASSERT_EQ(first.size(), 4u);
  EXPECT_TRUE(first[2].starts_with("ev_boss_")) << "the first type is the floor below the roof";
  EXPECT_TRUE(first[3].starts_with("roof_"));
  EXPECT_EQ(Game::Prefs::ParseIntList(Var::LastEventPatterns(), Game::Prefs::EmptyEntries::Skip, "t").size(), 4u);
  // Taken right after the first build as a marker of where the shared generator stands. The same
  // value after the second build, from the same seed, shows that the event seed did not disturb
  // it.
  const uint32_t shared = Platform::Random::Shared().NextU32();

  Platform::Random::InitState(99);
  EXPECT_EQ(build(), first) << "a restarted event level finds its own picks";
  EXPECT_EQ(Platform::Random::Shared().NextU32(), shared) << "the shared generator is not re-seeded";

  // Two types and a roof need three entries while four are stored, so the old picks no longer fit
  // and a new, shorter list is stored.
  types = {"boss", "street"};
  const auto shorter = build();
  EXPECT_EQ(shorter.size(), 3u);
  const std::string stored = Var::LastEventPatterns();
  EXPECT_EQ(Game::Prefs::ParseIntList(stored, Game::Prefs::EmptyEntries::Skip, "t").size(), 3u);
  // Three stored entries never match a level of four chunks: the round-robin counters pick.
  Var::SetEventMiddleRandomIndex(0);
  Var::SetEventRoofRandomIndex(1);
  (void)build();
  // The middle counter starts at 0, gives 0 and 1 and ends at 2. The roof counter starts at 1,
  // gives 1 and also ends at 2, so it is not wrapped when stored, although the world has just two
  // roofs.
  EXPECT_EQ(Var::LastEventPatterns(), "0,1,1");
  EXPECT_EQ(Var::EventMiddleRandomIndex(), 2);
  EXPECT_EQ(Var::EventRoofRandomIndex(), 2);

  // A type with no matching pool gives up the whole level, roof included, and logs the name of the
  // type.
  types = {"nowhere"};
  TestSupport::LogCapture capture;
  EXPECT_TRUE(build().empty());
  const std::string log = capture.Text();
  EXPECT_NE(log.find("not found patterns for type nowhere"), std::string::npos) << log;
}

TEST_F(LevelChunkChoiceTest, CoverLevelsAndFixedLevels) {
  Game::CoverPatternsConfig cover;
  cover.randomLevels = Links({"cover_1", "cover_2"});
  // This visitor is used again after the restart flag changes, so the flag has to be read during
  // `Accept`, not remembered from construction.
  GetPrefabsListVisitor visitor;
  Var::SetIsRestarted(false);
  const auto first = Names(cover.Accept(visitor));
  ASSERT_EQ(first.size(), 1u);
  Var::SetIsRestarted(true);
  EXPECT_EQ(Names(cover.Accept(visitor)), first);
  Var::SetRestartRandomSequence({9});
  EXPECT_EQ(Names(cover.Accept(visitor)).size(), 1u) << "a stored index past the end is a fresh draw";

  // A fixed level: packed chunks stay, a missing one falls back to a middle.
  auto fallback = std::make_shared<Game::RandomPatternsConfig>();
  // A pool of one makes the substitute predictable: the missing chunk can only become "middle_1".
  fallback->middlePatternsPrefabs = Links({"middle_1"});
  auto fixed = Game::TutorialPatternsConfig::CreateInstance(Links({"middle_1", "no_such_chunk"}), LevelType::Simple,
                                                            "", "");
  GetPrefabsListVisitor fixedVisitor(LevelType::Simple, 0, fallback);
  TestSupport::LogCapture capture;
  const auto level = Names(Game::Accept(Game::LevelPatterns(std::shared_ptr<const Game::TutorialPatternsConfig>(fixed)),
                                        fixedVisitor));
  const std::string log = capture.Text();
  // Two fixed chunks, the second replaced, plus a roof that the visitor adds although the fixed
  // list has none.
  EXPECT_EQ(level.size(), 3u);
  EXPECT_EQ(level[1], "middle_1");
  EXPECT_TRUE(level[2].starts_with("roof_"));
  EXPECT_NE(log.find("OverriddenLevelsConfig; chunk with name no_such_chunk does not exist. Falling back to middle_1."),
            std::string::npos)
      << log;
  // The missing chunk is reported as an analytics event as well as logged. The assertion protects
  // the call to `back` on the next line, which must not run on an empty list.
  ASSERT_FALSE(Analytics::CustomExceptionEvent::Sent().empty());
  EXPECT_EQ(Analytics::CustomExceptionEvent::Sent().back().label, "OverriddenLevelsConfig;Chunk_not_exists");

  Game::AnyOfPatternsConfig any;
  any.prefabs = Links({"x", "y"});
  const auto anyLevel = Names(any.Accept(visitor));
  ASSERT_EQ(anyLevel.size(), 3u) << "no roof";
  EXPECT_EQ(anyLevel[0], anyLevel[2]);
}

}  // namespace
