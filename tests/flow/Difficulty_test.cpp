/*
 * Checks how a finished level moves the stored difficulty value, through
 * DifficultyController::ChangeGameDifficulty. The fixture puts a pistol in hand, a flat lose rate
 * of 25 percent in the tables and the value at 40. From there the tests cover the step taken from
 * the lose rate, the step taken from streak lists, the cases that leave the value alone, and the
 * limits. The value and the streaks live in Var and carry over from call to call, so within a test
 * many expectations build on the result before them.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/configs/DifficultyConfig.h"
#include "flow/difficulty/DifficultyController.h"

using namespace Game;
using FlowTest::FlowFixture;

namespace {

class DifficultyTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    auto weapons = std::make_shared<Configs::WeaponCustomizationConfig>();
    // One skin, also the default, with gun type 0: the gun whose rows the lose rate tables below
    // hold.
    nlohmann::json{{"defaultSkinId", 0}, {"skinInfos", {{{"id", 0}, {"gunType", 0}, {"name", "Pistol1"}}}}}.get_to(
        *weapons);
    GlobalSettings::SetWeaponConfig(weapons);
    Var::SetWeaponSkinInfoId(0);
    LoseRatePercent(25);
    Var::SetGameDifficultyValue(40);
  }
  // The pistol's expected lose rate at every value.
  void LoseRatePercent(float percent) {
    // Dropped before the new tables go in, so that a test changing the rate midway, as
    // LoseRateRule does for each case, works from the new one.
    Configs::DifficultyConfig::ResetForTests();
    // With no predefined levels the random table decides. Its bins at 30 and 50 hold the same
    // rate, so a value between them, such as 40, gets that rate whichever bin is taken.
    Set({{"predefined_levels_loserates", Table(nlohmann::json::array())},
         {"random_levels_loserates", Table({{{"level", 0}, {"gun_type", "pistol"}, {"speed_bin", 30}, {"LR", percent}},
                                            {{"level", 0}, {"gun_type", "pistol"}, {"speed_bin", 50}, {"LR", percent}}})}});
  }
};

TEST_F(DifficultyTest, LoseRateRule) {
  struct Case {
    bool isWin, isShield;
    float percent;
    float expected;
    const char* why;
  };
  // A win adds rate x 4 and a loss takes (1 - rate) x 8, from 40: at 25 percent that is 40 + 1 =
  // 41 or 40 - 6 = 34.
  const Case cases[] = {
      {true, false, 25, 41, "a win adds 0.25 x 4"},
      {false, false, 25, 34, "a loss takes 0.75 x 8"},
      {false, true, 25, 34, "a lost shield counts as a loss"},
      {true, false, 100, 44, "a win where everyone loses"},
      {true, false, -50, 40, "a rate below 0 counts as 0: a win never lowers the value"},
      {false, false, 300, 40, "a rate above 1 counts as 1: a loss never raises it"},
  };
  for (const Case& c : cases) {
    // Rate and value are both set again, as each call writes its result back and the cases would
    // otherwise add up.
    LoseRatePercent(c.percent);
    Var::SetGameDifficultyValue(40);
    DifficultyController::ChangeGameDifficulty(5, c.isWin, c.isShield);
    EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), c.expected) << c.why;
  }
}

TEST_F(DifficultyTest, StreakRule) {
  Set({{"use_default_difficulty_system", 1}, {"victory_step_sequence", "5,2,1"}, {"shield_lose_step_sequence", "4,2"}});
  // Steps of 5, 2 and 1 from 40 give 45, 47 and 48. A streak of 4 runs past the list and repeats
  // its last step, giving 49.
  const float afterWins[] = {45, 47, 48, 49};
  for (int streak = 1; streak <= 4; ++streak) {
    Var::SetWinStreak(streak);
    DifficultyController::ChangeGameDifficulty(5, true, false);
    EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), afterWins[streak - 1]) << streak;
  }
  // The two streaks differ on purpose: shield streak 2 takes the second step, 49 - 2 = 47, while a
  // streak of 1 would take 4 and give 45.
  Var::SetShieldLoseStreak(2);
  Var::SetLoseStreak(1);
  DifficultyController::ChangeGameDifficulty(5, false, true);
  EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), 47) << "the shield streak picks the shield step";
  Var::SetWinStreak(0);
  DifficultyController::ChangeGameDifficulty(5, true, false);
  EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), 47) << "no streak, no step";
}

TEST_F(DifficultyTest, WhenTheValueMoves) {
  // All start above zero, so that a reset shows: the level below the start clears the win and lose
  // streaks but keeps the shield one.
  Var::SetWinStreak(3);
  Var::SetLoseStreak(2);
  Var::SetShieldLoseStreak(4);
  DifficultyController::ChangeGameDifficulty(1, true, false);
  EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), 40) << "below the start level";
  EXPECT_EQ(Var::WinStreak(), 0);
  EXPECT_EQ(Var::LoseStreak(), 0);
  EXPECT_EQ(Var::ShieldLoseStreak(), 4);

  // The switch works for one call, which clears it. The win then adds 0.25 x 4 to 40.
  GlobalSettings::Switches.DifficultyChangedFromDebug = true;
  DifficultyController::ChangeGameDifficulty(1, true, false);
  EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), 41) << "after a debug change it moves even below the start level";
  EXPECT_FALSE(GlobalSettings::Switches.DifficultyChangedFromDebug);

  Var::IsEventPlayActive = true;
  // Set again because the first call zeroed it. Level 1 would otherwise reset the streaks and
  // level 5 would move the value, so both are tried.
  Var::SetWinStreak(3);
  DifficultyController::ChangeGameDifficulty(1, false, false);
  DifficultyController::ChangeGameDifficulty(5, false, false);
  EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), 41) << "event levels never move it";
  EXPECT_EQ(Var::WinStreak(), 3) << "nor reset the streaks";
}

TEST_F(DifficultyTest, ClampedToTheRemoteRange) {
  // At 100 percent a win adds 4, so 49 would become 53 and is cut to 50.
  LoseRatePercent(100);
  Var::SetGameDifficultyValue(49);
  DifficultyController::ChangeGameDifficulty(5, true, false);
  EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), 50);
  Set({{"movement_speed_min", 60}});
  DifficultyController::ChangeGameDifficulty(5, true, false);
  EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), 60) << "a minimum above the maximum wins";
}

}  // namespace
