/*
 * Checks which world a level is played in, which enemy and heroic skins go with it, how tuning
 * assets answer lookups, and how a scene change runs over several frames. The world tests work on
 * a small catalogue built by Worlds and installed in SetUp; they change stored, remote or debug
 * values and ask again through Classic and Cover. The scene test steps the engine by hand, because
 * the loader advances with its frames.
 */
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "core/configs/TuningAssets.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLoader.h"
#include "platform/engine/Time.h"

using namespace Game;
using SettingsTest::SettingsFixture;

namespace {

std::shared_ptr<Configs::WorldsConfig> Worlds(std::initializer_list<const char*> ids) {
  nlohmann::json infos = nlohmann::json::array();
  // The enemy skin is made from the id, so cuba gets cuba_skin and a test can tell whose skin it
  // received.
  for (const char* id : ids) infos.push_back({{"id", id}, {"terroristSkin", std::string(id) + "_skin"}});
  auto c = std::make_shared<Configs::WorldsConfig>();
  nlohmann::json{{"infos", infos}}.get_to(*c);
  return c;
}

class WorldsTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    // This must follow the base set-up, which resets the settings. The world default stands first
    // because unknown ids fall back to the first world.
    GlobalSettings::Worlds.SetWorldConfig(
        Worlds({"default", "cuba", "cover_mode_default", "cover_mode_light", "Simple_PRO", "cottages"}));
  }
  static std::string Classic() { return GlobalSettings::Worlds.GetCurrentWorld(GameMode::AroundTower)->Id; }
  static std::string Cover() { return GlobalSettings::Worlds.GetCurrentWorld(GameMode::Cover)->Id; }
};

TEST_F(WorldsTest, ClassicWorldIsStoredOrForced) {
  Var::SetCurrentWorld("cuba");
  EXPECT_EQ(Classic(), "cuba");
  Var::SetCurrentWorld("atlantis");
  EXPECT_EQ(Classic(), "default") << "an unknown stored world falls back to the first world";
  Remote({{"force_world", "Simple_PRO"}});
  EXPECT_EQ(Classic(), "Simple_PRO");
  // Simple_PRO is forced here, and the cover query answers with a cover world of its own, not with
  // Simple_PRO.
  EXPECT_EQ(Cover(), "cover_mode_light");
  Remote({{"force_world", "nowhere"}});
  EXPECT_EQ(Classic(), "default") << "a forced world that does not exist still answers a world";
}

TEST_F(WorldsTest, CoverWorldRotatesByLevel) {
  // Below level 15 the default cover world is used. From there the index is (level - 15) / 10
  // modulo 2: level 24 gives 0, level 25 gives 1 and level 35 gives 2, which wraps to the first.
  // The spaces around the names in the sequence are ignored.
  Remote({{"cover_first_world_switch", 15},
          {"cover_world_switch_period", 10},
          {"cover_world_sequence", " cover_mode_default , cover_mode_light "},
          {"cover_world_default", "cover_mode_light"}});
  const std::pair<int, const char*> cases[] = {
      {1, "cover_mode_light"}, {14, "cover_mode_light"}, {15, "cover_mode_default"},
      {24, "cover_mode_default"}, {25, "cover_mode_light"}, {35, "cover_mode_default"}};
  for (auto [level, world] : cases) {
    DataStorage::Data::LevelState().LevelNumber = level;
    EXPECT_EQ(Cover(), world) << level;
  }
  Remote({{"cover_world_sequence", "atlantis"}, {"cover_world_switch_period", 0}});
  DataStorage::Data::LevelState().LevelNumber = 40;
  EXPECT_EQ(Cover(), "default") << "unknown rotation id: the first world; a zero period is not divided by";
  // The name is set to the empty string again at the end, which takes the override away.
  DataStorage::Data::Preferences().SetDebugForceWorldId("cuba");
  EXPECT_EQ(Cover(), "cuba") << "the debug override wins for cover levels";
  EXPECT_EQ(Classic(), "default") << "but not for classic ones";
  DataStorage::Data::Preferences().SetDebugForceWorldId("");
}

