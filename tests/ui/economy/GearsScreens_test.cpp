// The gears offer, the gears tutorial and the not-enough-gears popup on the
// game's own templates: countdowns, what each button leads to, and the
// tutorial's exit clip.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/animation/AnimatorController.h"
#include "support/LogLines.h"
#include "ui/economy/GearsOfferScreen.h"
#include "ui/economy/GearsTutorialScreen.h"
#include "ui/economy/NotEnoughGearsScreen.h"
#include "ui/framework/ScreenServices.h"

namespace UiTests {
namespace {

using Game::UIScreens;
using Game::Var;
using UI::GearsOfferScreen;
using UI::GearsTutorialScreen;
using UI::NotEnoughGearsScreen;

// Fixture for the gears screens. Open shows a screen and counts its closes in `closes`,
// ScheduleEvent puts one event into the remote config, and PopupEvents reads back what the popup
// sent to analytics. The table-driven cases call TearDown and SetUp themselves between rows, so
// both must leave a state from which the other can run again, and whatever SetUp resets is fresh
// in each row.
class GearsScreensTest : public EconomyScreenTest {
 protected:
  void SetUp() override {
    EconomyScreenTest::SetUp();
    closes = 0;
    loadedScenes.clear();
  }
  void TearDown() override {
    // The registry is a singleton that outlives a case. A scene left registered here would make
    // the case that expects the city scene to be absent fail, depending on the order of the tests.
    Platform::Registry::Instance().UnregisterScene(NotEnoughGearsScreen::kEventScene);
    EconomyScreenTest::TearDown();
  }
  // Null when the screen could not be shown as T, so callers assert on the result before using it.
  template <typename T>
  T* Open(UIScreens id) {
    auto* screen = ShowAs<T>(id);
    // Hooked before the first frames run, so a screen that closes itself early is counted too.
    // Only this screen is counted: the event popup closed below does not raise `closes`.
    if (screen)
      screen->onClose.Add(Game::Handler<UI::BaseScreen&>::Bind(owner, [this](UI::BaseScreen&) { ++closes; }));
    Step(2);
    // An event the screen starts shows its popup over it; these cases are about the screen.
    if (UI::BaseScreen* popup = manager->TryGetScreen(UIScreens::EventPopup)) {
      popup->Close();
      Step(2);
    }
    return screen;
  }
  // An event of two hours in the schedule, starting `fromNow` seconds from now
  // (at most 0 for one already open); the player is past the event level.
  void ScheduleEvent(int64_t fromNow) {
    // With -600 the event opened ten minutes ago and has 7200 - 600 = 6600 seconds left; with 3600
    // it opens in an hour.
    const int64_t start = Game::Meta::EventManager::GetTimestamp() + fromNow;
    char when[32];
    const std::time_t t = static_cast<std::time_t>(start);
    // The start time is written as UTC text. Local time would shift the event by the machine's
    // time zone.
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::gmtime(&t));
    // The id is built from the offset, so two calls with the same offset announce the same event,
    // and preferences that remember it apply to both.
    Remote({{"event_data_config", nlohmann::json{{"config",
                                                  {{{"id", "event" + std::to_string(fromNow)},
                                                    {"name", "night_city"},
                                                    {"event_type", "night_city"},
                                                    {"start_date_time", when},
                                                    {"duration_seconds", 7200}}}}}
                                      .dump()}});
    Var::SetCurrentLevel(21);
    // The config and the level are in place before the reset, so the update that follows already
    // works with this schedule.
    Game::Meta::EventManager::ResetForTests();
    Game::Meta::EventManager::Instance().UpdateEventsState();
  }
  // The pointers refer to the sdk's own records. The cases call this again after each step that
  // may record something and do not hold an old result.
  std::vector<const Platform::AnalyticsRecord*> PopupEvents() const {
    std::vector<const Platform::AnalyticsRecord*> out;
    // The call type is tested first, because `at` throws on a record that has no name.
    for (const auto& r : sdk->AnalyticsRecords())
      if (r.call == "event" && r.args.at("name") == "offer_popup") out.push_back(&r);
    return out;
  }
  int closes = 0;
};

TEST_F(GearsScreensTest, TheGearsOfferEndingWhileOpenShowsLastChanceAndStillSells) {
  OpenStore();
  Var::SetGears(30);
  // 59 seconds keeps the countdown on its last minute, so the advance by 60 below takes it one
  // second past the end.
  StartGearsOffer(59);
  auto* screen = Open<GearsOfferScreen>(UIScreens::GearsOfferScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->_gearsCountText->GetText(), "250");
  EXPECT_EQ(screen->_discountText->GetText(), UI::ScreenServices::Localised("iap_discount", "80"));
  EXPECT_EQ(screen->_timerText->GetText(), "00:00:59");
  EXPECT_TRUE(On(screen->_clockIcon));
  EXPECT_FALSE(On(screen->_lastChanceObject));
  clock.Advance(60);
  Step();
  EXPECT_FALSE(On(screen->_timerText));
  EXPECT_FALSE(On(screen->_clockIcon));
  EXPECT_TRUE(On(screen->_lastChanceObject));
  // Remembers where the list stood, so the loop below looks only at what the purchase itself
  // recorded.
  const size_t records = sdk->AnalyticsRecords().size();
  Press(*screen->_buyButton.GetAlive());
  Run(1.0f);
  // 30 gears owned plus the 250 of the offer.
  EXPECT_EQ(Var::Gears(), 280);
  EXPECT_EQ(closes, 1);
  // `value` with a default lets records without a name pass through, where `at` would throw.
  for (size_t i = records; i < sdk->AnalyticsRecords().size(); ++i)
    EXPECT_FALSE(sdk->AnalyticsRecords()[i].args.value("name", "").starts_with("iap_offer"))
        << "the gears offer sends no offer events";
}

TEST_F(GearsScreensTest, AFailedGearsPurchaseLeavesTheOfferOpen) {
  // The store cancels the purchase, so neither the gears nor the close may follow.
  OpenStore(Platform::StoreMode::Cancel);
  StartGearsOffer(3600);
  auto* screen = Open<GearsOfferScreen>(UIScreens::GearsOfferScreen);
  ASSERT_NE(screen, nullptr);
  Press(*screen->_buyButton.GetAlive());
  Run(1.0f);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(Var::Gears(), 0);
  EXPECT_EQ(manager->TryGetScreen(UIScreens::GearsOfferScreen), screen);
}

// Each row sets up an event state and a form of the popup, then checks which one of the three
// elements shows: play, countdown or tutorial button. Pressing the way out must close the popup
// once and report "skip" in either form.
TEST_F(GearsScreensTest, TheNotEnoughGearsButtonsFollowTheEventAndTheTutorialForm) {
  struct Case {
    const char* name;
    // Zero is a marker in this table, although ScheduleEvent itself would take it as an event
    // opening right now.
    int64_t eventFromNow;  // 0: none scheduled
    bool tutorial;
    bool play, timer, tutorialButton;
    const char* countdown;
  };
  const Case cases[] = {
      {"an event runs: play", -600, false, true, false, false, nullptr},
      {"the next event in an hour: its countdown", 3600, false, false, true, false, "01:00:00"},
      {"no event announced: 00:00:00", 0, false, false, true, false, "00:00:00"},
      {"tutorial form, an event runs: only the tutorial button", -600, true, false, false, true, nullptr},
      {"tutorial form, no event: only the tutorial button", 0, true, false, false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp for the first row and will run TearDown after the last, so a row
    // begins by undoing the state before it. This also puts `closes` back to zero, which the count
    // of one below relies on.
    TearDown();
    SetUp();
    if (c.eventFromNow != 0)
      ScheduleEvent(c.eventFromNow);
    else
      Remote({{"event_data_config", R"({"config": []})"}});  // none, not the shipped schedule
    auto* screen = Open<NotEnoughGearsScreen>(UIScreens::NotEnoughGears);
    ASSERT_NE(screen, nullptr);
    // The normal form comes first in every row; only SetTutorial brings the button up.
    EXPECT_FALSE(On(screen->_tutorialButton));
    if (c.tutorial) screen->SetTutorial();
    Step();
    EXPECT_EQ(On(screen->_playEventButton), c.play);
    EXPECT_EQ(On(screen->_timerGO), c.timer);
    EXPECT_EQ(On(screen->_tutorialButton), c.tutorialButton);
    // Rows with a hidden timer have no text to compare.
    if (c.countdown) {
      EXPECT_EQ(screen->_timerText->GetText(), c.countdown);
    }
    Press(*(c.tutorial ? screen->_tutorialButton : screen->_closeButton).GetAlive());
    Step(2);
    EXPECT_EQ(closes, 1);
    ASSERT_FALSE(PopupEvents().empty());
    EXPECT_EQ(PopupEvents().back()->args.at("text1"), "skip");
  }
}

// Two phases: an event already open when the popup is shown, then one that appears while the popup
// is up. In both the popup itself has to start the event, because no home screen is there to do
// it.
TEST_F(GearsScreensTest, TheNotEnoughGearsPopupStartsAnEventThatWaitsOrAppearsWhileItIsUp) {
  ScheduleEvent(-600);
  ASSERT_FALSE(Game::Meta::EventUtils::IsRunningEvent()) << "open, waiting for the home screen";
  auto* screen = Open<NotEnoughGearsScreen>(UIScreens::NotEnoughGears);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Game::Meta::EventUtils::IsRunningEvent()) << "started at show";
  EXPECT_TRUE(On(screen->_playEventButton));
  screen->Close();
  Step(2);

  TearDown();
  // The second phase schedules with -600 again and so gets the same event id. Deleting between
  // TearDown and SetUp means the new fixture starts without the memory of it.
  prefs.DeleteAll();  // forget the started event
  SetUp();
  screen = Open<NotEnoughGearsScreen>(UIScreens::NotEnoughGears);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(On(screen->_timerGO));
  // Scheduled only now, after the popup was seen with its countdown, so the switch to the play
  // button happens on an open screen.
  ScheduleEvent(-600);  // the schedule's poll announces a waiting event
  Step();
  EXPECT_TRUE(Game::Meta::EventUtils::IsRunningEvent());
  ASSERT_NE(manager->TryGetScreen(UIScreens::EventPopup), nullptr) << "the started event shows its popup";
  // The popup over the screen is closed first; the checks after it are about the screen
  // underneath.
  manager->TryGetScreen(UIScreens::EventPopup)->Close();
  Step(2);
  EXPECT_TRUE(On(screen->_playEventButton));
  EXPECT_FALSE(On(screen->_timerGO));
}

TEST_F(GearsScreensTest, EveryShowOfTheNotEnoughGearsPopupIsCountedBeforeItsEvent) {
  for (int shown = 1; shown <= 3; ++shown) {
    auto* screen = Open<NotEnoughGearsScreen>(UIScreens::NotEnoughGears);
    ASSERT_NE(screen, nullptr);
    screen->Close();
    Step(2);
  }
  const auto events = PopupEvents();
  ASSERT_EQ(events.size(), 3u) << "one show each, closed without the close button";
  EXPECT_EQ(events[2]->args.at("text1"), "show");
  // The third event carries 3, so the counter rises before the event is sent. Sent first, it would
  // carry 2.
  EXPECT_EQ(events[2]->args.at("int1"), 3);
  EXPECT_EQ(Var::NotEnoughGearsPopupShowsCount(), 3);
}

TEST_F(GearsScreensTest, PlayGoesToTheCityOnceAndRecordsTheStartTypeOnlyWhenNoneIs) {
  struct Case {
    const char* before;
    const char* after;
  };
  // An unset start type is filled in by the popup, while "map", noted earlier by another way in,
  // has to survive.
  for (const Case& c : {Case{Var::StartTypeNotSet, NotEnoughGearsScreen::kStartType}, Case{"map", "map"}}) {
    SCOPED_TRACE(c.before);
    TearDown();
    SetUp();
    // Registered with an empty loader: pressing play needs the scene to exist, but nothing has to
    // be built.
    Platform::Registry::Instance().RegisterScene(NotEnoughGearsScreen::kEventScene, [] {});
    ScheduleEvent(-600);
    Var::SetEventStartType(c.before);
    auto* screen = Open<NotEnoughGearsScreen>(UIScreens::NotEnoughGears);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(On(screen->_playEventButton));
    // Both presses go to the same button object, so the second one tests that a repeated tap asks
    // for no second load.
    Platform::Button& play = *screen->_playEventButton.GetAlive();
    Press(play);
    Press(play);
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"City"});
    EXPECT_EQ(Var::EventStartType(), c.after);
    ASSERT_FALSE(PopupEvents().empty());
    EXPECT_EQ(PopupEvents().back()->args.at("text1"), "play");
    EXPECT_EQ(PopupEvents().back()->args.at("int2"), 1) << "sent while the event runs";
  }
}

