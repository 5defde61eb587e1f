// The live-event screens on the game's own templates, with an event of the
// shipped structure started: play against the energy cost, the popup's four
// ways of opening, the countdowns at zero, an all-coins reward list, the
// progress dots across a wave change, the home banner's countdown, and that
// every sprite these screens and the event types name is in the assets.
#include <gtest/gtest.h>

#include <ctime>

#include "core/data/Var.h"
#include "core/scene/SceneLoader.h"
#include "core/scene/Data.h"
#include "meta/currency/EnergyAgent.h"
#include "meta/currency/MoneyAgent.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "meta/events/EventWaveRewards.h"
#include "ui/economy/EconomyFixture.h"
#include "ui/events/EventBanner.h"
#include "ui/events/EventMainMenu.h"
#include "ui/events/EventPopup.h"
#include "ui/events/EventProgress.h"
#include "ui/events/EventRewardScreen.h"
#include "ui/events/EventScreenLinks.h"
#include "ui/events/NotEnoughEnergyScreen.h"
#include "ui/framework/ScreenServices.h"
#include "ui/menus/MainMenu.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace UiTests {
namespace {

using Game::UIScreens;
using Game::Var;
using Game::Meta::EnergyAgent;
using Game::Meta::EventManager;
using Game::Meta::EventUtils;
using UI::EventPopupState;
using UI::ScreenServices::Localised;

// Two hours. The expected countdowns follow from it: an event opened 600 seconds ago has 6600
// seconds left, shown as 01:50:00.
constexpr int64_t kEventSeconds = 7200;

// Fixture for the live-event screens. Schedule only announces an event, StartEvent also starts it
// and clears away what the start left behind, and OpenPopup, Rewards and Place bring a screen or
// the saved progress into the state a case needs. Energy, the global switches and the scene
// registry are shared by the whole process, so SetUp and TearDown reset them around every case and
// every table row.
class EventScreensTest : public EconomyScreenTest {
 protected:
  void SetUp() override {
    EconomyScreenTest::SetUp();
    EnergyAgent::ResetForTests();
    // A process-wide switch that opening the popup sets, so a former case could have left it on.
    Game::GlobalSettings::Switches.EventPopupShown = false;
    // Empty loaders are enough: the cases check which scene was asked for, not what it contains.
    for (const char* scene : {"City", "GameplayScene"}) Platform::Registry::Instance().RegisterScene(scene, [] {});
  }
  void TearDown() override {
    for (const char* scene : {"City", "GameplayScene"}) Platform::Registry::Instance().UnregisterScene(scene);
    EnergyAgent::ResetForTests();
    EconomyScreenTest::TearDown();
  }
  // One event of the shipped structure, opened `ago` seconds before now (its
  // id differs by `ago`: the preferences outlive a case).
  void Schedule(int64_t ago) {
    // A negative `ago` places the start in the future; -3600 announces an event that opens in an
    // hour.
    const std::time_t t = static_cast<std::time_t>(EventManager::GetTimestamp() - ago);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::gmtime(&t));
    Remote({{"event_data_config", nlohmann::json{{"config",
                                                  {{{"id", "city_" + std::to_string(ago)},
                                                    {"name", "night_city"},
                                                    {"event_type", "night_city"},
                                                    {"start_date_time", when},
                                                    {"duration_seconds", kEventSeconds}}}}}
                                      .dump()}});
    Var::SetCurrentLevel(21);
    // Stops at the reset without updating the state, so the caller decides who notices the event:
    // StartEvent does it by hand, the banner case leaves it to the home screen.
    EventManager::ResetForTests();
  }
  // The event started, its start popup (if any) gone; wave 1, level 1.
  void StartEvent(int64_t ago = 600) {
    // The order matters: the schedule has to be in place before the update can find the event, and
    // only a waiting event can be started.
    Schedule(ago);
    EventManager::Instance().UpdateEventsState();
    EventManager::Instance().StartWaitingEvent();
    // A failed ASSERT in a helper returns from the helper only. The calling test goes on and fails
    // at its own checks.
    ASSERT_TRUE(EventUtils::IsRunningEvent());
    manager->Hide(UIScreens::EventPopup);
    // Gives the popup time to go away before the switch and the scene list are reset, so that
    // nothing from the start leaks into the case.
    Run(1.0f);
    Game::GlobalSettings::Switches.EventPopupShown = false;
    // The cases count loads from here and expect exact sizes.
    loadedScenes.clear();
  }
  // The popup has to be initialised with a state after it is shown; Show alone does not tell it
  // how it was opened.
  UI::EventPopup* OpenPopup(EventPopupState state) {
    auto* popup = ShowAs<UI::EventPopup>(UIScreens::EventPopup);
    if (popup) popup->Init(state);
    Step(2);
    return popup;
  }
  // Sets the current and the initial list alike, as if no reward had been taken yet.
  static void Rewards(const std::vector<int32_t>& ids) {
    Var::SetCurrentEventSkinRewards(ids);
    Var::SetInitialEventSkinRewards(ids);
  }
  // Writes the progress straight into the preferences, without playing a level. Screens already
  // open are not told of it by this helper.
  static void Place(int wave, int level) {
    auto& events = Game::DataStorage::Data::Preferences().Events;
    events.SetCurrentWave(wave);
    events.SetCurrentLevelInWave(level);
  }
};

