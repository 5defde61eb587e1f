/*
 * Checks the debug shortcuts that jump to another stage, bonus level or scene, and the text labels
 * that go with them. The jump tests store a current level, and remote values where a rule depends
 * on them, call the overlay, then read back the stored level and often the reloads the fixture
 * recorded. The last test takes the same route through the debug menu's buttons.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/data/Var.h"
#include "core/levels/StagePosition.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "services/debug/DebugFunctionality.h"
#include "services/debug/DebugMenuFixture.h"

using namespace Game;
using DebugMenuTest::DebugMenuFixture;

namespace {

class DebugOverlayTest : public DebugMenuFixture {
 protected:
  DebugFunctionality overlay;
};

TEST_F(DebugOverlayTest, NextStageGoesToTheLastLevelOfThisStageOrTheNext) {
  struct Case {
    int32_t from, to;
  };
  // Stages are ten levels long here, so 1 and 5 go to 10 and 19 goes to 20. Level 10 already ends
  // its stage, so the jump moves on to 20 instead of staying put.
  for (Case c : {Case{1, 10}, Case{10, 20}, Case{19, 20}, Case{5, 10}}) {
    SCOPED_TRACE(c.from);
    Var::SetCurrentLevel(c.from);
    // This and the next two lines leave state for the jump to clear; starting from defaults, the
    // checks below could pass without any clearing.
    Var::SetCurrentBonusLevel("fun_gun");
    Var::SetIsRestarted(true);
    GlobalSettings::Switches.NonLetalExplosions = true;
    // Reloads pile up across the cases; uncleared, the second case would compare {10, 20} with
    // {20}.
    reloads.clear();
    overlay.NextStage();
    EXPECT_EQ(Var::CurrentLevel(), c.to);
    EXPECT_EQ(reloads, std::vector<int32_t>{c.to});
    EXPECT_EQ(Var::CurrentBonusLevel(), "");
    EXPECT_FALSE(Var::IsRestarted());
    EXPECT_FALSE(GlobalSettings::Switches.NonLetalExplosions);
  }
}

TEST_F(DebugOverlayTest, AStageLengthBelowOneCountsOne) {
  Configs::RemoteConfigSource::SetRemoteData({{"levels_on_stage", 0}});
  Var::SetCurrentLevel(7);
  // With one level to a stage every level ends its stage, so 7 moves on to 8.
  overlay.NextStage();
  EXPECT_EQ(Var::CurrentLevel(), 8);
}

TEST_F(DebugOverlayTest, NextBonusFindsTheBonusLevelAheadInTheStage) {
  Configs::RemoteConfigSource::SetRemoteData({{"bonus_levels_rotation", "fun_gun"}});
  Var::SetCurrentLevel(41);
  // Level 44 lies in the stage 41 to 50, the same as level 41.
  Var::SetBonusLevelStage(Stage::Position(44));
  overlay.NextBonus();
  EXPECT_EQ(Var::CurrentLevel(), 44);
  EXPECT_EQ(reloads, std::vector<int32_t>{44});
}

TEST_F(DebugOverlayTest, NextBonusFromAStagesLastLevelLooksInTheNextStage) {
  Configs::RemoteConfigSource::SetRemoteData({{"bonus_levels_rotation", "fun_gun"}});
  // Level 40 closes the stage 31 to 40, so nothing is left ahead in it.
  Var::SetCurrentLevel(40);
  Var::SetBonusLevelStage(Stage::Position(44));
  overlay.NextBonus();
  EXPECT_EQ(Var::CurrentLevel(), 44);
}

TEST_F(DebugOverlayTest, WithBonusLevelsOffNextBonusPassesTenStages) {
  Configs::RemoteConfigSource::SetRemoteData({{"bonus_levels_enabled", 0}});
  Var::SetCurrentLevel(45);
  overlay.NextBonus();
  // Level 45 is in the stage that starts at 41, and ten stages of ten levels further on is 141.
  EXPECT_EQ(Var::CurrentLevel(), 141) << "the first level of the tenth stage after";
  // One stage past the landing level: 141 + 10.
  EXPECT_EQ(Var::RegenerateStageStructureOnLevel(), 151);
  EXPECT_EQ(reloads, std::vector<int32_t>{141});
}

TEST_F(DebugOverlayTest, TheReadoutJoinsItsPiecesWithSingleSpaces) {
  // The fifth and sixth pieces fit 0.6 * 4 = 2.40 and (1 - 0.6) * 8 = 3.20.
  EXPECT_EQ(DebugFunctionality::FormatReadout({"Normal", 41.5f, 2, 0, 0.6f, 4, 8, 0.153f}),
            "Normal 41.5 2 0 2.40 3.20 0.153");
  // With no fraction both derived pieces become dashes, so the readout keeps seven pieces.
  EXPECT_EQ(DebugFunctionality::FormatReadout({"Hard", 45, 0, 3, std::nullopt, 4, 8, 1}), "Hard 45 0 3 - - 1.000");
}

TEST_F(DebugOverlayTest, LabelsAreEmptyBeforeTheLevelStartsAndWhileSwitchedOff) {
  GlobalSettings::Switches.PrintDifficulty = true;
  DataStorage::Data::LevelState().LevelStarted = false;
  overlay.UpdateDifficultyText();
  EXPECT_EQ(overlay.DifficultyText(), "");

  GlobalSettings::Switches.DebugChunk = "tutorial_kill";
  overlay.UpdateChunkName();
  EXPECT_EQ(overlay.ChunkNameText(), "");
  GlobalSettings::Switches.ChunkNameEnabled = true;
  overlay.UpdateChunkName();
  EXPECT_EQ(overlay.ChunkNameText(), "tutorial_kill");
  // Start blanks the label even though the switch is still on.
  overlay.Start();
  EXPECT_EQ(overlay.ChunkNameText(), "");
}

TEST_F(DebugOverlayTest, ToEmptyLoadsTheEmptyScene) {
  overlay.ToEmpty();
  EXPECT_EQ(scenes, std::vector<std::string>{"Scenes/Empty"});
  EXPECT_TRUE(reloads.empty());
}

TEST_F(DebugOverlayTest, TheMenusStageButtonsUseTheOverlay) {
  Var::SetCurrentLevel(3);
  DebugMenu& menu = Open();
  ASSERT_NE(menu.Functionality(), nullptr);
  menu.OnNextStageButton();
  EXPECT_EQ(Var::CurrentLevel(), 10);
  EXPECT_EQ(DebugMenu::Current(), nullptr);

  DebugMenu& bare = Open();
  // With no functionality the press moves no level and leaves the menu open, while a handled press
  // closes it.
  bare.SetFunctionality(nullptr);
  bare.OnNextBonusButton();
  EXPECT_EQ(Var::CurrentLevel(), 10);
  EXPECT_EQ(DebugMenu::Current(), &bare);
}

}  // namespace
