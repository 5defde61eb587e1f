/*
 * Checks what winning a level changes: the current level, attempts, streaks, difficulty, the load
 * of the next scene and the offers prepared for it. No level is played; a test stores the state
 * before the win, calls Win, which runs OnGameWin on a new CommonWinLogic, and reads the results
 * from Var, GlobalSettings and the offer services. The fixture first registers the level scenes
 * and installs a clock that stands at a fixed time.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/scene/SceneLoader.h"
#include "flow/level/LevelFlowScenes.h"
#include "flow/win/CommonWinLogic.h"
#include "meta/offers/GunOfferService.h"
#include "meta/offers/StarterPackService.h"
#include "platform/engine/Clock.h"
#include "platform/sdk/TolvKit.h"

using namespace Game;
using FlowTest::FlowFixture;

namespace {

class WinTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    RegisterLevelFlowScenes(true);  // the next level has its scene to fade to
    clock.SetUtc(1'700'000'000);
    // The global clock holds a plain pointer to this fixture's member, so TearDown has to take it
    // out before the fixture is destroyed.
    Platform::Clock::Set(&clock);
  }
  void TearDown() override {
    Platform::Clock::Set(nullptr);
    FlowFixture::TearDown();
  }
  static constexpr const char* kInterstitial = "ad_interstitial_level_completed";
  // Gives one test a second, empty start. The saved values are deleted between the two calls, so
  // that SetUp begins without them; the caller then has to make its own settings again.
  void Fresh() {
    TearDown();
    prefs.DeleteAll();
    SetUp();
  }
  static void Win(WinResultData data = {}) { std::make_shared<CommonWinLogic>(data)->OnGameWin(); }
  // Searches the JSON text of each analytics record for the advert's name, so a record counts once
  // however often the name occurs in it.
  static size_t Interstitials() {
    size_t n = 0;
    for (const auto& r : Platform::TolvKit::Current().AnalyticsRecords())
      if (r.ToJson().dump().find(kInterstitial) != std::string::npos) ++n;
    return n;
  }
  Platform::ManualClock clock;
};

TEST_F(WinTest, AClassicWinMovesStreaksAndLevelOn) {
  Var::SetCurrentLevel(5);
  Var::SetLevelAttempt(3);
  Var::SetWinStreak(2);
  Var::SetLoseStreak(4);
  Var::SetShieldLoseStreak(1);
  Var::SetStartFromChunk(2);
  Win();
  EXPECT_EQ(Var::CurrentLevel(), 6);
  EXPECT_EQ(Var::LevelAttempt(), 1);
  EXPECT_EQ(Var::WinStreak(), 3);
  EXPECT_EQ(Var::LoseStreak(), 0);
  EXPECT_EQ(Var::ShieldLoseStreak(), 0);
  // No win screen in this scene: the next level loads straight away.
  EXPECT_TRUE(SceneLoader::IsActive());
}

TEST_F(WinTest, ACoverWinChangesNoStreak) {
  Var::SetCurrentLevel(5);
  Var::SetWinStreak(2);
  Var::SetLoseStreak(4);
  // Read before the win, because the test expects this same value afterwards, whatever it is.
  const float difficulty = Var::GameDifficultyValue();
  WinResultData cover;
  cover.IsCoverMode = true;
  Win(cover);
  EXPECT_EQ(Var::CurrentLevel(), 6);
  EXPECT_EQ(Var::WinStreak(), 2);
  EXPECT_EQ(Var::LoseStreak(), 4);
  EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), difficulty);
}

TEST_F(WinTest, WithoutTheHudTheNextLevelLoadsWithoutAnAdvert) {
  GlobalSettings::Switches.HudEnabled = false;
  Var::SetCurrentLevel(4);
  Win();
  EXPECT_EQ(Var::CurrentLevel(), 5);
  EXPECT_TRUE(SceneLoader::IsActive());
  EXPECT_EQ(Interstitials(), 0u);
}

// The Ak is offered as the try gun on levels 4 and 9 and has a store product.
void TryGunAk() {
  // Only the weapon list is set here. The level mapping and the cost row with the store product
  // come from the Set calls of the tests that use it.
  auto weapons = std::make_shared<Configs::WeaponCustomizationConfig>();
  nlohmann::json{{"defaultSkinId", 0},
                 {"skinInfos", {{{"id", 0}, {"gunType", 0}, {"name", "Pistol1"}}, {{"id", 7}, {"gunType", 1}, {"name", "Ak"}}}}}
      .get_to(*weapons);
  GlobalSettings::SetWeaponConfig(weapons);
}

TEST_F(WinTest, TheWeaponOfTheLevelWonIsOfferedForMoney) {
  const auto setUp = [this] {
    TryGunAk();
    Set({{"booster_weapon_to_level_mapping", R"({"mappings":[{"id":7,"level":4},{"id":7,"level":9}]})"},
         {"try_gun_sequence", ""},
         {"weapon_cost_config", Table({{{"name", "Ak"}, {"cost", 100}, {"gears", 1}, {"inappcost", "gun_ak"}}})}});
  };
  setUp();
  // The try gun was in use: the starter pack comes first.
  Var::SetCurrentLevel(4);
  // Marks the Ak as the gun used in the level being won, which the offers depend on.
  GlobalSettings::SetBoosterWeaponId(7);
  Win();
  EXPECT_TRUE(Offers::StarterPackService::IsStarterPackActivated());
  EXPECT_EQ(Var::StarterPackGunId(), 7);
  EXPECT_TRUE(GlobalSettings::Switches.ShowStarterPackOnLevelStart);
  EXPECT_FALSE(Offers::GunOfferService::IsGunOfferActivated());

  // Once the starter pack has run, the gun offer.
  Fresh();
  setUp();
  // A stored start time stands for a pack that has already run, so the win passes over it and
  // activates the gun offer. Level 9 is the second level mapped to the Ak.
  Var::SetStarterPackInitTimestamp(1000);
  Var::SetCurrentLevel(9);
  GlobalSettings::SetBoosterWeaponId(7);
  Win();
  EXPECT_TRUE(Offers::GunOfferService::IsGunOfferActivated());
  EXPECT_EQ(Var::GunOfferGunId(), 7);
  EXPECT_TRUE(GlobalSettings::Switches.ShowGunOfferOnLevelStart);
  EXPECT_FALSE(GlobalSettings::Switches.ShowStarterPackOnLevelStart);
}

// Uses the same level, mapping and product as the first half of the test above, but the Ak is
// owned and no booster weapon is set, so the win activates no starter pack.
TEST_F(WinTest, NoOfferWhenNoBoosterWeaponWasInUse) {
  TryGunAk();
  Set({{"booster_weapon_to_level_mapping", R"({"mappings":[{"id":7,"level":4}]})"},
       {"try_gun_sequence", ""},
       {"weapon_cost_config", Table({{{"name", "Ak"}, {"cost", 100}, {"gears", 1}, {"inappcost", "gun_ak"}}})}});
  Var::SetOwnedWeapon(7);  // so level 4 is no weapon-booster level any more
  Var::SetCurrentLevel(4);
  Win();
  EXPECT_FALSE(Offers::StarterPackService::IsStarterPackActivated());
  EXPECT_FALSE(GlobalSettings::Switches.ShowStarterPackOnLevelStart);
}

}  // namespace