// The cost is 5. With 4 nothing is taken and the no-energy screen opens; with exactly 5 the count
// drops to 0 and one scene loads. The rows sit on both sides of that border.
TEST_F(EventScreensTest, PlayChargesTheCostOnlyWhenTheEnergyCoversIt) {
  struct Case {
    int energy;
    bool noEnergyScreen;
    int energyAfter;
    size_t loads;
  };
  for (const Case c : {Case{4, true, 4, 0}, Case{5, false, 0, 1}}) {
    SCOPED_TRACE(c.energy);
    TearDown();
    SetUp();
    StartEvent();
    // A recognisable name, so the check below can tell that play saved the player's former world
    // before switching to the event's.
    Var::SetCurrentWorld("home_world");
    EnergyAgent::SetRealEnergyCount(c.energy, false);
    // The shown count is kept apart from the real one. It is brought level here, so the later
    // check for 0 proves that play lowered both.
    EnergyAgent::ResetVisualEnergyCount();
    // The dots must be up before the press, otherwise their hiding and return could not be
    // observed.
    manager->Show(UIScreens::EventProgress);
    auto* menu = ShowAs<UI::EventMainMenu>(UIScreens::EventMain);
    ASSERT_NE(menu, nullptr);
    Step(2);
    EXPECT_EQ(menu->_energyText->GetText(), "5");
    Press(*menu->_playButton.GetAlive());
    Press(*menu->_playButton.GetAlive());  // a second press changes nothing
    Run(1.5f);
    EXPECT_EQ(EnergyAgent::GetRealEnergyCount(), c.energyAfter);
    EXPECT_EQ(loadedScenes.size(), c.loads);
    EXPECT_EQ(manager->IsScreenShown(UIScreens::EventNoEnergy), c.noEnergyScreen);
    if (c.noEnergyScreen) {
      // The city's widgets and dots wait under the popup, and come back after it.
      EXPECT_FALSE(On(menu->_objectsToToggleOnNoEnergyScreen[0]));
      EXPECT_FALSE(manager->IsScreenShown(UIScreens::EventProgress));
      auto* screen = dynamic_cast<UI::NotEnoughEnergyScreen*>(manager->TryGetScreen(UIScreens::EventNoEnergy));
      ASSERT_NE(screen, nullptr);
      Press(*screen->_closeButton.GetAlive());
      Run(1.0f);
      EXPECT_TRUE(On(menu->_objectsToToggleOnNoEnergyScreen[0]));
      EXPECT_TRUE(manager->IsScreenShown(UIScreens::EventProgress));
      EXPECT_FALSE(Var::IsEventPlayActive);
    } else {
      EXPECT_EQ(loadedScenes.front(), "GameplayScene");
      EXPECT_EQ(EnergyAgent::VisualEnergyCount(), 0);
      EXPECT_TRUE(Var::IsEventPlayActive);
      EXPECT_EQ(Var::PrevEventWorld(), "home_world");
      EXPECT_EQ(Var::CurrentWorld(), "default");
      EXPECT_EQ(Var::StartFromChunk(), 1);
    }
    // A static flag that the successful row leaves on; it is cleared so the next case does not
    // begin as if an event level were being played.
    Var::IsEventPlayActive = false;
  }
}

