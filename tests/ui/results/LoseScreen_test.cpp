// The lose screen's layouts, headers, latch and event restart, driven
// through its buttons and the back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/data/PlayerPreferences.h"
#include "core/data/Var.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Clock.h"
#include "ui/ScreenFixture.h"
#include "ui/events/NotEnoughEnergyScreen.h"
#include "ui/results/LoseScreen.h"

namespace UiTests {
namespace {

using Game::GameOverReason;
using Game::UIScreens;
using Game::Var;
using UI::LoseScreen;
using Layout = UI::LoseScreen::Layout;
using LevelKind = UI::LoseScreen::GameOverLevelType;

// Calls the choice of layout directly. With the limit of 2 passed here, 2 failures give no skip
// and 3 do. Level 1 and event levels stay without it even at 9 failures.
TEST(LoseLayoutTest, SkipIsOfferedFromTheThirdFailureOnRegularLevelsPastTheFirst) {
  struct Case {
    int gameovers, level;
    bool event;
    Layout layout;
  };
  for (Case c : {Case{2, 5, false, Layout::WithoutSkip}, Case{3, 5, false, Layout::WithSkip},
                 Case{9, 1, false, Layout::WithoutSkip}, Case{9, 5, true, Layout::WithoutSkip},
                 Case{0, 5, false, Layout::WithoutSkip}})
    EXPECT_EQ(LoseScreen::ChooseLayout(c.gameovers, 2, c.level, c.event), c.layout)
        << c.gameovers << " failures, level " << c.level << (c.event ? " event" : "");
}

// Opens the lose screen on level 5, a level where skipping is possible, and counts what its
// buttons raise.
class LoseScreenTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    Var::SetCurrentLevel(5);
  }
  // Shows the screen, hands it the result of the level and then subscribes to its four events. The
  // counters belong to the fixture, so they add up over several openings within one test.
  LoseScreen* Open(GameOverReason reason, LevelKind kind, int progress = 2, int points = 4) {
    auto* lose = ShowAs<LoseScreen>(UIScreens::GameOverScreen);
    EXPECT_NE(lose, nullptr);
    lose->SetGameOverInfo({Var::CurrentLevel(), progress, points, reason, kind});
    for (auto* list : {&lose->RestartButtonClicked, &lose->SkipButtonVideoSuccess, &lose->EventRestartButtonClicked,
                       &lose->ToTheCityButtonClicked})
      list->Add(Game::Handler<>::Bind(owner, [this, list, lose] {
        // One body serves the four lists. The captured pointer tells which of them was raised.
        if (list == &lose->RestartButtonClicked) ++restarts;
        if (list == &lose->SkipButtonVideoSuccess) ++skips;
        if (list == &lose->EventRestartButtonClicked) ++eventRestarts;
        if (list == &lose->ToTheCityButtonClicked) ++cities;
      }));
    return lose;
  }
  // Reads the object's own flag only, so a part under a hidden parent still counts as on. Tests
  // that need the real visibility ask for ActiveInHierarchy.
  static bool On(const Platform::Handle<Platform::GameObject>& g) { return g.GetAlive() && g->ActiveSelf(); }
  int restarts = 0, skips = 0, eventRestarts = 0, cities = 0;
};