TEST_F(WorldsTest, EnemySkinOverridesAndHeroicSkins) {
  auto cuba = GlobalSettings::Worlds.GetWorldById("cuba");
  EXPECT_EQ(WorldsSettings::TryGetWorldTerroristSkin(*cuba), "cuba_skin");
  GlobalSettings::ResetForTests();
  // The reset above starts the settings anew, so the worlds are installed again before the
  // override text is tried.
  GlobalSettings::Worlds.SetWorldConfig(Worlds({"default", "cuba"}));
  // The space before cuba is ignored, the entry with two colons is dropped, and the last entry is
  // kept with an empty skin name.
  Remote({{"overridden_skins", " cuba:pirate, bad:entry:here ,default:"}});
  EXPECT_EQ(WorldsSettings::TryGetWorldTerroristSkin(*cuba), "pirate");
  EXPECT_EQ(GlobalSettings::GetOverriddenWorldSkin("default").value_or("none"), "")
      << "an empty skin counts as no override for the world's enemies";
  EXPECT_FALSE(GlobalSettings::GetOverriddenWorldSkin("bad"));

  Remote({{"default_heroic_skin", ""}, {"first_world_switch", 21}});
  EXPECT_FALSE(GlobalSettings::TryGetHeroicSkin()) << "'default' means none";
  // The debug skin is tried after the remote default came out as none, and it supplies the answer
  // by itself.
  GlobalSettings::Switches.DebugHeroicSkin = "gold_boss";
  EXPECT_EQ(GlobalSettings::TryGetHeroicSkin().value_or(""), "gold_boss");
}

TEST_F(WorldsTest, TuningAssetLookups) {
  Configs::CottagesConfig cottages;
  nlohmann::json{{"points", {{{"position", {0, 0, 0}}}, {{"position", {1, 0, 0}}, {"rotation", {0, 90, 0}}},
                             {{"position", {2, 0, 0}}}}},
                 {"chunkOffset", {0, 0, 2}}}
      .get_to(cottages);
  // There are three points, so the valid indexes are 0 to 2.
  EXPECT_EQ(cottages.GetPosition(3), Platform::Vector3(0, 0, 0)) << "past the end: the first point";
  // Point 1 is turned 90 degrees about the y axis, which carries the offset (0, 0, 2) to (2, 0,
  // 0).
  Platform::Vector3 along = cottages.GetRotation(1) * cottages.ChunkOffset();
  EXPECT_NEAR(along.x, 2, 1e-5) << "a point turned 90 degrees moves its chunk along +x";

  Configs::EventTypeConfig types;
  nlohmann::json{{"types", {{{"Type", "night"}, {"WorldVanilla", "cuba"}}}}}.get_to(types);
  EXPECT_EQ(types.GetWorldVanilla("night"), "cuba");
  EXPECT_EQ(types.GetWorldVanilla("day"), "") << "an unknown type answers an empty entry";

  auto shoot = engine->GetResources().Load<Configs::ShootModeConfig>("Configs/ShootModeConfig");
  ASSERT_TRUE(shoot);
  EXPECT_NEAR(shoot->TimescaleRotationCurve.Evaluate(1), 1, 1e-5);
  nlohmann::json bad = {{"screenShootRect", {1, 2}}};
  Configs::ShootModeConfig target;
  EXPECT_THROW(bad.get_to(target), nlohmann::json::exception) << "a malformed record fails at load, named";
}

class SceneLoaderTest : public SettingsFixture {};

TEST_F(SceneLoaderTest, FadesOutLoadsSkipsAFrameAndFadesIn) {
  int built = 0, called = 0;
  // The builder stands in for a scene and captures locals by reference, so it must run before this
  // test ends.
  Platform::Registry::Instance().RegisterScene("Test/Next", [&] {
    ++built;
    engine->CreateGameObject("NextRoot");
  });
  SceneLoader::Load("Test/Next", 0.4f, [&] {
    ++called;
    EXPECT_NE(engine->Find("NextRoot"), nullptr) << "the callback runs after the new scene exists";
  });
  EXPECT_TRUE(SceneLoader::IsActive());
  int framesToLoad = 0;
  // The limit of 200 frames ends the loop even if the scene is never built.
  while (built == 0 && framesToLoad < 200) {
    engine->Step(0.1f);  // long frames advance the fade by at most 35 ms
    ++framesToLoad;
  }
  // A fade of 0.4 s at no more than 0.035 s a frame takes 0.4 / 0.035 = 11.4 frames, so at least
  // 12.
  EXPECT_GE(framesToLoad, 12);
  EXPECT_EQ(called, 1);
  // Forty frames of 1/60 s are about 0.67 s, enough for the 0.4 s fade-in and the skipped frame.
  for (int i = 0; i < 40 && SceneLoader::IsActive(); ++i) engine->Step(1.0f / 60);
  EXPECT_FALSE(SceneLoader::IsActive());
  EXPECT_EQ(called, 1) << "exactly once";
  EXPECT_EQ(engine->Find("SceneLoader"), nullptr) << "the loader removes itself";
}

}  // namespace