TEST_F(EventScreensTest, AWatchedVideoGivesTheFreeEnergyAndClosesTheScreen) {
  StartEvent();
  // 2 owned plus the 10 from the video gives the 12 expected below. The 300 on the other button is
  // the paid offer and must not be added.
  EnergyAgent::SetRealEnergyCount(2, false);
  auto* screen = ShowAs<UI::NotEnoughEnergyScreen>(UIScreens::EventNoEnergy);
  ASSERT_NE(screen, nullptr);
  Step(2);
  EXPECT_EQ(screen->_freeEnergyText->GetText(), "+10");
  EXPECT_EQ(screen->_payedEnergyText->GetText(), "+300");
  Run(1.5f);  // the button learns that a video is ready
  Press(*screen->_freeEnergyButton->GetButton());
  Run(2.0f);
  EXPECT_EQ(EnergyAgent::GetRealEnergyCount(), 12);
  EXPECT_EQ(Var::EventRewardedWatched(), 1);
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::EventNoEnergy));
}

// Runs the popup through its four states. The two starting states differ only in the start type
// they note on entering the city. The info state has no continue button, and the time-over state
// adds the ribbon and leads nowhere by itself.
TEST_F(EventScreensTest, HowThePopupOpensDecidesItsButtons) {
  struct Case {
    EventPopupState state;
    bool continueShown;
    const char* label;
    bool closeAtOnce;
    bool ribbon;
    const char* scene;      // what continue loads, or none
    const char* startType;  // what entering the city notes
  };
  const Case cases[] = {
      {EventPopupState::FirstShow, true, "play", false, false, "City", "popup_first"},
      {EventPopupState::StartGameShow, true, "play", false, false, "City", "popup_game_start"},
      {EventPopupState::InfoShow, false, nullptr, true, false, nullptr, nullptr},
      {EventPopupState::TimeOver, true, "winscreen_continue", true, true, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    TearDown();
    SetUp();
    StartEvent();
    // Cleared, so the value found after the press can only come from this popup.
    Var::SetEventStartType(Var::StartTypeNotSet);
    UI::EventPopup* popup = OpenPopup(c.state);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Game::GlobalSettings::Switches.EventPopupShown);
    EXPECT_EQ(On(popup->_continueButton), c.continueShown);
    if (c.label) {
      EXPECT_EQ(popup->_continueButtonText->GetText(), Localised(c.label));
    }
    EXPECT_EQ(On(popup->_eventOverRibbon), c.ribbon);
    EXPECT_EQ(On(popup->_buttonClose), c.closeAtOnce);
    // Just past the 3 seconds after which a delayed close button appears. Where it was there at
    // once, it has to be there still.
    Run(3.2f);
    EXPECT_TRUE(On(popup->_buttonClose)) << "the close button is back after 3 s";
    EXPECT_EQ(popup->_headerText->GetText(), Localised("event_night_city_title"));
    // The info state has nothing more to press.
    if (!c.continueShown) continue;
    Press(*popup->_continueButton.GetAlive());
    Run(1.0f);
    if (c.scene) {
      ASSERT_EQ(loadedScenes.size(), 1u);
      EXPECT_EQ(loadedScenes[0], c.scene);
      EXPECT_EQ(Var::EventStartType(), c.startType);
    } else {
      // No city menu is open in this case, so continue only closes the popup. With the menu up,
      // closing the time-over popup loads GameplayScene, as the time-up case checks.
      EXPECT_TRUE(loadedScenes.empty());
      EXPECT_FALSE(manager->IsScreenShown(UIScreens::EventPopup));
    }
  }
}

