// The stage strip: one map point per level of the stage, the current one
// pulsing on the home screen or completing after a win, closed by the
// camera's shield moment.
#include <gtest/gtest.h>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "shooting/camera/CameraAnimationListener.h"
#include "ui/ScreenFixture.h"
#include "ui/hud/LevelProgressScreen.h"
#include "ui/map/MainMenuMapPoint.h"

namespace UiTests {
namespace {

using Game::LevelType;
using Color = UI::MainMenuMapPoint::PointColor;

// Opens the level progress screen at a chosen level and reads its points back by index. SetUp
// replaces the level flow's type lookup with a rule that depends on the fixture's bosses flag,
// which is read at each call, so a test can clear it just before opening. Open stores the level in
// Var first, because ShowProgress is told only whether it comes from the home screen.
class StageStripPointsTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    Remote({{"boss_levels_enabled", 1}});
    UI::LevelFlowBindings b;
    b.getLevelType = [this](int level, bool) {
      // Level 20 gives 20 mod 10 = 0 and is a boss; level 13 gives 3 and is simple. With bosses
      // false, every level is simple.
      return level % 10 == 0 && bosses ? LevelType::Boss : LevelType::Simple;
    };
    UI::LevelFlowLink::Bind(std::move(b));
  }
  UI::LevelProgressScreen* Open(int level, bool fromMainScreen) {
    Game::Var::SetCurrentLevel(level);
    UI::LevelProgressScreen::ShowProgress(fromMainScreen);
    // The cast gives null for a missing screen as well as for one of another type, so tests assert
    // on the result before using it.
    return dynamic_cast<UI::LevelProgressScreen*>(manager->TryGetScreen(Game::UIScreens::LevelProgress));
  }
  static UI::MainMenuMapPoint& At(UI::LevelProgressScreen& s, size_t i) {
    return *s.Points()[i]->GetComponent<UI::MainMenuMapPoint>();
  }
  bool bosses = true;
};

TEST_F(StageStripPointsTest, OnTheHomeScreenTheCurrentPointPulsesAndNoneIsPassed) {
  UI::LevelProgressScreen* strip = Open(1, true);
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->Points().size(), 10u);
  EXPECT_TRUE(UI::LevelProgressScreen::IsShowed);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(At(*strip, i).Color(), Color::Gray) << i;
  EXPECT_EQ(At(*strip, 9).PointType(), LevelType::Boss);
  Seconds(1);
  EXPECT_EQ(At(*strip, 0).Color(), Color::Gray) << "it pulses and stays current";
  // The pulse may be at any phase after a second, so the check is only that the scale has left 1.
  EXPECT_NE(At(*strip, 0)._iconParent->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(StageStripPointsTest, AfterAWinThePointJustPlayedCompletesAndTheShieldMomentClosesTheStrip) {
  // Level 13 is the third of levels 11 to 20, so it sits at index 2. Index 1 is level 12, already
  // green, and index 3 is level 14, still ahead.
  UI::LevelProgressScreen* strip = Open(14, false);  // the strip is about level 13
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->Points().size(), 10u);
  EXPECT_EQ(At(*strip, 1).Color(), Color::Green);
  EXPECT_EQ(At(*strip, 2).Color(), Color::Gray);
  Seconds(0.8f);
  EXPECT_EQ(At(*strip, 2).Color(), Color::Green);
  EXPECT_EQ(At(*strip, 3).Color(), Color::Gray);
  Game::GlobalEventDispatcher::Instance().Dispatch(
      Game::CameraAnimationListener::Event{Game::CameraAnimationListener::EventType::ShowShield});
  // The flag drops during the dispatch itself, while the screen gets another half second to leave.
  EXPECT_FALSE(UI::LevelProgressScreen::IsShowed);
  Seconds(0.5f);
  EXPECT_FALSE(manager->IsScreenShown(Game::UIScreens::LevelProgress));
}

TEST_F(StageStripPointsTest, AStageWithoutABossShowsNoPoints) {
  bosses = false;
  UI::LevelProgressScreen* strip = Open(5, true);
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->Points().empty());
  EXPECT_FALSE(strip->_lineObject->ActiveSelf());
  EXPECT_FALSE(UI::LevelProgressScreen::IsShowed);
}

}  // namespace
}  // namespace UiTests
