/*
 * Checks the rules of GlobalSettings and of the remotely supplied tables: try-gun choice, world
 * rotation, cottage levels, difficulty, ownership, overridden and bonus levels, events and lose
 * rates. A test sets remote values with Remote and player state through Var, then makes a query
 * and compares the answer, often row by row from a table of cases. Both kinds of state are static,
 * so a row that must not see its predecessor sets or clears that state first. Queries can have
 * side effects, such as building a list, granting a skin or reporting a bad table, so the order of
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "core/configs/PatternsConfig.h"
#include "platform/engine/Random.h"
#include "platform/support/ServiceTestSupport.h"

using namespace Game;
using Configs::GunType;
using SettingsTest::SettingsFixture;

namespace {

// A small weapon catalogue: three shotguns and a rocket line, one premium.
std::shared_ptr<Configs::WeaponCustomizationConfig> SmallCatalogue() {
  auto c = std::make_shared<Configs::WeaponCustomizationConfig>();
  // Ids 10 to 13 are the plain shotguns at gun levels 1 to 4, 14 is the premium shotgun that
  // shares level 2 with 11, and 20 to 22 are the rockets. The ids expected by the tests below come
  // from here.
  nlohmann::json j = {{"defaultSkinId", 1},
                      {"skinInfos",
                       {{{"id", 1}, {"gunType", 0}, {"name", "Pistol1"}, {"gunLevel", 1}},
                        {{"id", 10}, {"gunType", 2}, {"name", "Shotgun1"}, {"gunLevel", 1}},
                        {{"id", 11}, {"gunType", 2}, {"name", "Shotgun2"}, {"gunLevel", 2}},
                        {{"id", 12}, {"gunType", 2}, {"name", "Shotgun3"}, {"gunLevel", 3}},
                        {{"id", 13}, {"gunType", 2}, {"name", "Shotgun4"}, {"gunLevel", 4}},
                        {{"id", 14}, {"gunType", 2}, {"name", "ShotgunGold2"}, {"gunLevel", 2}, {"isPremium", true}},
                        {{"id", 20}, {"gunType", 5}, {"name", "Rocket1"}, {"gunLevel", 1}},
                        {{"id", 21}, {"gunType", 5}, {"name", "Rocket2"}, {"gunLevel", 2}},
                        {{"id", 22}, {"gunType", 5}, {"name", "Rocket3"}, {"gunLevel", 3}}}}};
  j.get_to(*c);
  return c;
}

class GlobalSettingsTest : public SettingsFixture {};

TEST_F(GlobalSettingsTest, TryGunFollowsTheSequenceAndInAppCosts) {
  GlobalSettings::SetWeaponConfig(SmallCatalogue());
  struct Case {
    const char* name;
    const char* sequence;
    std::vector<int> owned;
    const char* costs;  // names with an in-app product
    int level;
    int expected;  // -1: none
  };
  // The number after the colon is the level from which an entry counts, so shotgun:40 gives
  // nothing at level 30. With rocket 20 owned, two steps up lead to 22; with 21 owned just one
  // step is left, which also ends at 22. In the last row the unknown bazooka is dropped and the
  // space after shotgun is ignored.
  const Case cases[] = {
      // Nothing owned: the second non-premium skin of the family upward, then the first with a product.
      {"no shotgun owned, Shotgun3 has a product", "shotgun:1", {}, "Shotgun3", 30, 12},
      {"no product beyond: the first skin of the family", "shotgun:1", {}, "", 30, 10},
      {"owned Shotgun1: two above it", "shotgun:1", {10}, "Shotgun3", 30, 12},
      {"rocket ignores costs", "rocket:1", {20}, "", 5, 22},
      {"rocket at the top: one above", "rocket:1", {21}, "", 5, 22},
      {"start level not reached", "shotgun:40", {}, "Shotgun3", 30, -1},
      {"unknown names are skipped", "bazooka:1, shotgun :1", {}, "Shotgun3", 30, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ownership is stored and the cost table lives in a singleton with its own reset. Both are
    // cleared here, or a row could be answered from the guns or costs of the row before.
    prefs.DeleteAll();
    Configs::WeaponCostConfigs::ResetForTests();
    nlohmann::json costs = nlohmann::json::array();
    // The test looks at the first character, so an empty string leaves the cost table empty and no
    // skin has an in-app product.
    if (*c.costs) costs.push_back({{"name", c.costs}, {"inappcost", "in.app.product"}});
    Remote({{"try_gun_sequence", c.sequence}, {"weapon_cost_config", Table(costs)}});
    for (int id : c.owned) Var::SetOwnedWeapon(id);
    auto gun = GlobalSettings::GetCurrentGunOfSequence(c.level);
    EXPECT_EQ(gun ? gun->Id : -1, c.expected);
  }
}

TEST_F(GlobalSettingsTest, PremiumBestLooksAmongPremiumSkinsFirst) {
  GlobalSettings::SetWeaponConfig(SmallCatalogue());
  Var::SetOwnedWeapon(14);  // ShotgunGold2 is the best: premium wins over a plain skin of its level
  // Id 11 has the same gun level as 14, so the level alone cannot decide between the two.
  Var::SetOwnedWeapon(11);
  EXPECT_EQ(GlobalSettings::GetPlayersGunOfMaxLevelByType(GunType::Shotgun), 14);
  // No premium skin above it: the plain line, counted from before its first skin.
  auto gun = GlobalSettings::GetGunByTypeNLevelsMoreThanBestPlayers(GunType::Shotgun, 1);
  // The best gun is the premium 14, so the plain line is entered from below: one step lands on 10
  // although the plain 11 is already owned.
  ASSERT_TRUE(gun);
  EXPECT_EQ(gun->Id, 10);
}

// The rotation index is (level - 21) / 20 in whole numbers, taken modulo the three worlds. Level
// 40 gives 19 / 20 = 0, cuba; level 41 gives 1, winter; level 61 gives 2, default; level 81 gives
// 3, which wraps to cuba. Level 20 lies before the first switch and leaves the world alone.
TEST_F(GlobalSettingsTest, WorldRotationByLevel) {
  Remote({{"first_world_switch", 21},
          {"world_switch_period", 20},
          {"world_sequence", "cuba,winter,default"},
          {"world_switch_period_override", ""}});
  struct Case {
    int level;
    const char* world;  // nullptr: unchanged
  };
  const Case cases[] = {{20, nullptr}, {21, "cuba"}, {40, "cuba"}, {41, "winter"}, {61, "default"}, {81, "cuba"}};
  for (const Case& c : cases) {
    // The name start is in no sequence, so an unchanged world cannot be mistaken for one chosen by
    // the rotation or left over from the previous row.
    Var::SetCurrentWorld("start");
    Var::SetCurrentLevel(c.level);
    GlobalSettings::ChangeGameWorld();
    EXPECT_EQ(Var::CurrentWorld(), c.world ? c.world : "start") << c.level;
  }
}

TEST_F(GlobalSettingsTest, WorldPeriodsBelowAStepNeverRotate) {
  // The general period of 5 is too short to give cuba a place in the rotation, while winter has
  // its own period of 25 and gets two places. The rotation therefore holds winter alone.
  Remote({{"world_sequence", "cuba,winter"}, {"world_switch_period", 5}, {"world_switch_period_override", "winter,25"}});
  Var::SetCurrentWorld("start");
  Var::SetCurrentLevel(21);
  GlobalSettings::ChangeGameWorld();
  EXPECT_EQ(Var::CurrentWorld(), "winter") << "cuba has no entry; winter has two";
  // The settings are reset before the second set of values. Now cuba is the sole world and its
  // period is again too short, so the rotation is empty: the current world must stay, and the
  // heroic skin query must still answer with a name.
  GlobalSettings::ResetForTests();
  Remote({{"world_sequence", "cuba"}, {"world_switch_period", 5}, {"world_switch_period_override", ""}});
  Var::SetCurrentWorld("start");
  GlobalSettings::ChangeGameWorld();
  EXPECT_EQ(Var::CurrentWorld(), "start");
  EXPECT_EQ(GlobalSettings::GetHeroicSkin(30), "default");
}

TEST_F(GlobalSettingsTest, CottageLevelsOnePerHalfStageFromASeededRandom) {
  Remote({{"levels_on_stage", 10}});
  // The seed is fixed so that the list built here can be compared with a second one built later
  // from the same seed.
  Platform::Random::InitState(7);
  EXPECT_FALSE(GlobalSettings::GetGameDifficulty() == GlobalSettings::GameDifficulty::Hard);
  (void)CottageOverrideLevels::IsLevelCottageOverridden(1);
  // Asking about a level builds and stores the list, which is why the answer above is thrown away.
  // With 10 levels to a stage, 500 levels make 50 stages, and two entries for a stage make 100.
  auto list = *Var::CottageOverrideLevels();
  ASSERT_EQ(list.size(), 100u);
  for (size_t i = 0; i < list.size(); ++i) {
    int stage = static_cast<int>(i / 2);
    // An even entry belongs to the first half of its stage and an odd one to the second. Entry 7
    // has stage 3 and lower bound 35, so it must lie from 35 to 39.
    int lo = stage * 10 + (i % 2 ? 5 : 0);
    EXPECT_GE(list[i], lo);
    EXPECT_LT(list[i], lo + 5);
  }
  // The same seed gives the same levels; the list repeats every 500 levels.
  Var::SetCottageOverrideLevels(std::make_shared<std::vector<int32_t>>());
  // The stored list was just emptied, which makes the next query build it again. The generator has
  // to be back at the same seed before that query, or the new list would differ.
  Platform::Random::InitState(7);
  (void)CottageOverrideLevels::IsLevelCottageOverridden(1);
  EXPECT_EQ(*Var::CottageOverrideLevels(), list);
  // Entries count levels from zero while the query counts from one, hence the added one.
  int level = list[3] + 1;
  EXPECT_TRUE(CottageOverrideLevels::IsLevelCottageOverridden(level));
  EXPECT_TRUE(CottageOverrideLevels::IsLevelCottageOverridden(level + 500));
  // A change of the stage length makes a new list.
  Remote({{"levels_on_stage", 20}});
  (void)CottageOverrideLevels::IsLevelCottageOverridden(1);
  // 500 levels in stages of 20 make 25 stages, again with two entries each.
  EXPECT_EQ(Var::CottageOverrideLevels()->size(), 50u);
  Remote({{"levels_on_stage", 0}});
  EXPECT_FALSE(CottageOverrideLevels::IsLevelCottageOverridden(1)) << "a zero stage length is refused, not divided by";
}

TEST_F(GlobalSettingsTest, DifficultyTiersDecelerationAndSmallRules) {
  Remote({{"adaptive_difficulty_start_level", 2}, {"easy_mode_threshold", 35.0}, {"hard_mode_threshold", 45.0}});
  struct Case {
    int level;
    float value;
    GlobalSettings::GameDifficulty tier;
  };
  // Level 1 is below the adaptive start level of 2, so it is Tutorial even with a value of 50.
  // Both thresholds belong to the outer tiers: exactly 35 is still Easy, 35.01 is Normal and
  // exactly 45 is already Hard.
  const Case cases[] = {{1, 50, GlobalSettings::GameDifficulty::Tutorial},
                        {2, 35, GlobalSettings::GameDifficulty::Easy},
                        {2, 35.01f, GlobalSettings::GameDifficulty::Normal},
                        {2, 45, GlobalSettings::GameDifficulty::Hard}};
  for (const Case& c : cases) {
    Var::SetCurrentLevel(c.level);
    Var::SetGameDifficultyValue(c.value);
    EXPECT_EQ(GlobalSettings::GetGameDifficulty(), c.tier) << c.level << " " << c.value;
  }
  // While this flag is set, the event value of 30 decides and the ordinary value, still 45 from
  // the last row, is ignored. The flag is cleared again because the checks that follow work on the
  // ordinary value.
  Var::IsEventPlayActive = true;
  Var::SetEventGameDifficultyValue(30);
  EXPECT_EQ(GlobalSettings::GetGameDifficulty(), GlobalSettings::GameDifficulty::Easy) << "event play uses its own value";
  Var::IsEventPlayActive = false;

  Var::SetGameDifficultyValue(20);
  // A low value gives no slowing at all, and a higher one gives a fraction, two thirds for 80.
  EXPECT_FLOAT_EQ(GlobalSettings::GetCurrentDecelerationCoefficient(), 0);
  Var::SetGameDifficultyValue(80);
  EXPECT_NEAR(GlobalSettings::GetCurrentDecelerationCoefficient(), 0.6666667f, 1e-6);
  Remote({{"movement_speed_min", 40.0}, {"movement_speed_max", 40.0}});
  EXPECT_FLOAT_EQ(GlobalSettings::GetCurrentDecelerationCoefficient(), 0) << "equal bounds do not divide by zero";

  // The steps include their lower bound: 199 still has one hard level, 200 has two and 300 has
  // three. An empty remote text leaves one hard level even at 500.
  const std::pair<int, int> hard[] = {{199, 1}, {200, 2}, {299, 2}, {300, 3}};
  for (auto [level, count] : hard) EXPECT_EQ(GlobalSettings::GetCountHardLevelsInStage(level), count) << level;
  Remote({{"hard_levels_in_stage", ""}});
  EXPECT_EQ(GlobalSettings::GetCountHardLevelsInStage(500), 1);

  // The mask is read by position from zero: 1 allows the level and 0 forbids it. Index 3 lies past
  // the end of 101 and is allowed. The ignored patterns are split at commas alone, so the second
  // entry is a space followed by b and does not match b.
  Remote({{"tutorial_levels_mask", "101"}, {"ignored_patterns", "a, b,c"}});
  EXPECT_TRUE(GlobalSettings::IsAllowedTutorialLevel(0));
  EXPECT_FALSE(GlobalSettings::IsAllowedTutorialLevel(1));
  EXPECT_TRUE(GlobalSettings::IsAllowedTutorialLevel(3));
  EXPECT_TRUE(GlobalSettings::IsIgnoredPattern("c"));
  EXPECT_FALSE(GlobalSettings::IsIgnoredPattern("b")) << "entries are not trimmed";
}

TEST_F(GlobalSettingsTest, LevelsConfigPathTakesOnlyAPlainName) {
  // The accepted name shows that letters, digits, a dash and an underscore may appear. A slash, a
  // backslash, dots alone, a space or an empty text makes the whole value give way to the default
  // name; the unwanted characters are not cut out.
  const std::pair<const char*, const char*> cases[] = {
      {"Levels-2_b", "Levels-2_b"},    {"Sub/Other", "KelvarroLevelsConfig2"},
      {"..", "KelvarroLevelsConfig2"}, {"a\\b", "KelvarroLevelsConfig2"},
      {"", "KelvarroLevelsConfig2"},   {"with space", "KelvarroLevelsConfig2"},
  };
  for (auto [remote, want] : cases) {
    Remote({{"levels_config_path", remote}});
    EXPECT_EQ(GlobalSettings::LevelConfigPath(), want) << remote;
  }
}

// The value 5.0 is written as a float but is whole, so both mappings of the first row count. 3e9
// is whole too, yet larger than the int maximum of 2147483647. One bad number costs the whole
// table, hence the expected count of 0.
TEST_F(GlobalSettingsTest, BoosterMappingNumbersMustBeIntegersInRange) {
  // A float cast out of int range is undefined: such a table is refused whole.
  const std::pair<const char*, size_t> cases[] = {
      {R"({"mappings":[{"id":11,"level":2},{"id":12,"level":5.0}]})", 2},
      {R"({"mappings":[{"id":11,"level":1e20}]})", 0},
      {R"({"mappings":[{"id":3e9,"level":2}]})", 0},
      {R"({"mappings":[{"id":11,"level":2.5}]})", 0},
  };
  for (auto [remote, count] : cases) {
    Remote({{"booster_weapon_to_level_mapping", remote}});
    EXPECT_EQ(GlobalSettings::GetWeaponBoosterMappings().mappings.size(), count) << remote;
  }
}

TEST_F(GlobalSettingsTest, MissingKillableDataIsLoggedByTypeName) {
  const std::pair<HealthType, const char*> cases[] = {
      {HealthType::Heroic, "Heroic"},
      {HealthType::CoverModeCockroach, "CoverModeCockroach"},
      {HealthType::HostageSecondary, "HostageSecondary"},
      {static_cast<HealthType>(42), "42"},
  };
  // Without a health config the lookup finds nothing for any row, which brings out the log line.
  GlobalSettings::SetHealthConfig(nullptr);
  const Configs::WorldsConfig::WorldInfo world;
  for (auto [type, name] : cases) {
    // A new capture for the row means that the count of 1 refers to this type alone.
    TestSupport::LogCapture log;
    (void)GlobalSettings::GetHealthData(type);
    // The newline at the end is part of the match, so a longer type name that merely begins with
    // this one would not be counted. A value without a name, such as 42, is logged as its number.
    EXPECT_EQ(log.Count(std::string("HealthConfig not contain data for enemy type: ") + name + "\n"), 1) << log.Text();
    if (type == HealthType::Heroic) continue;  // a world knows a heroic texture link
    (void)world.GetKillableTexture(type);
    EXPECT_EQ(log.Count(std::string("No death material for type: ") + name + "\n"), 1) << log.Text();
  }
}

TEST_F(GlobalSettingsTest, OwnershipGatesAndCatalogueFallbacks) {
  GlobalSettings::SetWeaponConfig(SmallCatalogue());
  // These checks come first because the fallback lookup further down grants a skin, after which
  // nothing owned would no longer hold.
  EXPECT_FALSE(GlobalSettings::IsWeaponSkinOpen(1));
  EXPECT_FALSE(GlobalSettings::IsGunCustomizeOpen());
  for (auto& [type, level] : GlobalSettings::GetHighestLevelsByGunTypesLookup()) EXPECT_EQ(level, 0);
  // No skin has id 999, so the defaultSkinId of the catalogue answers, which is 1. The call also
  // adds that skin to the owned list but does not make it the carried one.
  auto fallback = GlobalSettings::GetWeaponSkinInfo(999);
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->Id, 1);
  EXPECT_EQ(Var::GetOwnedWeapons(), (std::vector<int32_t>{1}));
  EXPECT_EQ(Var::WeaponSkinInfoId(), -1) << "the fallback is owned, not carried";

  auto heli = GlobalSettings::GetCurrentHelicopterSkinInfo();  // loads the packed catalogue
  ASSERT_TRUE(heli);
  EXPECT_EQ(Var::HelicopterSkinInfoId(), heli->Id);
  EXPECT_EQ(Var::GetOwnedHelicopters(), (std::vector<int32_t>{heli->Id}));
  // The id is already in the list after the query above. Storing it again adds a second entry, and
  // the gate looks at the number of entries, not at distinct ids.
  Var::SetOwnedHelicopters(heli->Id);
  EXPECT_TRUE(GlobalSettings::IsHelicopterCustomiseOpen()) << "a repeated id counts twice";

  GlobalSettings::SetNoAdsMode(true);
  // This clears the settings held in memory, so the flag checked next must come from storage.
  GlobalSettings::ResetForTests();
  EXPECT_TRUE(GlobalSettings::NoAdsMode()) << "stored, so it survives a relaunch";
}

// --- remote tables -----------------------------------------------------------------

class RemoteTablesTest : public SettingsFixture {};

TEST_F(RemoteTablesTest, OverridesReverseTheChunksAndFallBackOnBadTypes) {
  Remote({{"levels_on_stage", 10},
          {"overridden_levels",
           Table({{{"level", 25}, {"type", "boss"}, {"chunks", {"a", "b", "c"}}},
                  {{"level", 30}, {"type", "Boss"}, {"chunks", {"x"}}},
                  {{"level", 31}, {"type", "Boss"}, {"chunks", {"x"}}},
                  {{"level", 31}, {"type", "simple"}, {"chunks", {"y"}}},
                  {{"level", 40}, {"type", "cover_mode"}, {"chunks", {"c1", "c2"}}, {"world", "cover_mode_light"}},
                  {{"level", 41}, {"type", "cover_mode"}, {"chunks", nlohmann::json::array()}},
                  {{"level", 42}, {"type", "simple"}, {"chunks", {"../../etc/passwd", "ok_1"}}}})}});
  auto& table = Configs::OverriddenLevelsConfig::Instance();
  auto boss = table.GetPatternsConfig(25);
  ASSERT_TRUE(boss);
  std::vector<std::string> names;
  for (auto& l : boss->PatternsSequence()) names.push_back(l.GetName());
  // The sequence holds the chunks in the reverse of the table's order: a, b, c is kept as c, b, a.
  EXPECT_EQ(names, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(boss->GetLevelType(), LevelType::Boss);
  // Type names are matched with their case, so boss is known and Boss is not. An unknown type is
  // reported and replaced by what the level's place suggests: with 10 levels to a stage, 30 ends a
  // stage and becomes Boss, while 31 does not and becomes Simple.
  EXPECT_EQ(table.GetPatternsConfig(30)->GetLevelType(), LevelType::Boss);
  EXPECT_EQ(table.GetPatternsConfig(31)->GetLevelType(), LevelType::Simple) << "first record kept";
  // A cover level is named by the first chunk in the table's order.
  EXPECT_EQ(table.GetPatternsConfig(40)->CoverModeLevelName().GetName(), "c1");
  EXPECT_EQ(table.GetPatternsConfig(41), nullptr) << "a cover record without chunks is skipped";
  EXPECT_EQ(table.GetPatternsConfig(42)->PatternsSequence().size(), 1u) << "a path-like chunk name is refused";
  // The two reports belong to levels 30 and 31. The skipped cover record and the refused chunk
  // name add no label.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"OverriddenLevelsConfig;Incorrect_level_type",
                                                "OverriddenLevelsConfig;Incorrect_level_type"}));
}

TEST_F(RemoteTablesTest, BadTablesAreReportedOnceAndLeaveDefaults) {
  // The values break in different places: text that is not JSON, a config that is a number, a bare
  // list without the config wrapper, a repeated event name, and a lose-rate record without its gun
  // type.
  Remote({{"overridden_levels", "{not json"},
          {"bonus_levels", "{\"config\": 3}"},
          {"weapon_cost_config", "[]"},
          {"event_levels_config", Table({{{"name", "e"}}, {{"name", "e"}}})},
          {"random_levels_loserates", Table({{{"speed_bin", 30}, {"LR", 10}}})}});
  // The same table is asked twice, yet a single label for it is expected at the end: a later
  // lookup does not report the failure again.
  EXPECT_EQ(Configs::OverriddenLevelsConfig::Instance().GetPatternsConfig(1), nullptr);
  EXPECT_EQ(Configs::OverriddenLevelsConfig::Instance().GetPatternsConfig(2), nullptr);
  EXPECT_EQ(Configs::BonusLevelsConfig::Instance().GetBonusLevel("x"), nullptr);
  EXPECT_EQ(Configs::WeaponCostConfigs::Instance().GetCost("Pistol1"), 0);
  EXPECT_EQ(Configs::WeaponCostConfigs::Instance().GetInappCost("Pistol1"), "");
  EXPECT_FALSE(Configs::WeaponCostConfigs::Instance().CanBuyForReal("Pistol1"));
  EXPECT_TRUE(Configs::EventLevelsConfig::Instance().GetEventStructure("e")) << "a name given twice keeps the first";
  // The answer is a fraction, so 0.005 stands for half a percent, and this is what remains when no
  // bins could be read.
  EXPECT_FLOAT_EQ(Configs::DifficultyConfig::GetEventLoseRate(GunType::Pistol, 30), 0.005f)
      << "a record without gun_type empties its table";
  // The labels come in the order of the lookups above. A repeated event name is not a parsing
  // error and has no label.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"OverriddenLevelsConfig;JSON_Parsing", "BonusLevelsConfig;JSON_Parsing",
                                                "WeaponCostConfigs;JSON_Parsing", "DifficultyConfig;JSON_Parsing"}));
}

TEST_F(RemoteTablesTest, EventStructureQueries) {
  // Builds a wave of n levels whose difficulty rises from 30 by one, so the difficulty shows which
  // level of the wave was read.
  auto wave = [](int n) {
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 0; i < n; ++i) levels.push_back({{"chunks_type", {"simple"}}, {"difficulty", 30 + i}});
    return nlohmann::json{{"levels", levels}};
  };
  Remote({{"event_levels_config", Table({{{"name", "night"}, {"waves", {wave(10), wave(8), wave(9)}}}})}});
  auto s = Configs::EventLevelsConfig::Instance().GetEventStructure("night");
  ASSERT_TRUE(s);
  // Waves and levels count from one, and the total index adds the lengths of the earlier waves.
  // Level 5 of wave 3 is 10 + 8 + 5 = 23.
  EXPECT_EQ(s->GetTotalLevelIndex(1, 7), 7);
  EXPECT_EQ(s->GetTotalLevelIndex(3, 5), 23);
  EXPECT_EQ(s->GetWaveLength(9), 9) << "past the last wave: the last wave's length";
  EXPECT_TRUE(s->IsLastLevelOnWave(2, 8));
  // The third level of the wave was made with i = 2, so its difficulty is 30 + 2.
  EXPECT_FLOAT_EQ(s->GetLevelDifficulty(1, 3), 32);
  EXPECT_TRUE(s->GetLevelChunksType(4, 1).empty()) << "outside the structure: empty, no crash";
  EXPECT_EQ(Configs::EventLevelsConfig::Instance().GetEventStructure("day"), nullptr);
}

TEST_F(RemoteTablesTest, LoseRateBinsWithThePistolFallback) {
  auto point = [](const char* gun, float speed, float lr) {
    return nlohmann::json{{"gun_type", gun}, {"speed_bin", speed}, {"LR", lr}};
  };
  // The gun names differ in case and the guns are mixed, so the parser has to ignore case and sort
  // the points by gun.
  Remote({{"random_levels_loserates",
           Table({point("SHOTGUN", 30, 10), point("shotgun", 40, 20), point("shotgun", 50, 30), point("pistol", 30, 1),
                  point("pistol", 40, 2), point("automate", 30, 5), point("automate", 40, 6), point("pistol", 50, 3),
                  point("pistol", 60, 4), point("laser", 10, 150)})},
          {"predefined_levels_loserates", Table(nlohmann::json::array())}});
  using D = Configs::DifficultyConfig;
  struct Case {
    GunType gun;
    float speed;
    float percent;
  };
  // The first bin at or above the speed answers, with a small tolerance, so 40.00003 still counts
  // as 40 and 41 moves on to 50. Automate ends at 40, so speed 55 goes to the pistol bin 60, which
  // gives 4. Rocket has no points and takes pistol bin 40 for speed 35. Shotgun at 70 finds no
  // higher bin, not even for the pistol, and keeps its own last value of 30.
  const Case cases[] = {
      {GunType::Shotgun, 25, 10}, {GunType::Shotgun, 40, 20}, {GunType::Shotgun, 40.00003f, 20},
      {GunType::Shotgun, 41, 30}, {GunType::Shotgun, 70, 30}, {GunType::Automate, 55, 4},
      {GunType::Rocket, 35, 2},   {GunType::Pistol, 99, 4},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(D::GetRandomLevelLoseRate(c.gun, c.speed), c.percent) << static_cast<int>(c.gun) << " @" << c.speed;
  // The predefined table is empty, so the random one answers. Its 150 percent would be 1.5 as a
  // fraction and is cut to 1.
  EXPECT_FLOAT_EQ(D::GetLoseRate(1, GunType::Laser, 10), 1.0f) << "capped";
  EXPECT_EQ(D::GetGunTypeFromString("Shotgun"), GunType::Shotgun);
  // An unknown gun name is read as Pistol.
  EXPECT_EQ(D::GetGunTypeFromString("shotguns"), GunType::Pistol);
}

TEST_F(RemoteTablesTest, PredefinedLoseRatesSortByBinKeepingTableOrderWithinABin) {
  auto point = [](int level, float speed, float lr) {
    return nlohmann::json{{"level", level}, {"gun_type", "shotgun"}, {"speed_bin", speed}, {"LR", lr}};
  };
  // Sorted by bin, level 3 has 30, 40, 40 and 50. The two points of bin 40 must keep the table's
  // order, because the first of them answers: speeds 35 and 40 give 20, and a sort that swapped
  // equal bins could give 25. Speed 60 is past the end and takes the last value.
  Remote({{"predefined_levels_loserates",
           Table({point(3, 50, 30), point(4, 30, 99), point(3, 30, 10), point(3, 40, 20), point(3, 40, 25)})}});
  const std::pair<float, float> cases[] = {{25, 10}, {30, 10}, {35, 20}, {40, 20}, {45, 30}, {60, 30}};
  for (auto [speed, percent] : cases)
    EXPECT_FLOAT_EQ(Configs::DifficultyConfig::GetPredefinedLevelLoseRate(3, GunType::Shotgun, speed), percent)
        << speed;
  // Level 4 has a single point at 30, so speed 40 lies past its end and still gets 99, not a point
  // of level 3.
  EXPECT_FLOAT_EQ(Configs::DifficultyConfig::GetPredefinedLevelLoseRate(4, GunType::Shotgun, 40), 99);
}

TEST_F(RemoteTablesTest, ABonusRecordWithoutAnIdIsNoLevel) {
  // Both records stay in the list, but neither can be looked up. In normal play the current bonus
  // level is the empty string; if that matched a record, its blood setting of false would switch
  // blood off everywhere.
  Remote({{"bonus_levels", Table({{{"weaponname", "FunGun"}, {"blood", false}}, {{"id", ""}, {"blood", false}}})}});
  auto& bonus = Configs::BonusLevelsConfig::Instance();
  EXPECT_EQ(bonus.BonusLevels().size(), 2u);
  EXPECT_EQ(bonus.GetBonusLevel(""), nullptr);
  EXPECT_EQ(Var::CurrentBonusLevel(), "");
  EXPECT_TRUE(GlobalSettings::CanInstantiateBlood()) << "normal play keeps its blood";
}

TEST_F(RemoteTablesTest, BonusLevelApplicationAndBlood) {
  // The bonus record names its weapon and the booster is kept as an id, so the catalogue must be
  // in place to turn Rocket2 into 21.
  GlobalSettings::SetWeaponConfig(SmallCatalogue());
  Remote({{"bonus_levels", Table({{{"id", "fun"}, {"weaponname", "Rocket2"}, {"skin", "clown"}, {"blood", false}},
                                  {{"id", "far"}, {"weaponname", "none"}, {"world", "cottages"}}})}});
  auto& bonus = Configs::BonusLevelsConfig::Instance();
  bonus.ApplyBonusLevel(bonus.GetBonusLevel("fun"), false);
  EXPECT_EQ(GlobalSettings::BoosterWeaponId(), 21);
  EXPECT_EQ(GlobalSettings::Switches.BonusLevelTerroristSkin, "clown");
  // The record is looked up anew, so this also shows that the flag was set on the table's record
  // and not on a copy.
  EXPECT_TRUE(bonus.GetBonusLevel("fun")->levelStarted);
  Var::SetCurrentBonusLevel("fun");
  EXPECT_FALSE(GlobalSettings::CanInstantiateBlood());
  // The bonus level is still the current one, but once it is marked as skipped its blood setting
  // no longer applies.
  Var::SetCurrentBonusLevelSkipped(true);
  EXPECT_TRUE(GlobalSettings::CanInstantiateBlood());

  Var::SetCurrentWorld("default");
  bonus.ApplyBonusLevel(bonus.GetBonusLevel("far"), false);
  EXPECT_EQ(Var::CurrentWorld(), "default") << "no restart: the world stays";
  EXPECT_EQ(GlobalSettings::BoosterWeaponId(), 21) << "an unknown weapon name changes nothing";
  // With the last argument true the world of the record is applied, and the world in use until
  // then is remembered as the previous one.
  bonus.ApplyBonusLevel(bonus.GetBonusLevel("far"), true);
  EXPECT_EQ(Var::CurrentWorld(), "cottages");
  EXPECT_EQ(Var::PrevBonusWorld(), "default");
  EXPECT_TRUE(Var::IsRevived());
}

}  // namespace