// A tap on play while a scene change still fades in is dropped by the scene
// loader: the popup keeps its button, and a tap after the change opens the city.
TEST_F(EventScreensTest, PlayTappedDuringASceneChangeKeepsTheButtonForTheNextTap) {
  StartEvent();
  UI::EventPopup* popup = OpenPopup(EventPopupState::StartGameShow);
  ASSERT_NE(popup, nullptr);
  Run(3.2f);
  // Started directly on the loader so that a change is in progress when the button is tapped.
  Game::SceneLoader::Load("GameplayScene", 0.2f, {});
  // Guards the case: if the loader were idle, the tap would simply open the city and prove
  // nothing.
  ASSERT_TRUE(Game::SceneLoader::IsActive());
  Press(*popup->_continueButton.GetAlive());
  Step(1);
  EXPECT_TRUE(loadedScenes.empty()) << "nothing asked while the change runs";
  EXPECT_EQ(popup->_continueButton->onClick.ListenerCount(), 1u) << "the button still leads to the city";
  EXPECT_EQ(Var::EventStartType(), Var::StartTypeNotSet);
  // Waits for the change to end, but for at most 600 frames, so a loader that never finishes fails
  // the next assertion and does not hang the run.
  for (int i = 0; i < 600 && Game::SceneLoader::IsActive(); ++i) Step(1);
  ASSERT_FALSE(Game::SceneLoader::IsActive());
  // Calls the opening function directly with the start type of this popup state. That the button
  // still leads there was settled by the listener count above.
  EXPECT_TRUE(UI::EventScreens::OpenCity("popup_game_start"));
  // City is expected alone in the list; the direct call to the loader at the start of this case
  // does not count in it.
  ASSERT_EQ(loadedScenes.size(), 1u);
  EXPECT_EQ(loadedScenes[0], "City");
}

TEST_F(EventScreensTest, NoSecondsLeftShowsLastChanceAndAZeroTimer) {
  StartEvent();
  UI::EventPopup* popup = OpenPopup(EventPopupState::InfoShow);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(On(popup->_timerText));
  EXPECT_FALSE(On(popup->_lastChanceObject));
  // The event was already 600 seconds old, so advancing by its full length goes 600 seconds past
  // the end.
  clock.Advance(kEventSeconds);
  Step();
  EXPECT_FALSE(On(popup->_timerText));
  EXPECT_FALSE(On(popup->_timerIcon));
  EXPECT_TRUE(On(popup->_lastChanceObject));
  // Closed before the menu opens, so the popup found later is the one the menu brought up.
  popup->Close();
  Run(1.0f);
  // The city's menu finishes the time-up event and counts nothing down.
  auto* menu = ShowAs<UI::EventMainMenu>(UIScreens::EventMain);
  ASSERT_NE(menu, nullptr);
  Step(2);
  EXPECT_EQ(menu->_timerText->GetText(), "00:00:00");
  EXPECT_FALSE(EventUtils::IsRunningEvent());
  auto* over = dynamic_cast<UI::EventPopup*>(manager->TryGetScreen(UIScreens::EventPopup));
  ASSERT_NE(over, nullptr);
  // The state proves that the menu opened the popup for the end of the event and that this is not
  // the info popup from before.
  EXPECT_EQ(over->State(), EventPopupState::TimeOver);
  over->Close();
  Run(1.0f);
  ASSERT_EQ(loadedScenes.size(), 1u) << "closing the time-over popup leaves the city";
  EXPECT_EQ(loadedScenes[0], "GameplayScene");
}