TEST_F(GearsScreensTest, WithoutTheCityScenePlayLogsAndStays) {
  ScheduleEvent(-600);
  auto* screen = Open<NotEnoughGearsScreen>(UIScreens::NotEnoughGears);
  ASSERT_NE(screen, nullptr);
  // Created after the popup is up, so that the lines read below belong to the press.
  TestSupport::LogLines log;
  Press(*screen->_playEventButton.GetAlive());
  EXPECT_TRUE(loadedScenes.empty());
  EXPECT_EQ(Var::EventStartType(), Var::StartTypeNotSet);
  // The newest record is still the one from opening the popup.
  EXPECT_EQ(PopupEvents().back()->args.at("text1"), "show") << "nothing sent";
  EXPECT_EQ(closes, 0);
  EXPECT_NE(log.Errors().find("no scene \"City\""), std::string::npos) << log.Errors();
}

TEST_F(GearsScreensTest, TheTutorialExplainsWithTheGearsIconAndClosesOnceAfterItsExitClip) {
  auto* screen = Open<GearsTutorialScreen>(UIScreens::GearsTutorialScreen);
  ASSERT_NE(screen, nullptr);
  // A precondition for the rest: without an event at the end of the clip the screen closes at
  // once, as the next case shows, and the check for zero closes would fail for another reason.
  ASSERT_TRUE(GearsTutorialScreen::ExitClipEndsInEvent(*screen->_animator.GetAlive())) << "our exit clip";
  const std::string text = screen->_descriptionText->GetText();
  EXPECT_NE(text.find("<sprite index=0>"), std::string::npos) << text;
  EXPECT_EQ(text, UI::ScreenServices::Localised(GearsTutorialScreen::kText, GearsTutorialScreen::kGearsIconTag));
  Platform::Button& next = *screen->_continueButton.GetAlive();
  Press(next);
  Press(next);
  // No frame has run since the presses, so a close here would mean that the screen did not wait
  // for its clip.
  EXPECT_EQ(closes, 0) << "the exit clip plays first";
  Run(1.0f);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(manager->TryGetScreen(UIScreens::GearsTutorialScreen), nullptr);
}

