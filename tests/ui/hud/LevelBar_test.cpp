// The level bar as the level flow and the player use it: dots, shields,
// the pause button's icons and actions at home and in play, and the boss
// ribbon.
#include <gtest/gtest.h>

#include "core/data/Var.h"
#include "ui/ScreenFixture.h"
#include "ui/hud/BossMessage.h"
#include "ui/hud/LevelBar.h"

namespace UiTests {
namespace {

using Game::UIScreens;
using Game::Var;

// Shows the level bar through the screen manager and drives it by direct calls, dispatched events
// and the back key, then checks its visible parts and what the game was told: pauses, resumes and
// click records. The bar's button means settings at home and pause in play, and StartPlay makes
// that switch by changing the shared level state and sending the start event. Level state and the
// Var values live outside the bar, so a test changes them first and then triggers the update that
// makes the bar read them.
class LevelBarTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    bar = ShowAs<UI::LevelBar>(UIScreens::LevelBar);
    ASSERT_NE(bar, nullptr);
    Frame();
  }
  // Loops over the current number of points, so the count stays right after SetFloors has changed
  // the row, as from 5 to 2.
  int LitDots() const {
    int lit = 0;
    for (int i = 0; i < bar->ProgressComponent()->ProgressPoints(); ++i)
      if (bar->ProgressComponent()->Point(i)->IsOn()) ++lit;
    return lit;
  }
  // An icon counts as hidden when it is destroyed or when a parent is switched off, not only when
  // it is inactive itself.
  bool Visible(const Platform::Handle<Platform::GameObject>& go) const { return go.GetAlive() && go->ActiveInHierarchy(); }
  void StartPlay() {
    auto& state = Game::DataStorage::Data::LevelState();
    // The flags are set before the event goes out, so that a listener reading the state finds play
    // already begun.
    state.LevelStarted = state.LevelStartAnimation = state.GameStarted = true;
    Game::GlobalEventDispatcher::Instance().Dispatch(Game::StartGameAnimationTriggeredEvent{});
  }
  UI::LevelBar* bar = nullptr;
};

TEST_F(LevelBarTest, ProgressWaitsForTheRowToShow) {
  bar->SetFloors(5);
  bar->SetProgress(3);
  EXPECT_EQ(bar->ProgressComponent()->ProgressPoints(), 5);
  EXPECT_EQ(LitDots(), 0) << "row hidden: the count waits";
  bar->EnableProgress(true);
  EXPECT_EQ(LitDots(), 3);
  bar->SetProgress(4);
  EXPECT_EQ(LitDots(), 4);
  bar->SetFloors(2);
  Frame();
  EXPECT_EQ(bar->ProgressComponent()->ProgressPoints(), 2);
  EXPECT_EQ(LitDots(), 0) << "a new row starts dark";
}

TEST_F(LevelBarTest, ATakenCoverCheckpointLightsItsNumberOfDots) {
  bar->SetFloors(3);
  bar->EnableProgress(true);
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::CoverCheckpointTakenEvent{2});
  EXPECT_EQ(LitDots(), 2);
  // Close has to drop the listener within the call, as no frame passes before the count is read.
  bar->Close();
  EXPECT_EQ(Game::GlobalEventDispatcher::Instance().ListenerCount<Game::CoverCheckpointTakenEvent>(), 0u)
      << "a closed bar no longer listens";
}

TEST_F(LevelBarTest, TheLabelShowsTheLevel) {
  bar->SetLevel(7);
  EXPECT_EQ(bar->levelLabel->GetText(), "LEVEL 7");
  bar->SetEventLevel(2, 3);
  EXPECT_EQ(bar->levelLabel->GetText(), "WAVE 2 - LEVEL 3");
}

// One row of the rule: the counter shows once the offer has been shown, unless HideShields was
// called or an event is played with event_shields_active at 0. Outside event play that remote
// value has no say, so 0 leaves the counter visible there.
struct ShieldsCase {
  bool offerShown;
  bool eventPlay;
  int eventShieldsActive;
  bool hidden;  // HideShields called
  bool visible;
};

class ShieldsTest : public LevelBarTest, public ::testing::WithParamInterface<ShieldsCase> {};

TEST_P(ShieldsTest, TheShieldsCounterFollowsItsRule) {
  const ShieldsCase c = GetParam();
  Var::SetShieldBoosterOfferShown(c.offerShown);
  Var::IsEventPlayActive = c.eventPlay;
  Remote({{"event_shields_active", c.eventShieldsActive}});
  // Called before the update event, so the last row also checks that an update does not bring a
  // hidden counter back.
  if (c.hidden) bar->HideShields();
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::ShouldUpdateShieldsLabelEvent{});
  EXPECT_EQ(bar->_shieldsCounter->GetGameObject().ActiveSelf(), c.visible);
  // The flag is static and outlives the fixture, so it is cleared by hand for the next test.
  Var::IsEventPlayActive = false;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShieldsTest,
                         ::testing::Values(ShieldsCase{false, false, 1, false, false}, ShieldsCase{true, false, 0, false, true},
                                           ShieldsCase{true, true, 0, false, false}, ShieldsCase{true, true, 1, false, true},
                                           ShieldsCase{true, false, 1, true, false}));