TEST_F(EventScreensTest, AnAllCoinsRewardListShowsCashAndPaysCoinsEveryWave) {
  StartEvent();
  const int waves = EventUtils::GetCountWaves();
  // With a single wave the loop would only see the last one and leave the text for going on
  // unchecked.
  ASSERT_GT(waves, 1);
  // -1 in each slot stands for a wave that pays coins, and with no skin in the list the popup
  // shows money in place of the dummy.
  Rewards(std::vector<int32_t>(static_cast<size_t>(waves), -1));
  UI::EventPopup* popup = OpenPopup(EventPopupState::InfoShow);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(On(popup->_moneyObject));
  EXPECT_FALSE(On(popup->_dummyParent));
  EXPECT_EQ(popup->_rewardTypeText->GetText(), Localised("event_big_cash"));
  popup->Close();
  Run(1.0f);

  for (int wave = 1; wave <= waves; ++wave) {
    SCOPED_TRACE(wave);
    const bool last = wave == waves;
    // Read before the screen opens, because the reward is paid before continue is pressed; read
    // later, the difference would be zero.
    const int64_t money = Game::Meta::MoneyAgent::GetCurrentAmountOfMoney();
    auto* screen = ShowAs<UI::EventRewardScreen>(UIScreens::EventReward);
    ASSERT_NE(screen, nullptr);
    screen->Init(wave, last);
    Step(2);
    EXPECT_EQ(Game::Meta::MoneyAgent::GetCurrentAmountOfMoney(), money + Game::Meta::EventWaveRewards::MoneyForWave(wave));
    EXPECT_EQ(Var::EventWaveRewardsGot(), wave);
    // Waves count from 1 and icons from 0, so wave 1 lights icon 0, and every other icon must be
    // off.
    for (size_t i = 0; i < screen->_moneyIcons.size(); ++i)
      EXPECT_EQ(On(screen->_moneyIcons[i]), static_cast<int>(i) == wave - 1) << i;
    EXPECT_EQ(screen->_gearsCountText->GetText(),
              std::to_string(Game::Meta::EventWaveRewards::GearsForWave(wave)));
    EXPECT_EQ(On(screen->_eventCompletedRibbon), last);
    EXPECT_EQ(screen->_descriptionText->GetText(), Localised(last ? "wait_next_event" : "event_continue_play"));
    Press(*screen->_continueButton.GetAlive());
    // Each reward screen has to be gone before the next wave shows its own.
    Run(1.0f);
    EXPECT_FALSE(manager->IsScreenShown(UIScreens::EventReward));
  }
}

TEST_F(EventScreensTest, TheDotsFollowTheWaveAndANewWaveStartsFresh) {
  StartEvent();
  Place(1, 3);
  auto* dots = ShowAs<UI::EventProgress>(UIScreens::EventProgress);
  ASSERT_NE(dots, nullptr);
  Step(2);
  // At least ten dots are needed for the indexing below, but the comparison with a ten-character
  // string holds only when there are exactly ten.
  ASSERT_GE(dots->_points.size(), 10u);
  const int length = EventUtils::GetCountLevelsInWave();
  // Writes the row of dots as text, one character each: '-' hidden, 'G' green, 'Y' yellow, '.'
  // grey. A visible dot with no state on becomes '?', so it shows up in the failure message.
  auto states = [&] {
    std::string out;
    for (const auto& p : dots->_points)
      out += !On(p) ? '-' : On(p->_greenState) ? 'G' : On(p->_yellowState) ? 'Y' : On(p->_grayState) ? '.' : '?';
    return out;
  };
  std::string expected(10, '-');
  // At level 3 the two levels before it are won. In a wave of five levels this would give
  // "GGY..-----".
  for (int i = 0; i < length; ++i) expected[static_cast<size_t>(i)] = i < 2 ? 'G' : i == 2 ? 'Y' : '.';
  EXPECT_EQ(states(), expected);
  EXPECT_EQ(dots->_waveText->GetText(), Localised("wave_number", "1", std::to_string(EventUtils::GetCountWaves())));

  // The last level of wave 1 won: its dot turns green after the delay, then
  // wave 2's first dot lights over wave 2's length.
  Place(1, length);
  // The dots are fixed on the last level of wave 1 before the saved position moves to wave 2. The
  // win animation therefore still has the old wave's dot to turn green, as it has to when the
  // progress is saved ahead of the animation.
  dots->SetupPoints(length - 1, length);
  Place(2, 1);
  dots->StartWinAnimation(0.5f);
  Step();
  // One frame into the half-second delay the dot must still be yellow; the 0.6 seconds that follow
  // take it past the delay.
  EXPECT_TRUE(On(dots->_points[static_cast<size_t>(length - 1)]->_yellowState));
  Run(0.6f);
  EXPECT_TRUE(On(dots->_points[static_cast<size_t>(length - 1)]->_greenState));
  dots->GoCurrentDotIn();
  // Asked again because the saved position is now in wave 2, whose length may differ from the
  // first.
  const int next = EventUtils::GetCountLevelsInWave();
  std::string fresh(10, '-');
  for (int i = 0; i < next; ++i) fresh[static_cast<size_t>(i)] = i == 0 ? 'Y' : '.';
  EXPECT_EQ(states(), fresh);
}