// The buttons wait for the header animation plus 0.3 s. For a killed player that is 0.65 s:
// nothing at 0.55 s, the layout at 0.8 s. For a lost hostage it is 0.8 s, checked at 0.7 s and
// 0.95 s.
TEST_F(LoseScreenTest, TheHeaderShowsFirstAndTheButtonsFollowItsIdlePlusTheDelay) {
  struct Case {
    GameOverReason reason;
    float headerSeconds;  // the header animation's length in our content
  };
  for (Case c : {Case{GameOverReason::PlayerKilled, 0.35f}, Case{GameOverReason::HostageDown, 0.5f}}) {
    LoseScreen* lose = Open(c.reason, LevelKind::Simple, 2, 4);
    const bool hostage = c.reason == GameOverReason::HostageDown;
    EXPECT_EQ(On(lose->_hostageState), hostage);
    EXPECT_EQ(On(lose->_normalState), !hostage);
    EXPECT_EQ(lose->Progress()->ProgressPoints(), 4);
    EXPECT_EQ(lose->Progress()->Progress(), 2);
    // Points are counted from 0, so a progress of 2 lights points 0 and 1 and leaves point 2 dark.
    EXPECT_TRUE(lose->Progress()->Point(1)->IsOn());
    EXPECT_FALSE(lose->Progress()->Point(2)->IsOn());
    Seconds(c.headerSeconds + 0.2f);
    EXPECT_EQ(lose->CurrentLayout(), Layout::None) << "the idle state plus 0.3 s has not passed";
    Seconds(0.25f);
    EXPECT_EQ(lose->CurrentLayout(), Layout::WithoutSkip);
    EXPECT_TRUE(On(lose->_stateWithoutSkip));
    EXPECT_TRUE(On(lose->_roundArrowIcon));
    EXPECT_FALSE(On(lose->_energyIcon));
    EXPECT_FALSE(lose->_toTheCityButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(lose->AdsSlots().empty());
    // Hidden and given a frame, so the second case starts with a new header and no layout.
    manager->Hide(UIScreens::GameOverScreen);
    Frame();
  }
  EXPECT_EQ(Records("rewarded_placement_shown"), 0) << "no ad slot on this layout";
}

TEST_F(LoseScreenTest, TheCityButtonNeverShowsOnARegularLevelNotEvenForAFrame) {
  // The null backend keeps the UI commands of the last frame, so the test can read which texts
  // were really drawn.
  auto* backend = dynamic_cast<Platform::NullRenderBackend*>(&engine->RenderBackend());
  ASSERT_NE(backend, nullptr);
  for (GameOverReason reason : {GameOverReason::PlayerKilled, GameOverReason::HostageDown}) {
    LoseScreen* lose = Open(reason, LevelKind::Simple);
    // Looks at each frame by itself, because a button that flashes up for one frame would be
    // missed by a check at the end. Both the object and the drawn texts are tested.
    for (int frame = 0; frame < 90; ++frame) {
      Frame();
      ASSERT_FALSE(lose->_toTheCityButton->GetGameObject().ActiveInHierarchy()) << "frame " << frame;
      for (const auto& command : backend->LastFrame().ui) ASSERT_NE(command.text, "TO THE CITY") << "frame " << frame;
    }
    // Without this the loop could pass merely because the buttons had not come yet.
    EXPECT_EQ(lose->CurrentLayout(), Layout::WithoutSkip) << "the buttons came meanwhile";
    manager->Hide(UIScreens::GameOverScreen);
    Frame();
  }
}

TEST_F(LoseScreenTest, TheSkipLayoutOffersTheVideoAndReportsItsSlot) {
  sdk->Start({});
  Frames(2);
  // Three failures in a row on level 5 are the least that brings the skip layout.
  Var::SetGameoversInARowCount(3);
  LoseScreen* lose = Open(GameOverReason::PlayerKilled, LevelKind::Simple);
  Seconds(1.0f);
  ASSERT_EQ(lose->CurrentLayout(), Layout::WithSkip);
  EXPECT_EQ(lose->AdsSlots(), (std::vector<std::string>{"ad_rewarded_skiplevel"}));
  EXPECT_EQ(Records("rewarded_placement_shown", "placement", "ad_rewarded_skiplevel"), 1);
  auto* skip = lose->_skipButton.GetAlive();
  EXPECT_TRUE(skip->GetGameObject().ActiveSelf()) << "shown after a second delay";
  Tap(*skip->GetButton());
  // The second tap must not start another video: one success is counted after the frames have
  // passed.
  Tap(*skip->GetButton());  // while the video is pending
  Frames(10);
  EXPECT_EQ(skips, 1);
  // Once skipping is chosen, a restart would be a second outcome for the same lost level, so the
  // tap must do nothing.
  Tap(*lose->_restartButtons[0].GetAlive());
  EXPECT_EQ(restarts, 0) << "the first choice is latched";
}

// Back stands for the restart button and works one frame after opening, long before the layout is
// chosen. The second press meets the latch, so the restart is raised and reported once, and the
// screen stays.
TEST_F(LoseScreenTest, BackRestartsBeforeTheButtonsShowAndNeverCloses) {
  Open(GameOverReason::PlayerKilled, LevelKind::Simple);
  Frame();
  PressBack();
  PressBack();
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(manager->IsScreenShown(UIScreens::GameOverScreen));
  EXPECT_EQ(Records("event", "name", "level_restart"), 1);
}

// Adds a running event to the lose screen. The manual clock must stand inside the event's window,
// or the event would not count as running.
class EventLoseTest : public LoseScreenTest {
 protected:
  void SetUp() override {
    LoseScreenTest::SetUp();
    Platform::Clock::Set(&clock);
    const long long now = *Game::Meta::ParseEventDateTime("2030-01-01 12:00:00");
    // The event starts at 11:00 and lasts 7200 seconds, until 13:00, so 12:00 lies in the middle.
    clock.SetUtc(now);
    Remote({{"event_data_config", R"({"config": [{"id": "e1", "name": "night_city", "event_type": "night_city",
                                       "start_date_time": "2030-01-01 11:00:00", "duration_seconds": 7200}]})"}});
    Var::SetRunningEventId("e1");  // restored as started
    // Stops here if the event was not restored, as the tests below would then fail for reasons of
    // their setup.
    ASSERT_TRUE(Game::Meta::EventUtils::IsRunningEvent());
    // The world the city button has to bring the player back to.
    Var::SetPrevEventWorld("city_world");
  }
  void TearDown() override {
    // The clock is a member of this fixture and must not stay installed after it is gone.
    Platform::Clock::Set(nullptr);
    LoseScreenTest::TearDown();
  }
  Platform::ManualClock clock;
};

