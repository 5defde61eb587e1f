/*
 * Checks how a stage's plan of level types is built, when it is rebuilt, which position becomes
 * the bonus level and which levels offer a weapon booster. The tests write remote settings through
 * Set and saved values through Var, call the static functions, then read the outcome back from
 * Var, the stage manager or the log. Positions count from 0 while levels count from 1, so position
 * p of a stage that starts at level L is level L + p. Where a test loops over seeds, it seeds the
 * random generator just before the draw, so a failing seed can be run again alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "FlowFixture.h"
#include "flow/stage/StageStructureManager.h"
#include "core/remote/RemotePeriods.h"
#include "meta/boosters/BoosterManager.h"
#include "support/LogLines.h"
#include "platform/support/ServiceTestSupport.h"

using namespace Game;
using FlowTest::FlowFixture;

namespace {

// Counts occurrences of the phrase, not log lines, by searching again one character after the last
// hit.
int PeriodLines(const std::string& errors) {
  int n = 0;
  for (size_t at = errors.find("a period of 1"); at != std::string::npos; at = errors.find("a period of 1", at + 1)) ++n;
  return n;
}

using T = LevelType;

// Walks the plan from front to back, so the positions come out in ascending order, which Touch
// relies on. A type that is not in the plan gives an empty list.
std::vector<int> PositionsOf(const std::vector<LevelType>& plan, LevelType type) {
  std::vector<int> out;
  for (size_t p = 0; p < plan.size(); ++p)
    if (plan[p] == type) out.push_back(static_cast<int>(p));
  return out;
}

// Comparing neighbours is enough because the list is ascending: {1, 3} is apart by 2 and passes,
// {3, 4} touches. Lists of none or one never touch.
bool Touch(const std::vector<int>& positions) {
  for (size_t i = 1; i < positions.size(); ++i)
    if (positions[i] - positions[i - 1] < 2) return true;
  return false;
}

class StageTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    ResetRemote();
    auto weapons = std::make_shared<Configs::WeaponCustomizationConfig>();
    // The ids matter to the tests: 7 and 8 are the guns named in the booster mappings, while the
    // two rockets share gunType 5 and differ in gunLevel.
    nlohmann::json{{"defaultSkinId", 0},
                   {"skinInfos",
                    {{{"id", 0}, {"gunType", 0}, {"name", "Pistol1"}},
                     {{"id", 7}, {"gunType", 1}, {"name", "Ak"}},
                     {{"id", 8}, {"gunType", 2}, {"name", "Shotgun1"}},
                     {{"id", 20}, {"gunType", 5}, {"name", "Rocket1"}, {"gunLevel", 1}},
                     {{"id", 21}, {"gunType", 5}, {"name", "Rocket2"}, {"gunLevel", 2}}}}}
        .get_to(*weapons);
    GlobalSettings::SetWeaponConfig(weapons);
  }
  // No weapon booster anywhere unless a test maps one.
  void ResetRemote() {
    // Clearing comes first, so that settings from an earlier case cannot leak into the next when
    // PlansForEdgeSettings calls this inside its loop.
    ClearRemote();
    Set({{"booster_weapon_to_level_mapping", R"({"mappings":[]})"}, {"try_gun_sequence", ""}});
  }
};

// Every plan keeps its rules, whatever the draws.
TEST_F(StageTest, ThousandSeededPlansKeepTheirRules) {
  Var::SetCottageOverrideLevels(std::make_shared<std::vector<int32_t>>());  // drawn anew: two a stage
  for (int seed = 1; seed <= 1000; ++seed) {
    Platform::Random::InitState(static_cast<uint64_t>(seed));
    // Gives the first level of a ten-level stage: seed 1 gives 11, seed 39 gives 391 and seed 40
    // gives 1. The thousand seeds thus pass 25 times over 40 stages.
    const int level = 1 + 10 * (seed % 40);  // stages with 1, 2 and 3 wanted hard levels
    Var::SetCurrentLevel(level);
    StageStructureManager::RegenerateStageStructure(level);
    const std::vector<LevelType> plan = StageStructureManager::GetCurrentStageStructure();
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", level " << level);
    // A fatal check, because the lookups by bonus position further down need a plan of full
    // length.
    ASSERT_EQ(plan.size(), 10u);
    EXPECT_EQ(PositionsOf(plan, T::Boss), std::vector<int>{9});

    // Hard levels lie on positions 1 to 7 and never touch, so at most four fit: 1, 3, 5 and 7.
    const std::vector<int> hard = PositionsOf(plan, T::Hard);
    EXPECT_EQ(static_cast<int>(hard.size()), GlobalSettings::GetCountHardLevelsInStage(level));
    EXPECT_FALSE(Touch(hard));
    const std::vector<int> hostage = PositionsOf(plan, T::Hostage);
    EXPECT_EQ(hostage.size(), 1u);
    for (int p : hard) { EXPECT_TRUE(p >= 1 && p <= 7) << p; }
    for (int p : hostage) { EXPECT_TRUE(p >= 1 && p <= 7) << p; }

    // Cover levels may also take position 8, next to the boss, but never a level with a cottage
    // override.
    const std::vector<int> cover = PositionsOf(plan, T::CoverMode);
    EXPECT_LE(cover.size(), 3u);
    for (int p : cover) {
      EXPECT_LE(p, 8);
      EXPECT_FALSE(CottageOverrideLevels::IsLevelCottageOverridden(level + p)) << "cover at a cottage level " << p;
    }

    const int bonus = Var::BonusLevelStage();
    EXPECT_TRUE(bonus >= 1 && bonus <= 8) << bonus;
    EXPECT_EQ(plan[static_cast<size_t>(bonus)], T::Simple) << bonus;
    std::vector<int> simple;
    // Collects the bonus candidates in ascending order, so the last entry is the one the draw
    // leaves out. A lone candidate can still be drawn, hence the check for two or more below.
    for (int p = 1; p <= 8; ++p)
      if (plan[static_cast<size_t>(p)] == T::Simple) simple.push_back(p);
    if (simple.size() >= 2) { EXPECT_NE(bonus, simple.back()) << "the last candidate is never drawn"; }
  }
}

TEST_F(StageTest, PlansForEdgeSettings) {
  // An empty hard list means that the hard positions are not checked, not that none are expected.
  struct Case {
    nlohmann::json remote;
    std::vector<int> hard;  // exact positions, when fixed
    size_t minHostages, maxHostages;
    bool covers;
    const char* why;
  };
  // Four hard levels fit on 1 to 7 in only one way, so exact positions hold for any seed. The
  // hostage then has to stand between two of them. With no hard levels, hostages fill 1 to 7 until
  // none fits: 2, 4, 6 stops at three, 1, 3, 5, 7 at four.
  const Case cases[] = {
      {{{"hard_levels_in_stage", "1,4"}}, {1, 3, 5, 7}, 1, 1, true, "four wanted: every odd position below 8"},
      {{{"hard_levels_in_stage", "1,9"}}, {1, 3, 5, 7}, 1, 1, true, "capped at 4"},
      {{{"cover_mode_generate_random_levels", 0}}, {}, 1, 1, false, "no cover levels when switched off"},
      {{{"random_hostage_levels", 9}, {"hard_levels_in_stage", "1,0"}}, {}, 3, 4, true,
       "more hostages than fit: as many as fit, never touching"},
      {{{"random_cover_levels", -2}}, {}, 1, 1, false, "a negative count places none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ResetRemote();
    Set(c.remote);
    for (int seed = 1; seed <= 20; ++seed) {
      Platform::Random::InitState(static_cast<uint64_t>(seed));
      StageStructureManager::RegenerateStageStructure(1);
      const auto plan = StageStructureManager::GetCurrentStageStructure();
      if (!c.hard.empty()) { EXPECT_EQ(PositionsOf(plan, T::Hard), c.hard); }
      const auto hostages = PositionsOf(plan, T::Hostage);
      EXPECT_GE(hostages.size(), c.minHostages);
      EXPECT_LE(hostages.size(), c.maxHostages);
      EXPECT_FALSE(Touch(hostages));
      if (!c.covers) { EXPECT_TRUE(PositionsOf(plan, T::CoverMode).empty()); }
    }
  }
}

TEST_F(StageTest, TinyStages) {
  TestSupport::LogCapture log;
  // The boss takes the last position first of all, and a length of 0 still yields that one level.
  // With length 2 only position 0 is left, which stays Simple, so the wanted hostage finds no
  // place and the message below is logged.
  const std::pair<int, std::vector<LevelType>> cases[] = {
      {0, {T::Boss}}, {1, {T::Boss}}, {2, {T::Simple, T::Boss}}};
  for (const auto& [l, expected] : cases) {
    Set({{"levels_on_stage", l}, {"cover_mode_generate_random_levels", 0}});
    StageStructureManager::RegenerateStageStructure(1);
    EXPECT_EQ(StageStructureManager::GetCurrentStageStructure(), expected) << l;
  }
  EXPECT_GE(log.Count("no free position left for a hostage level"), 1) << "the draw stops instead of spinning";
}

// A stage longer than the game can hold is refused at once, whatever its
// size: the plan keeps the default length instead of filling the store.
TEST_F(StageTest, AnOverlongStageGivesTheDefaultLength) {
  // The values start one above the limit of 500 and are 64-bit, up to the largest 32-bit number.
  // The log capture is made anew for each, so one message per value is expected.
  for (int64_t l : {int64_t{501}, int64_t{1'000'000}, int64_t{1'000'000'000}, int64_t{INT32_MAX}}) {
    TestSupport::LogCapture log;
    Set({{"levels_on_stage", l}, {"cover_mode_generate_random_levels", 0}});
    StageStructureManager::RegenerateStageStructure(1);
    EXPECT_EQ(StageStructureManager::GetCurrentStageStructure().size(), 10u) << l;
    EXPECT_EQ(log.Count("'levels_on_stage' must be from 0 to 500"), 1) << l;
  }
}

// Levels come from the store; near the top of the 32-bit range the plan and
// the next threshold stop at the largest level instead of wrapping.
TEST_F(StageTest, LevelsNearTheTopOfTheRange) {
  // INT32_MAX is 2147483647. Level INT32_MAX - 10 is 2147483637, in the stage that starts at
  // 2147483631, so the next threshold is 2147483641, or INT32_MAX - 6. From INT32_MAX - 3 the next
  // stage would start at 2147483651, past the range, so the threshold stops at INT32_MAX.
  const struct {
    int32_t level;
    int32_t next;
  } cases[] = {{INT32_MAX - 3, INT32_MAX}, {INT32_MAX, INT32_MAX}, {INT32_MAX - 10, INT32_MAX - 6}};
  for (const auto& c : cases) {
    Var::SetCurrentLevel(c.level);
    // A threshold of 1 is below all these levels, so the check has to rebuild the plan.
    Var::SetRegenerateStageStructureOnLevel(1);
    StageStructureGenerator::CheckRegenerateStageStructure(c.level);
    EXPECT_EQ(StageStructureManager::GetCurrentStageStructure().size(), 10u) << c.level;
    EXPECT_EQ(Var::RegenerateStageStructureOnLevel(), c.next) << c.level;
  }
}

TEST_F(StageTest, BonusPositionCandidates) {
  Set({{"cover_mode_generate_random_levels", 0}});
  // Position 0 is Simple too, but it is no candidate, as the search starts at 1.
  const std::vector<LevelType> plan = {T::Simple, T::Hard, T::Simple, T::Hostage, T::Simple,
                                       T::Hard,   T::Simple, T::Hard, T::Hard,    T::Boss};
  // Candidates 2, 4 and 6: the draw gives 2 or 4, never 6.
  std::set<int> seen;
  for (int seed = 1; seed <= 200; ++seed) {
    Platform::Random::InitState(static_cast<uint64_t>(seed));
    Var::SetStageStructure(plan);
    StageStructureManager::GenerateBonusLevelStage();
    seen.insert(Var::BonusLevelStage());
  }
  EXPECT_EQ(seen, (std::set<int>{2, 4}));

  // A weapon booster level is no candidate: level 1 + 4 offers the Ak.
  Set({{"booster_weapon_to_level_mapping", R"({"mappings":[{"id":7,"level":5}]})"}});
  Var::SetCurrentLevel(1);
  // Without this, the 4 drawn in the first loop would still be in the set.
  seen.clear();
  for (int seed = 1; seed <= 100; ++seed) {
    Platform::Random::InitState(static_cast<uint64_t>(seed));
    StageStructureManager::GenerateBonusLevelStage();
    seen.insert(Var::BonusLevelStage());
  }
  EXPECT_EQ(seen, (std::set<int>{2})) << "one candidate left (2 of 2 and 6): always it";

  TestSupport::LogCapture log;
  // Position 5 is Hard in the long plan and past the end of the short one, so no draw could give
  // it. Reading 5 back shows that nothing was written.
  Var::SetBonusLevelStage(5);
  Var::SetStageStructure({T::Simple, T::Hard, T::Hostage, T::Boss});
  StageStructureManager::GenerateBonusLevelStage();
  EXPECT_EQ(Var::BonusLevelStage(), 5) << "no candidate keeps the stored position";
  EXPECT_EQ(log.Count("no bonus position"), 1);

  Set({{"bonus_levels_enabled", 0}});
  // The plan with candidates is put back, so that only the switch can explain why 5 stays.
  Var::SetStageStructure(plan);
  StageStructureManager::GenerateBonusLevelStage();
  EXPECT_EQ(Var::BonusLevelStage(), 5) << "bonus levels off: nothing chosen";
}

TEST_F(StageTest, RegenerationThresholds) {
  // The next threshold is the start of the stage after the loaded level: 15 gives 21 and 39 gives
  // 41. Level 40 would give 41 as well, but as the last of its stage it moves on to 51. A level
  // below the threshold, 5 against 11, changes nothing.
  const std::tuple<int, int, bool, int> cases[] = {
      // stored threshold, level loaded, rebuilt, next threshold
      {1, 1, true, 11}, {11, 5, false, 11}, {11, 11, true, 21}, {11, 15, true, 21}, {21, 39, true, 41},
      {21, 40, true, 51}};  // a jump to a stage's last level: the next stage keeps that plan
  for (auto [threshold, level, rebuilt, next] : cases) {
    Var::SetRegenerateStageStructureOnLevel(threshold);
    // Emptied first, so a plan that is not empty afterwards proves a rebuild.
    Var::SetStageStructure({});
    StageStructureGenerator::CheckRegenerateStageStructure(level);
    EXPECT_EQ(!Var::StageStructure().empty(), rebuilt) << level;
    EXPECT_EQ(Var::RegenerateStageStructureOnLevel(), next) << level;
  }
}

TEST_F(StageTest, WeaponBoosterLevels) {
  Set({{"booster_weapon_to_level_mapping", R"({"mappings":[{"id":7,"level":5},{"id":8,"level":6}]})"},
       {"weaponbooster_start_level", 2}});
  EXPECT_TRUE(BoosterManager::IsWeaponBoosterLevel(5));
  EXPECT_FALSE(BoosterManager::IsWeaponBoosterLevel(4)) << "not mapped, no try-gun sequence";
  EXPECT_TRUE(BoosterManager::IsWeaponBoosterLevel(6));
  Var::SetOwnedWeapon(8);
  EXPECT_FALSE(BoosterManager::IsWeaponBoosterLevel(6)) << "an owned weapon is never offered";
  Set({{"weaponbooster_start_level", 6}});
  EXPECT_FALSE(BoosterManager::IsWeaponBoosterLevel(5)) << "below the unlock level";
  // Level 5 is unlocked again, so the last check can fail only because of the booster weapon.
  Set({{"weaponbooster_start_level", 2}});
  GlobalSettings::SetBoosterWeaponId(7);
  EXPECT_FALSE(BoosterManager::IsWeaponBoosterLevel(5)) << "a booster weapon is in use";
}

TEST_F(StageTest, TryGunLevelsAndTheirPutOff) {
  Set({{"try_gun_sequence", "rocket:17"}, {"try_gun_min_level", 17}, {"try_gun_period", 10}});
  const std::vector<LevelType> simple = {T::Simple, T::Simple, T::Simple, T::Simple, T::Simple,
                                         T::Simple, T::Simple, T::Simple, T::Simple, T::Boss};
  Var::SetStageStructure(simple);
  EXPECT_TRUE(BoosterManager::IsWeaponBoosterLevel(17));
  EXPECT_FALSE(BoosterManager::IsWeaponBoosterLevel(18));
  EXPECT_TRUE(BoosterManager::IsWeaponBoosterLevel(27));

  // Asking about level 17 also stores the put-off level 18, so the order of these checks matters:
  // level 18 was refused a few lines above and is accepted only after that call.
  GlobalSettings::Switches.PlayerBoughtGunLastLevel = 16;
  EXPECT_FALSE(BoosterManager::IsWeaponBoosterLevel(17)) << "a gun was bought on the level before";
  EXPECT_EQ(GlobalSettings::Switches.GunBoosterLevelDelayed, 18);
  EXPECT_TRUE(BoosterManager::IsWeaponBoosterLevel(18)) << "the put-off level is due";

  // Drops the purchase and the stored 18 from the first half, which would otherwise decide the
  // checks below.
  GlobalSettings::Switches = {};
  std::vector<LevelType> hostageAt6 = simple;
  // Level 17 is position 6 of the stage from 11 to 20: (17 - 1) % 10 = 6. Level 18 falls on
  // position 7, which stays Simple.
  hostageAt6[6] = T::Hostage;
  Var::SetStageStructure(hostageAt6);
  EXPECT_FALSE(BoosterManager::IsWeaponBoosterLevel(17)) << "no rocket on a hostage level";
  EXPECT_EQ(GlobalSettings::Switches.GunBoosterLevelDelayed, 18);
  EXPECT_TRUE(BoosterManager::IsWeaponBoosterLevel(18));
}

TEST_F(StageTest, TryGunPeriodsBelowOneCountAsOneLoggedOnce) {
  Var::SetStageStructure(std::vector<LevelType>(10, T::Simple));
  for (int period : {0, -1}) {
    SCOPED_TRACE(period);
    // The error is logged once until this reset, so without it the second period could pass
    // unlogged.
    Configs::Periods::ResetLogsForTests();
    Set({{"try_gun_sequence", "rocket:17"}, {"try_gun_min_level", 17}, {"try_gun_period", period}});
    TestSupport::LogLines log;
    // With a period of one, each level from 17 on is due, so 18 and 23 count as well as 17.
    for (int level : {17, 18, 23}) EXPECT_TRUE(BoosterManager::IsWeaponBoosterLevel(level)) << level;
    EXPECT_FALSE(BoosterManager::IsWeaponBoosterLevel(16)) << "below the minimum level";
    const std::string errors = log.Errors();
    EXPECT_EQ(PeriodLines(errors), 1) << errors;
    EXPECT_NE(errors.find("try_gun_period"), std::string::npos) << errors;
  }
}

}  // namespace