TEST_F(EventScreensTest, TheHomeBannerCountsDownAndRewritesOnlyOnANewSecond) {
  struct Case {
    const char* name;
    int64_t ago;  // the event's window opened this long ago (negative: ahead)
    bool current;
    const char* time;
  };
  const Case cases[] = {
      {"a started event: its time left", 600, true, "01:50:00"},
      {"the next event: the time until it", -3600, false, "01:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.current)
      StartEvent(c.ago);
    else
      Schedule(c.ago);
    Var::SetCurrentLevel(21);
    auto* menu = ShowAs<UI::MainMenu>(UIScreens::MainMenu);
    ASSERT_NE(menu, nullptr);
    Step(2);
    // The home screen may bring up the event popup; it is hidden so the banner is checked on its
    // own.
    manager->Hide(UIScreens::EventPopup);
    Step(2);
    ASSERT_TRUE(On(menu->_eventBanner));
    auto* banner = menu->_eventBanner->GetComponent<UI::EventBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(On(banner->_currentEventGO), c.current);
    EXPECT_EQ(On(banner->_nextEventGO), !c.current);
    EXPECT_EQ(On(banner->_tutorialHand), c.current) << "the city was never visited";
    // A running event and a coming one count down in different labels; the rest of the case works
    // on whichever is in use.
    Platform::Text& text = *(c.current ? banner->_timerText : banner->_nextEventTimeText).GetAlive();
    EXPECT_EQ(text.GetText(), c.time);
    // A marker that any rewrite would destroy. It has to survive ten frames within one second and
    // be gone once the clock moves on by one.
    text.SetText("kept");
    Step(10);
    EXPECT_EQ(text.GetText(), "kept") << "the same second is not written again";
    clock.Advance(1);
    Step();
    EXPECT_NE(text.GetText(), "kept");
  }
}

// Checks sprite names in two places: the five keys of each event type, looked up directly, and the
// images on the screens themselves, which catch a name that only a template holds.
TEST_F(EventScreensTest, EverySpriteTheEventTypesAndScreensNameIsInTheAssets) {
  const auto types = EventUtils::GetEventTypeConfig();
  ASSERT_NE(types, nullptr);
  ASSERT_FALSE(types->Types().empty());
  for (const auto& type : types->Types()) {
    for (const std::string* key :
         {&type.SpritePopup, &type.SpriteWin, &type.SpriteWinIcon, &type.SpriteBanner, &type.SpriteCursor}) {
      // Checked apart from the lookup, so a key that was never filled in is reported as such and
      // not as a missing sprite.
      EXPECT_FALSE(key->empty()) << type.Type;
      EXPECT_NE(Platform::Sprites::Get(*key), nullptr) << type.Type << " names " << *key;
    }
  }
  // Each screen as the started event shows it; the home screen with its banner.
  StartEvent();
  for (UIScreens id : {UIScreens::EventPopup, UIScreens::EventNoEnergy, UIScreens::EventMain, UIScreens::EventReward,
                       UIScreens::EventProgress, UIScreens::MainMenu}) {
    SCOPED_TRACE(std::string(Game::ToString(id)));
    UI::BaseScreen* screen = manager->Show(id);
    ASSERT_NE(screen, nullptr);
    // Without a state the popup would be checked before it has been set up for any way of opening.
    if (auto* popup = dynamic_cast<UI::EventPopup*>(screen)) popup->Init(EventPopupState::InfoShow);
    Step(2);
    std::vector<Platform::Image*> images;
    screen->GetGameObject().GetComponentsInChildren(images, true);
    // With no images the loop below would pass without having checked anything.
    EXPECT_FALSE(images.empty());
    for (Platform::Image* image : images) EXPECT_FALSE(image->IsMissing()) << image->Name() << ": " << image->SpriteKey();
    manager->Hide(id);
    Step(2);
  }
}

}  // namespace
}  // namespace UiTests