TEST_F(GearsScreensTest, AnExitClipWithoutAnEventIsRefusedAndContinueClosesAtOnce) {
  // Built by hand and not through Open, because the controller has to be swapped before Show looks
  // at the exit clip.
  Platform::GameObject* go = engine->Instantiate(Platform::Template{"UI/Screens/GearsTutorialScreen"},
                                                 &manager->GetScreensParent()->GetTransform());
  auto* screen = go->GetComponent<GearsTutorialScreen>();
  ASSERT_NE(screen, nullptr);
  screen->_animator->SetController(ClosingController(0.2f, true, GearsTutorialScreen::kOutTrigger));
  EXPECT_FALSE(GearsTutorialScreen::ExitClipEndsInEvent(*screen->_animator.GetAlive()));
  // Open is not used here, so the close counter is attached by hand.
  screen->onClose.Add(Game::Handler<UI::BaseScreen&>::Bind(owner, [this](UI::BaseScreen&) { ++closes; }));
  TestSupport::LogLines log;
  screen->Show();
  EXPECT_NE(log.Errors().find("continue closes at once"), std::string::npos) << log.Errors();
  Step(2);
  Press(*screen->_continueButton.GetAlive());
  // Checked without a frame in between: continue has to close inside the press itself.
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace UiTests