TEST_F(LevelBarTest, TheShieldsCountPopsOnEveryChangeAndOnTheFirstUpdateAtZero) {
  const int changed = Platform::Animator::StringToHash("Changed");
  // A bar shown afresh with no shields: its first update already pops.
  manager->Hide(UIScreens::LevelBar);
  // The old bar has to be gone before the next Show; its own first update is long past, and only a
  // new bar has one to offer.
  Frames(30);
  ASSERT_EQ(manager->TryGetScreen(UIScreens::LevelBar), nullptr);
  ASSERT_EQ(Var::ShieldBoosterCount(), 0);
  bar = ShowAs<UI::LevelBar>(UIScreens::LevelBar);
  ASSERT_NE(bar, nullptr);
  // The stored count is 0 here, so a bar that compared it with a remembered 0 would see no change
  // and not pop.
  EXPECT_TRUE(bar->_shieldAnimator->IsTriggerSet(changed)) << "the first update fires at 0";
  EXPECT_EQ(bar->_shieldsCounter->GetText(), "0");
  Frame();
  // A set trigger stays set until it is consumed or reset; left over from the step before, it
  // would make the next check pass for the wrong reason.
  bar->_shieldAnimator->ResetTrigger(changed);
  Var::SetShieldBoosterCount(3);
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::ShouldUpdateShieldsLabelEvent{});
  EXPECT_EQ(bar->_shieldsCounter->GetText(), "3");
  EXPECT_TRUE(bar->_shieldAnimator->IsTriggerSet(changed));
  bar->_shieldAnimator->ResetTrigger(changed);
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::ShouldUpdateShieldsLabelEvent{});
  EXPECT_FALSE(bar->_shieldAnimator->IsTriggerSet(changed)) << "same count";
  Var::SetShieldBoosterCount(0);
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::ShouldUpdateShieldsLabelEvent{});
  EXPECT_EQ(bar->_shieldsCounter->GetText(), "0");
  EXPECT_TRUE(bar->_shieldAnimator->IsTriggerSet(changed)) << "back to none is a change too";
}

TEST_F(LevelBarTest, AtHomeTheGearOpensSettingsWithoutPausing) {
  manager->Show(UIScreens::MainMenu);
  EXPECT_TRUE(Visible(bar->_iconSettings));
  EXPECT_FALSE(Visible(bar->_iconPause));
  Frame();
  // The back key acts as the bar's button and is recorded as a click on it.
  PressBack();
  EXPECT_TRUE(manager->IsScreenShown(UIScreens::SettingsScreen));
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(Records("click", "element", "Settings"), 1);
}

TEST_F(LevelBarTest, InPlayPauseAndBackPauseTheGameAndOpenThePauseScreen) {
  StartPlay();
  EXPECT_TRUE(Visible(bar->_iconPause));
  EXPECT_FALSE(Visible(bar->_iconSettings));
  Frame();
  PressBack();
  EXPECT_EQ(pauses, 1);
  EXPECT_TRUE(manager->IsScreenShown(UIScreens::PauseScreen));
  // The back key closes the pause popup; the game resumes once it has gone.
  Frame();
  PressBack();
  Seconds(0.5f);
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::PauseScreen));

  bar->ShowPause(false);
  Frame();
  PressBack();
  EXPECT_EQ(pauses, 1) << "no pause button, no pause";
}

TEST_F(LevelBarTest, WithoutAPauseScreenThePauseIsTakenBack) {
  // An empty mapping offers no prefab for the pause screen. The button pauses first and has to
  // resume in the same call when no screen comes up, or the game would stand still with nothing to
  // close.
  UI::ScreenManager::SetMapping(std::make_shared<UI::UIPrefabMapping>());
  engine->Instantiate(Platform::Template{UI::kScreenRootTemplate});
  Frame();
  StartPlay();
  bar->OnPauseButton();
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 1);
}

TEST_F(LevelBarTest, TheBossRibbonBlocksPauseAndShopUntilItHides) {
  manager->Show(UIScreens::MainMenu);
  auto* boss = ShowAs<UI::BossMessage>(UIScreens::BossMessage);
  ASSERT_NE(boss, nullptr);
  boss->Init(Game::LevelType::Boss);
  EXPECT_TRUE(boss->_bossRibbon->ActiveSelf());
  EXPECT_FALSE(boss->_hardRibbon->ActiveSelf());
  EXPECT_FALSE(Visible(bar->_iconPause));
  EXPECT_FALSE(Visible(bar->_iconSettings));
  // Both icons are hidden, so the handlers are called directly: each must refuse by itself, before
  // it records a click or opens a screen.
  bar->OnPauseButton();
  bar->OnShopClick();
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::SettingsScreen));
  EXPECT_EQ(Records("click"), 0);

  manager->Hide(UIScreens::MainMenu);
  Game::DataStorage::Data::LevelState().GameStarted = true;
  // At a fifth of the speed the 0.95 s waited below are only 0.19 s of game time, so a 0.5 s delay
  // on scaled time would still hold the ribbon at the last check.
  Platform::Time::SetTimeScale(0.2f);
  Frame();
  PressBack();  // the ribbon ignores the key; the bar's pause is blocked
  EXPECT_TRUE(manager->IsScreenShown(UIScreens::BossMessage));
  EXPECT_EQ(pauses, 0);
  Seconds(0.45f);
  EXPECT_TRUE(manager->IsScreenShown(UIScreens::BossMessage)) << "0.5 s of real time have not passed";
  Seconds(0.5f);  // the delay, then the closing animation, on real time
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::BossMessage));
  EXPECT_TRUE(Visible(bar->_iconPause));
  bar->OnPauseButton();
  EXPECT_EQ(pauses, 1);
  Platform::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace UiTests