TEST_F(EventLoseTest, AnEventLevelShowsTheEnergyPriceAndTheCityButton) {
  LoseScreen* lose = Open(GameOverReason::PlayerKilled, LevelKind::Event);
  Seconds(1.0f);
  EXPECT_EQ(lose->CurrentLayout(), Layout::WithoutSkip);
  EXPECT_TRUE(On(lose->_energyIcon));
  EXPECT_FALSE(On(lose->_roundArrowIcon));
  EXPECT_EQ(lose->_energyCountText->GetText(), "5");
  EXPECT_TRUE(lose->_toTheCityButton->GetGameObject().ActiveSelf());
  // Complements the regular-level test: there the text must never be drawn, here it must be.
  const auto& drawn = dynamic_cast<Platform::NullRenderBackend&>(engine->RenderBackend()).LastFrame().ui;
  EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const auto& c) { return c.text == "TO THE CITY"; }));
  Tap(*lose->_toTheCityButton.GetAlive());
  // The second tap is swallowed by the latch, so the city event is raised once.
  Tap(*lose->_toTheCityButton.GetAlive());
  EXPECT_EQ(cities, 1);
  EXPECT_EQ(Var::CurrentWorld(), "city_world");
  EXPECT_FALSE(Var::IsEventPlayActive);
}

// The restart costs 5 energy and the player has exactly 5, so an equal amount is enough and 0
// remains.
TEST_F(EventLoseTest, AnEventRestartWithEnergyEqualToTheCostSucceedsOnce) {
  Var::SetEnergyCount(5);
  LoseScreen* lose = Open(GameOverReason::HostageDown, LevelKind::Event);
  Seconds(1.0f);
  // Index 1 is the restart button of the layout without skip; the skip layout uses index 0.
  auto* restart = lose->_restartButtons[1].GetAlive();
  Tap(*restart);
  Tap(*restart);  // during the fade
  // Back is a third try at the same restart. Were it not latched, it would find no energy left and
  // take the other path.
  PressBack();
  EXPECT_EQ(eventRestarts, 1);
  EXPECT_EQ(Var::EnergyCount(), 0);
  EXPECT_TRUE(Var::IsEventPlayActive);
  EXPECT_EQ(Var::StartFromChunk(), 1);
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"GameplayScene"}));
  // The flag is a static value that no TearDown here resets, so it is put back by hand for the
  // tests that follow.
  Var::IsEventPlayActive = false;
}

// With 4 energy against a cost of 5 the restart is refused: nothing is charged, no restart is
// raised and no scene is loaded. The lose screen is only covered and comes back when the offer
// closes.
TEST_F(EventLoseTest, TooLittleEnergyOpensTheNoEnergyScreenAndItsCloseBringsTheLoseScreenBack) {
  Var::SetEnergyCount(4);
  LoseScreen* lose = Open(GameOverReason::PlayerKilled, LevelKind::Event);
  Frame();
  // Back takes the same path as the restart button, so it runs into the energy check too.
  PressBack();
  EXPECT_EQ(eventRestarts, 0);
  EXPECT_EQ(Var::EnergyCount(), 4);
  auto* noEnergy = dynamic_cast<UI::NotEnoughEnergyScreen*>(manager->TryGetScreen(UIScreens::EventNoEnergy));
  ASSERT_NE(noEnergy, nullptr);
  EXPECT_FALSE(lose->GetGameObject().ActiveSelf()) << "covered while the energy is offered";
  noEnergy->Close();
  Seconds(1.0f);
  // An entry left on the stack would mean the lose screen came back without its cover being taken
  // off.
  EXPECT_EQ(manager->StackDepth(), 0u) << "the pushed entry was popped again";
  EXPECT_TRUE(lose->GetGameObject().ActiveSelf());
  EXPECT_TRUE(loadedScenes.empty());
}

}  // namespace
}  // namespace UiTests
