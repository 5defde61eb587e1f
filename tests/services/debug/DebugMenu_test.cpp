/*
 * Calls the debug menu's handlers directly, with nothing drawn or tapped, and reads the outcome
 * from the saved values, the global switches, the preferences and the log. Level and scene loads
 * go to the fixture's hooks, so a restart shows up as a level number in reloads and a scene change
 * as a name in scenes. Changes that need a rebuild only mark the menu; Close then applies the text
 * fields and asks for one load. A second fixture adds a fixed clock and a scheduled event for the
 * wave buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "core/configs/EventTables.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "skins/catalogs/SkinCatalogs.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Time.h"
#include "services/ads/TolvKitWrapper.h"
#include "services/debug/DebugMenu.h"
#include "services/debug/DebugMenuFixture.h"

using namespace Game;
using DebugMenuTest::DebugMenuFixture;
using T = DebugMenu::Toggle;

namespace {

class DebugMenuTest : public DebugMenuFixture {};

// The toggles whose change needs the level built again, written out here
// apart from the menu's own table.
const std::set<T> kRestartToggles = {
    T::KillCounter, T::TargetFps30, T::HalfPieces, T::LowEffects, T::TurnOffEffects, T::DisableTerrorists,
    T::ShieldAlways, T::Decor, T::Glass, T::EnemyWeapons, T::HostageGirl, T::CoverModeSlomo, T::CoverModeX2,
    T::CoverModeHugeCrowds, T::CustomFloor, T::ImmortalHostage,
};

// Flips each toggle away from its present state and back, so the test depends on no default. The
// fixed count makes a new toggle fail here until someone decides whether it belongs in
// kRestartToggles.
TEST_F(DebugMenuTest, EveryToggleSetsItsSwitchAndOnlyTheRightOnesAskForARestart) {
  ASSERT_EQ(DebugMenu::Toggles().size(), 31u);
  for (const auto& info : DebugMenu::Toggles()) {
    SCOPED_TRACE(info.label);
    // The menu is closed at the end of each round, so every toggle starts on a fresh one and a
    // restart mark cannot leak into the next check.
    DebugMenu& menu = Open();
    const bool before = DebugMenu::ToggleState(info.toggle);
    menu.OnToggle(info.toggle, !before);
    EXPECT_EQ(DebugMenu::ToggleState(info.toggle), !before);
    EXPECT_EQ(menu.RestartNeeded(), kRestartToggles.contains(info.toggle));
    menu.OnToggle(info.toggle, before);
    EXPECT_EQ(DebugMenu::ToggleState(info.toggle), before);
    menu.Close();
  }
  // Setting a toggle back does not withdraw the restart: each of the 16 listed toggles ends at its
  // old value and still causes one reload on Close.
  EXPECT_EQ(reloads.size(), kRestartToggles.size());
}

TEST_F(DebugMenuTest, TogglesReachTheirReaders) {
  DebugMenu& menu = Open();
  menu.OnToggle(T::NoAds, true);
  EXPECT_TRUE(GlobalSettings::NoAdsMode());
  // The switch is also saved, and the default of 0 tells a stored 1 from a missing key.
  EXPECT_EQ(Platform::PreferencesStore::Current().GetInt("DebugNoAds", 0), 1);
  menu.OnToggle(T::Killcam, false);
  EXPECT_FALSE(GlobalSettings::KillcamEnabled());
  menu.OnToggle(T::TargetFps30, true);
  EXPECT_EQ(GlobalSettings::Switches.PerformanceTargetFps, 30);
  // The crowd's size is read from this field when the toggle is set, so the text has to be in
  // place first.
  menu.GetFields().enemyCount = "250";
  menu.OnToggle(T::CoverModeHugeCrowds, true);
  EXPECT_EQ(GlobalSettings::Switches.CrowdSize, 250);
  menu.GetFields().enemyCount = "99999";
  menu.OnToggle(T::CoverModeHugeCrowds, true);
  EXPECT_EQ(GlobalSettings::Switches.CrowdSize, 250) << "a crowd beyond 4000 is refused";
}

TEST_F(DebugMenuTest, NoAdsHidesTheBannerAtOnceAndOffDoesNotBringItBack) {
  DebugMenu& menu = Open();
  menu.OnToggle(T::NoAds, true);
  // The log is where the banner call can be seen, since no real banner exists in the test.
  EXPECT_NE(log.Of("info").find("HideBanner"), std::string::npos);
  menu.OnToggle(T::NoAds, false);
  EXPECT_EQ(log.Of("info").find("ShowBanner"), std::string::npos);
}

TEST_F(DebugMenuTest, ClosingReloadsOnlyAfterAChangeThatNeedsIt) {
  Open().OnToggle(T::Fps, true);
  DebugMenu::Current()->Close();
  EXPECT_TRUE(reloads.empty());
  EXPECT_EQ(DebugMenu::Current(), nullptr);

  Var::SetCurrentLevel(7);
  Open().OnToggle(T::KillCounter, false);
  DebugMenu::Current()->Close();
  // The reload names the saved current level, 7, and is asked for once.
  EXPECT_EQ(reloads, std::vector<int32_t>{7});
  EXPECT_EQ(Platform::PreferencesStore::Current().GetInt("debugRestarted", 0), 1);
}

TEST_F(DebugMenuTest, ShowingTwiceKeepsOneMenu) {
  DebugMenu& first = Open();
  EXPECT_EQ(&Open(), &first);
}

TEST_F(DebugMenuTest, TheFirstOpeningShowsTabZeroAndLaterOnesTheLastTab) {
  // The value -1 means that no tab has been opened yet; the first opening turns it into 0.
  EXPECT_EQ(GlobalSettings::Switches.LastOpenDebugTab, -1);
  DebugMenu& menu = Open();
  EXPECT_EQ(menu.CurrentTab(), 0);
  EXPECT_EQ(GlobalSettings::Switches.LastOpenDebugTab, 0);
  // The chosen tab is kept in the global switches and not in the menu, so it survives Close and
  // greets the next opening.
  menu.OnTabClick(4);
  menu.Close();
  EXPECT_EQ(Open().CurrentTab(), 4);
  // A negative index is brought up to 0, so the current tab stays a valid index into the tabs.
  DebugMenu::Current()->SetCurrentTab(-3);
  EXPECT_EQ(DebugMenu::Current()->CurrentTab(), 0);
}

// One field of Close: its text, and what it leaves.
struct FieldCase {
  const char* name;
  // A plain function pointer, so the table's lambdas cannot capture; all they may change is the
  // Fields handed to them.
  void (*fill)(DebugMenu::Fields&);
  // True when Close must ask for exactly one reload, false when it must ask for none.
  bool restart;
  // Runs after Close and looks only at global state, because the menu is closed by then.
  void (*check)();
};

// The expected values rest on the state each case starts from: level 5, regeneration at level 50
// and default switches. A refused text must leave those standing, for example a spring of 2 or an
// interval of 0.5. The two regeneration rows mark the edge of a strict comparison: with a distance
// of 10, level 39 gives 49, below 50, so the regeneration level moves to 39, while level 40 gives
// exactly 50 and leaves it alone.
const FieldCase kFieldCases[] = {
    {"a later go-to field wins", [](auto& f) { f.goToLevels = {"12", "30"}; }, true,
     [] { EXPECT_EQ(Var::CurrentLevel(), 30); }},
    {"go-to text that is no integer", [](auto& f) { f.goToLevels = {"1x", ""}; }, false,
     [] { EXPECT_EQ(Var::CurrentLevel(), 5); }},
    {"go-to level 0", [](auto& f) { f.goToLevels = {"0", ""}; }, false, [] { EXPECT_EQ(Var::CurrentLevel(), 5); }},
    {"go-to level past a million", [](auto& f) { f.goToLevels = {"1000001", ""}; }, false,
     [] { EXPECT_EQ(Var::CurrentLevel(), 5); }},
    {"go-to n + L below the regeneration level", [](auto& f) { f.goToLevels = {"39", ""}; }, true,
     [] { EXPECT_EQ(Var::RegenerateStageStructureOnLevel(), 39); }},
    {"go-to n + L equal to the regeneration level", [](auto& f) { f.goToLevels = {"40", ""}; }, true,
     [] { EXPECT_EQ(Var::RegenerateStageStructureOnLevel(), 50); }},
    {"physics step equal to the engine's", [](auto& f) { f.fixedUpdate = "0.02"; }, false,
     [] { EXPECT_FALSE(GlobalSettings::Switches.Debug.FixedDeltaTimeChanged); }},
    {"physics step", [](auto& f) { f.fixedUpdate = "0.01"; }, true,
     [] {
       // The flag says that an override is in force and the number alone does not, so both are
       // checked.
       EXPECT_TRUE(GlobalSettings::Switches.Debug.FixedDeltaTimeChanged);
       EXPECT_FLOAT_EQ(GlobalSettings::Switches.Debug.FixedDeltaTime, 0.01f);
     }},
    {"physics step too long", [](auto& f) { f.fixedUpdate = "0.5"; }, false,
     [] { EXPECT_FALSE(GlobalSettings::Switches.Debug.FixedDeltaTimeChanged); }},
    {"physics step not finite", [](auto& f) { f.fixedUpdate = "nan"; }, false,
     [] { EXPECT_FALSE(GlobalSettings::Switches.Debug.FixedDeltaTimeChanged); }},
    {"physics step with a comma", [](auto& f) { f.fixedUpdate = "0,01"; }, false,
     [] { EXPECT_FALSE(GlobalSettings::Switches.Debug.FixedDeltaTimeChanged); }},
    {"reverse trace count, no restart", [](auto& f) { f.reverseTraceCount = "4"; }, false,
     [] { EXPECT_EQ(GlobalSettings::Switches.CoverModeBulletReversTraceCount, 4); }},
    {"reverse trace count past 16", [](auto& f) { f.reverseTraceCount = "17"; }, false,
     [] { EXPECT_EQ(GlobalSettings::Switches.CoverModeBulletReversTraceCount, 2); }},
    {"pathfinding interval equal", [](auto& f) { f.pathfindingInterval = "0.5"; }, false,
     [] { EXPECT_FLOAT_EQ(GlobalSettings::Switches.CoverPathfindingUpdateInterval, 0.5f); }},
    {"pathfinding interval", [](auto& f) { f.pathfindingInterval = "1.25"; }, true,
     [] { EXPECT_FLOAT_EQ(GlobalSettings::Switches.CoverPathfindingUpdateInterval, 1.25f); }},
    {"pathfinding interval past 10 s", [](auto& f) { f.pathfindingInterval = "11"; }, false,
     [] { EXPECT_FLOAT_EQ(GlobalSettings::Switches.CoverPathfindingUpdateInterval, 0.5f); }},
    {"camera spring", [](auto& f) { f.cameraSpring = "5.5"; }, true,
     [] { EXPECT_FLOAT_EQ(GlobalSettings::Switches.CoverCameraSpring, 5.5f); }},
    {"camera spring below 0", [](auto& f) { f.cameraSpring = "-1"; }, false,
     [] { EXPECT_FLOAT_EQ(GlobalSettings::Switches.CoverCameraSpring, 2.0f); }},
    {"camera spring infinite", [](auto& f) { f.cameraSpring = "inf"; }, false,
     [] { EXPECT_FLOAT_EQ(GlobalSettings::Switches.CoverCameraSpring, 2.0f); }},
    {"test chunk", [](auto& f) { f.testChunk = true; f.testChunkName = "tutorial_kill"; }, true,
     [] {
       EXPECT_TRUE(GlobalSettings::Switches.DebugTestChunk);
       EXPECT_EQ(GlobalSettings::Switches.DebugTestChunkName, "tutorial_kill");
     }},
    {"test chunk with a path", [](auto& f) { f.testChunk = true; f.testChunkName = "../../etc/x"; }, false,
     [] { EXPECT_FALSE(GlobalSettings::Switches.DebugTestChunk); }},
};

TEST_F(DebugMenuTest, CloseAppliesEachFieldOnlyWhenItReadsAndDiffers) {
  for (const FieldCase& c : kFieldCases) {
    SCOPED_TRACE(c.name);
    // Defaults are restored for each case, because the refused ones compare against them and an
    // earlier accepted value would spoil that.
    GlobalSettings::Switches = {};
    Var::SetCurrentLevel(5);
    Var::SetRegenerateStageStructureOnLevel(50);
    // Emptied per case, so the size below counts this Close alone.
    reloads.clear();
    DebugMenu& menu = Open();
    c.fill(menu.GetFields());
    menu.Close();
    c.check();
    // One reload even when a case fills several fields, none when the text was refused, equal to
    // the present value or needs no rebuild.
    EXPECT_EQ(reloads.size(), c.restart ? 1u : 0u);
  }
}

TEST_F(DebugMenuTest, CoinCheatsNeverGoBelowZero) {
  Var::SetCoins(120);
  DebugMenu& menu = Open();
  menu.OnPlusCoins(-500);
  // 120 - 500 would be -380; the balance stops at 0 instead.
  EXPECT_EQ(Var::Coins(), 0);
  menu.OnPlusCoins(1000);
  // The sum starts from the stored 0; had the debt been remembered, 1000 would have come out as
  // 620.
  EXPECT_EQ(Var::Coins(), 1000);
  menu.OnMoneyEndEdit("77");
  EXPECT_EQ(Var::Coins(), 77);
  menu.OnMoneyEndEdit("-5");
  // One more than the largest 32-bit signed integer, so the text is refused instead of wrapping to
  // a negative balance.
  menu.OnMoneyEndEdit("2147483648");
  menu.OnMoneyEndEdit("lots");
  // The negative, the overflowing and the non-numeric text all leave the last good amount.
  EXPECT_EQ(Var::Coins(), 77);
}

TEST_F(DebugMenuTest, SkippingTimeAgesOnlyTheRunningOffers) {
  Var::SetStarterPackInitTimestamp(1'000'000);
  // A timestamp of -1 marks an offer that is not running.
  Var::SetGunOfferInitTimestamp(-1);
  DebugMenu& menu = Open();
  EXPECT_FALSE(menu.SkipTimeEnabled());
  menu.OnSkipTimeValueChanged("30");
  EXPECT_TRUE(menu.SkipTimeEnabled());
  menu.OnSkipTime();
  // 30 minutes are 1800 seconds, and 1,000,000 - 1,800 = 998,200: the start moves back, which
  // makes the offer look older.
  EXPECT_EQ(Var::StarterPackInitTimestamp(), 998'200);
  // Subtracting here too would give -1801 and lose the mark for an offer that is not running.
  EXPECT_EQ(Var::GunOfferInitTimestamp(), -1);
  // The field is emptied after use, so a second press does not skip the same time again by
  // accident.
  EXPECT_EQ(menu.GetFields().skipTime, "");

  menu.OnSkipTimeValueChanged("soon");
  EXPECT_FALSE(menu.SkipTimeEnabled());
  // Called although the button is disabled, since the handler has to refuse bad text by itself: it
  // logs an error and leaves the timestamp alone.
  menu.OnSkipTime();
  EXPECT_EQ(Var::StarterPackInitTimestamp(), 998'200);
  EXPECT_NE(log.Errors().find("Can't parse number from skip time field"), std::string::npos);
}

TEST_F(DebugMenuTest, ChoosingTheEmptyOfferEntryTakesTheFirstWeapon) {
  DebugMenu& menu = Open();
  ASSERT_GE(menu.tryGun.entries.size(), 2u);
  EXPECT_EQ(menu.tryGun.entries[0], "");
  // Entry 0 is blank, so the weapons start at entry 1 and that is the first one.
  const std::string first = menu.tryGun.entries[1];
  menu.OnTryGunSelected(3);
  // A successful choice closes the menu, so the second choice goes through Open again instead of
  // the old reference.
  Open().OnTryGunSelected(0);
  ASSERT_NE(GlobalSettings::Switches.DebugTryGun, nullptr);
  EXPECT_EQ(GlobalSettings::Switches.DebugTryGun->Name, first);
  EXPECT_EQ(DebugMenu::Current(), nullptr) << "the try gun closes the menu";
}

TEST_F(DebugMenuTest, EmptyWeaponListsChooseNothing) {
  // An empty catalogue, not a missing one. The fixture's SetUp loads the real one again for the
  // next test.
  GlobalSettings::SetWeaponConfig(std::make_shared<Configs::WeaponCustomizationConfig>());
  DebugMenu& menu = Open();
  // Only the blank entry is left, so the rule that it stands for the first weapon has nothing to
  // fall back on.
  EXPECT_EQ(menu.tryGun.entries, std::vector<std::string>{""});
  menu.OnTryGunSelected(0);
  menu.OnGunOfferSelected(0);
  menu.OnStarterPackSelected(0);
  EXPECT_EQ(GlobalSettings::Switches.DebugTryGun, nullptr);
  // An id of -1 means that no gun was chosen, and it must survive a selection from an empty list.
  EXPECT_EQ(Var::GunOfferGunId(), -1);
  EXPECT_EQ(Var::StarterPackGunId(), -1);
  EXPECT_EQ(DebugMenu::Current(), &menu) << "nothing chosen: the menu stays";
  EXPECT_NE(log.Warnings().find("no weapons"), std::string::npos);
}

TEST_F(DebugMenuTest, ScreensThatDoNotOpenAreLoggedAndSkipped) {
  DebugMenu& menu = Open();
  // Leaves a restart pending, so the test can see what the screen buttons do with it.
  menu.OnToggle(T::Decor, false);
  menu.OnChestRoom();
  // The keys are given even though the screen does not open.
  EXPECT_EQ(Var::ChestKeys(), 3);
  // The chest room button drops the pending restart as well, although the menu then stays open.
  EXPECT_FALSE(menu.RestartNeeded());
  EXPECT_EQ(DebugMenu::Current(), &menu);
  EXPECT_NE(log.Warnings().find("screen 7 does not open"), std::string::npos);
  menu.OnSettingsScreen();
  EXPECT_EQ(DebugMenu::Current(), nullptr);
  // The decor change no longer counts, so closing through the settings screen loads nothing.
  EXPECT_TRUE(reloads.empty());
}

TEST_F(DebugMenuTest, TheMapScreenKeepsAPendingRestart) {
  Var::SetCurrentLevel(3);
  DebugMenu& menu = Open();
  menu.OnToggle(T::Glass, false);
  menu.OnMapScreen();
  // The map button closes the menu the ordinary way, so the glass change still reloads level 3.
  EXPECT_EQ(reloads, std::vector<int32_t>{3});
}

TEST_F(DebugMenuTest, WithoutARunningEventTheWaveButtonsChangeNothing) {
  // Raised beforehand, because the wave buttons clear it when an event runs; here it has to stay
  // up.
  Var::SetNightCityEventWinAnimationPlayed(true);
  DebugMenu& menu = Open();
  menu.FinishEvent();
  menu.FinishWave();
  menu.GoToLastLevelOnWave();
  EXPECT_TRUE(Var::NightCityEventWinAnimationPlayed());
  EXPECT_TRUE(scenes.empty());
  EXPECT_EQ(DebugMenu::Current(), &menu);
}

// A running event "e" of two waves, three levels each.
class DebugMenuEventTest : public DebugMenuFixture {
 protected:
  // Builds the event in the order the manager needs: clock and remote data first, then the state
  // update that reads them, then the start of the waiting event.
  void SetUp() override {
    DebugMenuFixture::SetUp();
    // Static event state may be left from an earlier test, so it is cleared before new data goes
    // in as well as afterwards.
    Reset();
    // Set before the event state is updated, since the event's window is judged by this time.
    Platform::Clock::Set(&clock);
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) levels.push_back({{"chunks_type", {"simple"}}, {"difficulty", 1}});
    nlohmann::json remote;
    // Each remote value is JSON text inside JSON, hence the dump: the outer object only holds
    // strings.
    remote["event_levels_config"] =
        nlohmann::json{{"config", {{{"name", "city"}, {"waves", {{{"levels", levels}}, {{"levels", levels}}}}}}}}.dump();
    // The window runs 7200 seconds from 11:00, so until 13:00, and the fixed clock at 12:00 lies
    // in the middle of it.
    remote["event_data_config"] = nlohmann::json{{"config",
                                                  {{{"id", "e"},
                                                    {"name", "city"},
                                                    {"event_type", "night"},
                                                    {"start_date_time", "2030-06-01 11:00:00"},
                                                    {"duration_seconds", 7200}}}}}
                                      .dump();
    Configs::RemoteConfigSource::SetRemoteData(remote);
    Var::SetCurrentLevel(21);
    Meta::EventManager::Instance().UpdateEventsState();
    Meta::EventManager::Instance().StartWaitingEvent();
  }
  void TearDown() override {
    // The global clock pointer refers to a member of this fixture, so it must be dropped before
    // the fixture is destroyed.
    Platform::Clock::Set(nullptr);
    Reset();
    DebugMenuFixture::TearDown();
  }
  // The event manager, its configurations and the play flag are static and outlive a fixture, so
  // both SetUp and TearDown call this.
  static void Reset() {
    Meta::EventManager::ResetForTests();
    Configs::EventLevelsConfig::ResetForTests();
    Configs::EventWaveRewardConfigs::ResetForTests();
    Configs::RemoteConfigSource::Reset();
    Var::IsEventPlayActive = false;
  }
  // Wave and level within the wave, both counted from 1, so a freshly started event stands at {1,
  // 1}.
  static std::pair<int, int> At() {
    return {Meta::EventUtils::GetCurrentWave(), Meta::EventUtils::GetCurrentLevelInWave()};
  }
  Platform::ManualClock clock{1906545600};  // 2030-06-01 12:00:00, inside the window
};

TEST_F(DebugMenuEventTest, TheWaveButtonsMoveTheRunningEventAndShowTheCityAgain) {
  ASSERT_TRUE(Meta::EventUtils::IsRunningEvent());
  ASSERT_EQ(At(), (std::pair{1, 1}));
  DebugMenu& menu = Open();

  Var::SetNightCityEventWinAnimationPlayed(true);
  menu.GoToLastLevelOnWave();
  // Three levels make up a wave, so the jump lands on level 3 and stays in wave 1.
  EXPECT_EQ(At(), (std::pair{1, 3}));
  // Lowering the flag is part of moving the event; it is raised again below so the next button has
  // to lower it by itself.
  EXPECT_FALSE(Var::NightCityEventWinAnimationPlayed());

  Var::SetNightCityEventWinAnimationPlayed(true);
  menu.FinishWave();
  // Finishing moves to the next wave and starts its levels over at 1.
  EXPECT_EQ(At(), (std::pair{2, 1}));
  EXPECT_FALSE(Var::NightCityEventWinAnimationPlayed());
  // One city load per wave button, in the order pressed.
  EXPECT_EQ(scenes, (std::vector<std::string>{"City", "City"}));

  // The schedule's own buttons leave the running event as it was.
  menu.FinishEvent();
  menu.StartDebugEvent("night");
  EXPECT_TRUE(Meta::EventUtils::IsRunningEvent());
  EXPECT_EQ(At(), (std::pair{2, 1}));
  // The wave buttons ask for a scene and not for a level, so the level hook stays unused.
  EXPECT_TRUE(reloads.empty());
}

TEST_F(DebugMenuTest, SimulatedResultsWaitForTheLevelToStart) {
  Var::SetWinStreak(2);
  DebugMenu& menu = Open();
  // The fixture loads no scene, so no level has started and both simulated results are ignored:
  // the streak keeps its 2 and the change flag stays down.
  menu.DifficultySimulateWin();
  menu.DifficultySimulateLose();
  EXPECT_EQ(Var::WinStreak(), 2);
  EXPECT_FALSE(GlobalSettings::Switches.DifficultyChangedFromDebug);
}

TEST_F(DebugMenuTest, DifficultyPreselectsTheEqualEntryAndItsChoiceClearsTheStreaks) {
  Var::SetGameDifficultyValue(40.0f);
  Var::SetWinStreak(3);
  DebugMenu& menu = Open();
  ASSERT_EQ(menu.difficulty.entries.size(), 4u);
  EXPECT_EQ(menu.difficulty.entries[static_cast<size_t>(menu.difficulty.selected)],
            menu.difficulty.selected == 0 ? "default" : "normal");
  menu.OnDifficultySelected(3);
  // Entry 3 takes its value from the remote configuration's threshold, so the test reads it from
  // there instead of writing a number.
  EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), Configs::RemoteConfigWrapper::HardModeThreshold());
  EXPECT_EQ(Var::WinStreak(), 0);
  EXPECT_FALSE(menu.RestartNeeded());
  menu.Close();
  Var::SetGameDifficultyValue(41.5f);
  // 41.5 equals no entry, so nothing is preselected; a nearest match would be wrong.
  EXPECT_EQ(Open().difficulty.selected, -1);
}

TEST_F(DebugMenuTest, DefaultLanguageStoresMinusOne) {
  DebugMenu& menu = Open();
  menu.OnLanguageSelected(2);
  EXPECT_EQ(Var::DebugLanguage(), Platform::TolvKitLanguage::Russian);
  EXPECT_TRUE(menu.RestartNeeded());
  menu.OnLanguageSelected(0);
  // Read with a default of 0, so a deleted key would fail: the default language is stored as an
  // explicit -1.
  EXPECT_EQ(Platform::PreferencesStore::Current().GetInt("DebugLanguage", 0), -1);
  // The stored -1 reads back as Unknown, not as the Russian chosen before.
  EXPECT_EQ(Var::DebugLanguage(), Platform::TolvKitLanguage::Unknown);
  menu.Close();
  EXPECT_EQ(Open().language.selected, 0) << "the last chosen entry is kept";
}

TEST_F(DebugMenuTest, ResetDeletesOnlyGameKeysAndReloadsLevelOne) {
  auto& store = Platform::PreferencesStore::Current();
  Var::SetCurrentLevel(40);
  Var::SetCoins(500);
  // These three keys are not the game's own progress and have to survive the reset.
  store.SetInt("SomeoneElse.Flag", 1);
  store.SetInt("iap.granted.x|y", 1);
  store.SetInt("LocalStore.Granted.t", 1);
  Open().OnResetProgress();
  // Level 40 was saved, but the reload already names level 1.
  EXPECT_EQ(reloads, std::vector<int32_t>{1});
  // The keys must be gone, not merely set to a starting value.
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_TRUE(store.HasKey("SomeoneElse.Flag"));
  EXPECT_TRUE(store.HasKey("iap.granted.x|y"));
  EXPECT_TRUE(store.HasKey("LocalStore.Granted.t"));
  EXPECT_EQ(DebugMenu::Current(), nullptr);
}

TEST_F(DebugMenuTest, UnlocksOwnEveryCatalogueEntry) {
  DebugMenu& menu = Open();
  menu.UnlockAll();
  EXPECT_TRUE(menu.RestartNeeded());
  // Compared by count with the catalogue now loaded, so new entries need no change here.
  EXPECT_EQ(Var::GetOwnedWeapons()->size(), GlobalSettings::GetWeaponInfos().size());
  EXPECT_EQ(Var::GetOwnedCharacters()->size(), GlobalSettings::GetCharacterInfos().size());
  EXPECT_EQ(Var::GetOwnedHelicopters()->size(), GlobalSettings::GetHelicopterInfos().size());
}

// The cover levels configuration is not packed: its dropdown stays empty and
// the rest of the menu works.
TEST_F(DebugMenuTest, TheCoverLevelListNamesThePackedLevelsAndStoresTheChosenIndex) {
  // A level is stored before opening, so the check below shows that preselecting it asks for no
  // restart.
  Platform::PreferencesStore::Current().SetInt("DebugCoverLevelIndex", 1);
  DebugMenu& menu = Open();
  const std::vector<std::string> expected{"<select>", "cover_level_1", "cover_level_2", "cover_level_3"};
  EXPECT_EQ(menu.coverLevels.entries, expected);
  EXPECT_EQ(log.Errors().find("No cover mode config loaded"), std::string::npos);
  EXPECT_FALSE(menu.RestartNeeded());
  // An entry past the list changes nothing; the first real level stores index 0.
  menu.OnCoverLevelSelected(9);
  EXPECT_FALSE(menu.RestartNeeded());
  menu.OnCoverLevelSelected(1);
  // The placeholder takes place 0 in the list, so entry 1 stores index 0. The default of 9 keeps a
  // missing key from passing as that 0.
  EXPECT_EQ(Platform::PreferencesStore::Current().GetInt("DebugCoverLevelIndex", 9), 0);
  EXPECT_TRUE(menu.RestartNeeded());
}

TEST_F(DebugMenuTest, SkinListsLeaveOutThePlayerAndPreselectTheStoredSkin) {
  auto config = Skins::SkinCatalogs::EnemySkinConfig();
  ASSERT_NE(config, nullptr);
  std::string stored;
  for (const auto& skin : config->Skins())
    if (skin.Name != "Player") stored = skin.Name;  // the last one: "Player", if listed, stands before it
  ASSERT_FALSE(stored.empty());
  // Written before the menu opens, because the preselected entry is expected as soon as Open
  // returns.
  DataStorage::Data::Preferences().SetEnemyCustomSkin(stored);
  DataStorage::Data::Preferences().SetEnemyCustomSkinAdditionalInfo("");
  DebugMenu& menu = Open();
  const auto& entries = menu.enemySkin.entries;
  // Only an outfit skin set of that name may still be listed.
  const auto sets = GlobalSettings::GetCharactersConfig()->GetSkinSetsNames();
  // Compares counts instead of asking for none: the skin catalogue's own entry is left out, but a
  // skin set with the same name adds one of its own.
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "Player"), std::count(sets.begin(), sets.end(), "Player"));
  ASSERT_GE(menu.enemySkin.selected, 0);
  // Checked by name, since the left-out entry shifts the positions between catalogue and list.
  EXPECT_EQ(entries[static_cast<size_t>(menu.enemySkin.selected)], stored);
  EXPECT_FALSE(menu.RestartNeeded()) << "preselection runs no handler";
  menu.OnSkinSelected(DebugMenu::SkinOverride::Enemy, 0);
  EXPECT_EQ(DataStorage::Data::Preferences().EnemyCustomSkin(), entries[0]);
  EXPECT_TRUE(menu.RestartNeeded());
}

TEST_F(DebugMenuTest, HeroicDefaultClearsTheOverride) {
  DebugMenu& menu = Open();
  ASSERT_GE(menu.heroicSkin.entries.size(), 2u);
  // With no override set, the default entry at 0 is the one preselected.
  EXPECT_EQ(menu.heroicSkin.selected, 0);
  menu.OnHeroicSkinSelected(1);
  EXPECT_EQ(GlobalSettings::Switches.DebugHeroicSkin, menu.heroicSkin.entries[1]);
  menu.OnHeroicSkinSelected(0);
  EXPECT_EQ(GlobalSettings::Switches.DebugHeroicSkin, "");
}

TEST_F(DebugMenuTest, GearsAndEnergyCheats) {
  DebugMenu& menu = Open();
  menu.ChangeGearsCount(100);
  menu.OnAddEnergy(10);
  EXPECT_EQ(Var::Gears(), 100);
  EXPECT_EQ(Var::EnergyCount(), 10);
  // Takes back exactly what was added, so the count returns to 0.
  menu.ChangeGearsCount(-100);
  EXPECT_EQ(Var::Gears(), 0);
}

}  // namespace
