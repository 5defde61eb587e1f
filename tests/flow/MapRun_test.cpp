// The map in the running game: the level-start map before a level of the
// second stage, and the win screen's map after a boss, each reached through
// the game's own scenes and screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelRunFixture.h"
#include "flow/level/LevelSceneLoader.h"
#include "flow/loading/LoadingScene.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"
#include "ui/framework/LockableButton.h"
#include "ui/map/MapScreens.h"
#include "ui/results/ChestOffer.h"
#include "ui/results/WinScreen.h"

using namespace Game;
using FlowTest::LevelRunTest;

namespace {

// Looks through the steps the win screen has recorded so far. It reads the screen itself, so
// callers make sure the screen is still alive first.
bool Has(const UI::WinScreen& win, const char* step) {
  return std::find(win.Steps().begin(), win.Steps().end(), step) != win.Steps().end();
}

TEST_F(LevelRunTest, ALevelOfTheSecondStageStartsUnderTheMapForTwoAndAHalfSeconds) {
  Var::SetCurrentLevel(11);
  ASSERT_TRUE(OpenLevel());
  ASSERT_TRUE(Until(
      [&] {
        // The condition is tried again and again, so start is pressed as long as the menu is there
        // and the booster offer is declined whenever it turns up, until the map opens.
        if (UI::MainMenu* menu = Menu()) menu->OnStartClick();
        DeclineTheBoosterOffer();
        return Screen(UIScreens::MapGpsScreen) != nullptr;
      },
      12))
      << "no map at the level start";
  // The screen registered under this id is only the frame; the map itself is a separate object
  // that it holds by handle.
  auto* screen = dynamic_cast<UI::MapMainMenuScreen*>(Screen(UIScreens::MapGpsScreen));
  ASSERT_NE(screen, nullptr);
  UI::MapGpsScreen* map = screen->_mapGps.GetAlive();
  ASSERT_TRUE(map && map->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(map->TemplateIndex(), 0);
  const double shown = Platform::Time::UnscaledTime();
  ASSERT_TRUE(Until([&] { return Screen(UIScreens::MapGpsScreen) == nullptr; }, 5));
  // The screen is gone 2.5 + 0.3 = 2.8 s after it was seen, give or take 0.2 s for the frames on
  // either side. The 5 s limit above only ends a wait that would not end by itself.
  EXPECT_NEAR(Platform::Time::UnscaledTime() - shown, 2.5 + 0.3, 0.2);
  ASSERT_TRUE(StartRound(8)) << "the round runs after the map";
}

TEST_F(LevelRunTest, WinningTheFirstBossPlaysTheDistrictShowThenTheRewardProgress) {
  Var::SetCurrentLevel(20);
  ASSERT_TRUE(OpenLevel());
  ASSERT_TRUE(StartRound(14));
  ASSERT_TRUE(Until(
      [&] {
        // Repeated on each try and not done once, so that enemies who appear later are killed too.
        KillEveryEnemy();
        return Screen(UIScreens::LevelCompleteScreen) != nullptr;
      },
      20))
      << "no win";
  auto* win = dynamic_cast<UI::WinScreen*>(Screen(UIScreens::LevelCompleteScreen));
  ASSERT_NE(win, nullptr);
  // The win screen may be destroyed while frames run. The handle then gives null, and the
  // conditions below test it before they touch `*win`.
  Platform::Handle<UI::WinScreen> alive(win);
  ASSERT_TRUE(Until([&] { return alive.GetAlive() && Has(*win, "boss_chests"); }, 4));
  // One free chest opened, then the chests are left.
  UI::WinScreenElements::BossChestOffer* chests = win->_bossChestOffer.GetAlive();
  ASSERT_NE(chests, nullptr);
  Frames(90);
  chests->_openFreeButtons[0]->onClick.Invoke();
  Frames(60);
  // The back key leaves the remaining chests, and only then does the screen go on to its map step.
  engine->GetInput().PushBackKey();
  ASSERT_TRUE(Until([&] { return alive.GetAlive() && Has(*win, "map"); }, 4));
  UI::MapGpsScreen* map = win->_mapGps.GetAlive();
  ASSERT_TRUE(map && map->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(map->NextMapStage(), 1) << "the district show goes on to district 1";
  Platform::Button* tap = nullptr;
  ASSERT_TRUE(Until(
      [&] {
        // Fetched anew on each try, and accepted only when active in the hierarchy: the button
        // exists before the show lets the player use it.
        tap = map->_tapToContinueButton.GetAlive();
        return tap && tap->GetGameObject().ActiveInHierarchy();
      },
      8));
  EXPECT_FALSE(Has(*win, "progress")) << "the show waits for the tap";
  tap->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return alive.GetAlive() && Has(*win, "progress"); }, 8));
  // The progress step takes the map's place, so the map must be hidden by then.
  EXPECT_FALSE(map->GetGameObject().ActiveInHierarchy());
}

TEST_F(LevelRunTest, TheHomeMapButtonOpensTheMapPopupThatZoomsInAndOut) {
  // A day without a live event: one starting puts its popup over the menu.
  struct QuietDay {
    Platform::ManualClock clock{1'798'372'800};  // 2026-12-27 12:00 UTC
    QuietDay() { Platform::Clock::Set(&clock); }
    // Also runs when an ASSERT leaves the test early, so the global clock does not keep a pointer
    // to a local object that is gone.
    ~QuietDay() { Platform::Clock::Set(nullptr); }
  } quietDay;
  Var::SetCurrentLevel(25);
  ASSERT_TRUE(OpenLevel());
  UI::MainMenu* menu = Menu();
  ASSERT_NE(menu, nullptr);
  UI::LockableButton* lockable = menu->_mapButton.GetAlive();
  Platform::Button* button = lockable ? lockable->GetButton() : nullptr;
  ASSERT_TRUE(button && button->IsInteractable()) << "unlocked from the second stage on";
  button->onClick.Invoke();
  auto* popup = dynamic_cast<UI::MapHomeScreen*>(Screen(UIScreens::MapHomeScreen));
  ASSERT_NE(popup, nullptr);
  Frames(30);
  popup->_zoomButton->onClick.Invoke();
  // NextZoomOut tells what the next press will do. After the first press, which zooms in, it is
  // true; after the second, which zooms out, it is false again.
  EXPECT_TRUE(popup->NextZoomOut());
  Frames(60);
  popup->_zoomButton->onClick.Invoke();
  EXPECT_FALSE(popup->NextZoomOut());
  Frames(60);
  popup->_closeButton->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return Screen(UIScreens::MapHomeScreen) == nullptr; }, 2));
  EXPECT_NE(Menu(), nullptr) << "back on the home screen";
}

}  // namespace
