/*
 * Runs the game's ad calls against an SDK added to a test engine, and judges them by the SDK's
 * state, its analytics records and the captured log. The wrapper's functions are static and take
 * no SDK, so a test has to call AddSdk before using them. Some tests call the wrapper directly,
 * while others go through TolvKitApp::Init to cover consent and the held banner. Settings such as
 * the no-ads switch outlive an engine, so they are reset around each test. The last test needs no
 * engine and compares placement names only.
 */
#include "services/ads/TolvKitWrapper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/sdk/TolvKit.h"
#include "platform/support/ServiceTestSupport.h"
#include "services/ads/TolvKitApp.h"
#include "services/sdk/PublisherSdkBridge.h"
#include "support/EngineFixture.h"
#include "platform/engine/DefaultAssets.h"
#include "ui/customize/CustomizeGridElement.h"
#include "ui/menus/BonusLevelOffer.h"
#include "ui/results/LoseScreen.h"
#include "ui/results/MoneyPlate.h"
#include "ui/results/Progress.h"

namespace {

using Game::TolvKitWrapper;

class AdsTest : public TestSupport::EngineTest {
 protected:
  // The static state is cleared after the base setup, so a test does not start with values left by
  // an earlier one.
  void SetUp() override {
    EngineTest::SetUp();
    Game::GlobalSettings::ResetForTests();
    Game::Var::ResetProcessStateForTests();
  }
  // Undone in reverse: the game's static state first, then the engine. The remote source is reset
  // too, since the start-up test loads a record into it.
  void TearDown() override {
    Game::Configs::RemoteConfigSource::Reset();
    Game::GlobalSettings::ResetForTests();
    EngineTest::TearDown();
  }
  // Takes the settings by value in order to adjust them: files go to the test's temporary folder.
  // The engine owns the SDK, so the returned reference ends with that engine.
  Platform::TolvKit& AddSdk(Platform::TolvKitSettings s) {
    s.dataFolder = folder.Path();
    // A delay of exactly 0.5 is cut to a tenth, so that a few frames finish the initialization.
    // Other values are kept, but a test cannot ask for 0.5 itself.
    if (s.initDelaySeconds == 0.5) s.initDelaySeconds = 0.05;
    return *engine->AddSubsystem(std::make_unique<Platform::TolvKit>(std::move(s)));
  }
  void NewEngine() {
    // The old engine is destroyed before the new one is built; a plain assignment would have both
    // alive for a moment.
    engine.reset();
    Platform::EngineConfig cfg;
    cfg.assetsRoot = Platform::DefaultAssetsRoot();
    engine = std::make_unique<Platform::Engine>(cfg);
  }
  int Opportunities(const Platform::TolvKit& sdk) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& r : sdk.AnalyticsRecords()) n += r.call == "interstitial_opportunity";
    return n;
  }
  // Stays the same across NewEngine(), so all engines of one test share it.
  TestSupport::TempFolder folder;
};

TEST_F(AdsTest, NoAdsSwitchAvailabilityAndCallTable) {
  enum class Call { Interstitial, Rewarded };
  struct Case {
    const char* what;
    bool noAds;
    Platform::AdsMode ads;
    Call call;
    bool adShown;         // the SDK shows an ad
    int callbacksAtOnce;  // inside the call
    // A total, not an addition: 1 at once and 1 later means that no second callback came.
    int callbacksLater;   // after a few frames
    bool answer;          // ShowInterstitial's answer / the rewarded callback's value
  };
  using M = Platform::AdsMode;
  // No-ads treats the two kinds differently. An interstitial counts as done at once even when none
  // is ready, so the game goes on. A reward is granted at once only if an ad was ready; otherwise
  // the callback is not called at all.
  const Case cases[] = {
      {"interstitial", false, M::Watch, Call::Interstitial, true, 0, 1, true},
      {"interstitial, none ready", false, M::Unavailable, Call::Interstitial, false, 0, 0, false},
      {"interstitial, no-ads", true, M::Watch, Call::Interstitial, false, 1, 1, true},
      {"interstitial, no-ads, none ready", true, M::Unavailable, Call::Interstitial, false, 1, 1, true},
      {"rewarded", false, M::Watch, Call::Rewarded, true, 0, 1, true},
      {"rewarded, closed early", false, M::Skip, Call::Rewarded, true, 0, 1, false},
      {"rewarded, none ready", false, M::Unavailable, Call::Rewarded, false, 0, 0, false},
      {"rewarded, no-ads", true, M::Watch, Call::Rewarded, false, 1, 1, true},
      {"rewarded, no-ads, none ready: nothing granted", true, M::Unavailable, Call::Rewarded, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine and SDK for each case, so the count of opportunities starts at zero.
    NewEngine();
    Platform::TolvKitSettings s;
    s.ads = c.ads;
    auto& sdk = AddSdk(s);
    // Set in every case, also to false, because the switch survives the change of engine.
    Game::GlobalSettings::SetNoAdsMode(c.noAds);
    TestSupport::LogCapture log;
    int callbacks = 0;
    bool value = false;
    bool answer = false;
    if (c.call == Call::Interstitial) {
      answer = TolvKitWrapper::ShowInterstitial(Game::TolvKitApp::AD_INTERSTITIAL_LEVEL_FAILED, [&] { ++callbacks; });
      EXPECT_EQ(Opportunities(sdk), 1) << "reported on every call";
      EXPECT_EQ(answer, c.answer);
    } else {
      // The callback writes to locals of this loop pass and may run as late as Frames(5), which
      // ends before they do.
      TolvKitWrapper::ShowRewarded(Game::TolvKitApp::AD_VIDEO_SKIPLEVEL, [&](bool watched) {
        ++callbacks;
        value = watched;
      });
    }
    // The two counts are added so that one check serves both kinds; it also catches an ad shown
    // twice.
    EXPECT_EQ(log.Count("interstitial ad_interstitial_level_failed shown") +
                  log.Count("rewarded ad_rewarded_skiplevel shown"),
              c.adShown ? 1 : 0);
    EXPECT_EQ(callbacks, c.callbacksAtOnce);
    Frames(5);
    EXPECT_EQ(callbacks, c.callbacksLater);
    // Without a callback there is no value to compare: `value` would still be its initial false.
    if (c.call == Call::Rewarded && callbacks) {
      EXPECT_EQ(value, c.answer);
    }
    // The placement is a made-up name: the answer depends on whether ads are available, not on the
    // name.
    EXPECT_EQ(TolvKitWrapper::CanShowRewarded("x"), c.ads != M::Unavailable) << "no-ads is not consulted";
  }
}

TEST_F(AdsTest, BannerVersionIdfaAndNotificationRequest) {
  // The SDK is not started here, and the banner shows at once; the hold until consent appears only
  // after TolvKitApp::Init.
  auto& sdk = AddSdk({});
  TolvKitWrapper::ShowBanner();
  EXPECT_TRUE(sdk.IsBannerShown());
  Game::GlobalSettings::SetNoAdsMode(true);
  TolvKitWrapper::HideBanner();
  EXPECT_FALSE(sdk.IsBannerShown()) << "hiding ignores the switch";
  TolvKitWrapper::ShowBanner();
  EXPECT_FALSE(sdk.IsBannerShown());

  EXPECT_EQ(TolvKitWrapper::GetIdfa(), sdk.GetRuntimeInfo().advertisingId);
  EXPECT_NE(TolvKitWrapper::GetIdfa(), "");

  const std::string version = sdk.GetRuntimeInfo().appVersion;
  EXPECT_EQ(TolvKitWrapper::GetAppVersionWithABTest(), version) << "segment 0";

  // Both requests reach the SDK, but only the first is recorded as a popup; the flag in the
  // preferences remembers it.
  for (int i = 0; i < 2; ++i) TolvKitWrapper::SendRequestNotification();
  EXPECT_TRUE(Game::DataStorage::Data::Session().IsRequestNotificationSend);
  EXPECT_EQ(sdk.NotificationRequestCount(), 2);
  int popups = 0;
  // Records without a name fall back to an empty string and are not counted.
  for (const auto& r : sdk.AnalyticsRecords()) popups += r.args.value("name", "") == "push_popup_shown";
  EXPECT_EQ(popups, 1) << "once per installation";
  EXPECT_TRUE(Game::DataStorage::Data::Preferences().RequestNotificationSendLogged());
}

TEST_F(AdsTest, VersionTextCarriesAnyNonZeroSegment) {
  for (int segment : {3, -2, 0}) {
    NewEngine();
    Platform::TolvKitSettings s;
    s.appVersion = "1.4.2";
    auto& sdk = AddSdk(s);
    Platform::TolvKitConfig config;
    config.segmentOverride = segment;
    // Started directly, not through TolvKitApp::Init, so that the test can choose the segment.
    sdk.Start(std::move(config));
    EXPECT_EQ(TolvKitWrapper::GetAppVersionWithABTest(), segment ? "1.4.2." + std::to_string(segment) : "1.4.2");
  }
}

TEST_F(AdsTest, StartUpConfiguresStartsAndHoldsTheBannerUntilConsent) {
  // Written before Init, which leads to the file being read. The 7 has to come out of
  // LevelsOnStage() at the end.
  folder.Write("remote.json", R"({"game_settings": {"levels_on_stage": 7}})");
  TestSupport::LogCapture log;
  Platform::TolvKitSettings s;
  s.applicationKey = "qzxwvkp";
  s.remoteConfigFile = folder.Path() / "remote.json";
  auto& sdk = AddSdk(s);
  // Switched on to show that the start-up banner does not go through the wrapper, whose ShowBanner
  // would refuse it.
  Game::GlobalSettings::SetNoAdsMode(true);
  Game::TolvKitApp::Init(sdk);
  // The second call must do nothing: the log below holds one start.
  Game::TolvKitApp::Init(sdk);

  ASSERT_TRUE(sdk.IsStarted());
  EXPECT_TRUE(sdk.HasApplicationKey());
  EXPECT_EQ(log.Count("sdk: starting"), 1) << "one start";
  EXPECT_NE(log.Text().find("custom notification request true, attribution update true"), std::string::npos);
  EXPECT_TRUE(sdk.IsConsentScreenOpen());
  EXPECT_FALSE(sdk.IsBannerShown()) << "no ad before consent";
  // Held means asked for but not yet on the screen; it appears once the initialization is over.
  EXPECT_TRUE(sdk.IsBannerHeld());

  Frames(10);
  ASSERT_TRUE(sdk.IsInitialized());
  EXPECT_TRUE(sdk.IsBannerShown()) << "straight on the SDK: no-ads does not apply";
  EXPECT_EQ(sdk.NotificationRequestCount(), 0) << "the game asks itself";
  EXPECT_EQ(Game::Configs::RemoteConfigWrapper::LevelsOnStage(), 7) << "remote record taken in";

  // The application key must not be written out, neither to the log nor to the analytics journal
  // on disk.
  EXPECT_EQ(log.Text().find("qzxwvkp"), std::string::npos);
  std::ifstream journal(folder.Path() / "analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(journal)), {});
  EXPECT_EQ(all.find("qzxwvkp"), std::string::npos);
}

TEST_F(AdsTest, BannerHiddenWhileHeldStaysHidden) {
  auto& sdk = AddSdk({});
  Game::TolvKitApp::Init(sdk);
  EXPECT_TRUE(sdk.IsBannerHeld());
  // Hiding also drops the request that is waiting; otherwise the banner would appear when the
  // initialization ends.
  TolvKitWrapper::HideBanner();
  Frames(10);
  ASSERT_TRUE(sdk.IsInitialized());
  EXPECT_FALSE(sdk.IsBannerShown());
}

// The placement names are the SDK's and the analytics' ids: each is pinned
// to its text, the screens' own copies (the screens cannot see this area)
// included.
TEST(AdPlacementsTest, EveryPlacementKeepsItsName) {
  using App = Game::TolvKitApp;
  struct Case {
    const char* constant;
    std::string_view value;
    const char* name;
  };
  // A screen's copy and the constant it repeats are held to the same text, so changing only one of
  // them fails here. LoseScreen::kSkipPlacement and AD_VIDEO_SKIPLEVEL, for example, both have to
  // read ad_rewarded_skiplevel.
  const Case cases[] = {
      {"AD_INTERSTITIAL_LEVEL_COMPLETED", App::AD_INTERSTITIAL_LEVEL_COMPLETED, "ad_interstitial_level_completed"},
      {"AD_INTERSTITIAL_LEVEL_FAILED", App::AD_INTERSTITIAL_LEVEL_FAILED, "ad_interstitial_level_failed"},
      {"AD_VIDEO_SKIPLEVEL", App::AD_VIDEO_SKIPLEVEL, "ad_rewarded_skiplevel"},
      {"AD_VIDEO_MAINMENU_BOOSTER_SHIELD", App::AD_VIDEO_MAINMENU_BOOSTER_SHIELD,
       "ad_rewarded_booster_mainmenu_shield"},
      {"AD_VIDEO_MAINMENU_BOOSTER_WEAPON", App::AD_VIDEO_MAINMENU_BOOSTER_WEAPON,
       "ad_rewarded_booster_mainmenu_weapon"},
      {"AD_VIDEO_BONUSLEVEL", App::AD_VIDEO_BONUSLEVEL, "ad_rewarded_bonuslevel"},
      {"AD_VIDEO_WINSCREEN_CHEST", App::AD_VIDEO_WINSCREEN_CHEST, "ad_rewarded_winscreen_chest"},
      {"AD_VIDEO_WINSCREEN_BOSS_CHEST", App::AD_VIDEO_WINSCREEN_BOSS_CHEST, "ad_rewarded_winscreen_boss_chest"},
      {"AD_VIDEO_WINSCREEN_X3", App::AD_VIDEO_WINSCREEN_X3, "ad_rewarded_winscreen_x3"},
      {"AD_VIDEO_WINSCREEN_GET_CLOTHES", App::AD_VIDEO_WINSCREEN_GET_CLOTHES, "ad_rewarded_winscreen_get_clothes"},
      {"AD_VIDEO_WINSCREEN_GET_HELICOPTER", App::AD_VIDEO_WINSCREEN_GET_HELICOPTER,
       "ad_rewarded_winscreen_get_helicopter"},
      {"AD_VIDEO_CUSTOMIZE_GET_CLOTHES", App::AD_VIDEO_CUSTOMIZE_GET_CLOTHES, "ad_rewarded_customize_get_clothes"},
      {"AD_VIDEO_CUSTOMIZE_GET_HELICOPTER", App::AD_VIDEO_CUSTOMIZE_GET_HELICOPTER,
       "ad_rewarded_customize_get_helicopter"},
      {"AD_VIDEO_ENERGY", App::AD_VIDEO_ENERGY, "ad_rewarded_energy"},
      {"LoseScreen::kInterstitial", UI::LoseScreen::kInterstitial, "ad_interstitial_level_failed"},
      {"LoseScreen::kSkipPlacement", UI::LoseScreen::kSkipPlacement, "ad_rewarded_skiplevel"},
      {"BonusLevelOffer::kPlacement", UI::BonusLevelOffer::kPlacement, "ad_rewarded_bonuslevel"},
      {"MoneyPlate::kX3Placement", UI::WinScreenElements::MoneyPlate::kX3Placement, "ad_rewarded_winscreen_x3"},
      {"Progress::kClothesPlacement", UI::WinScreenElements::Progress::kClothesPlacement,
       "ad_rewarded_winscreen_get_clothes"},
      {"Progress::kHelicopterPlacement", UI::WinScreenElements::Progress::kHelicopterPlacement,
       "ad_rewarded_winscreen_get_helicopter"},
      {"CustomizeGridElement::kAdsPlacement", UI::Customize::CustomizeGridElement::kAdsPlacement,
       "ad_rewarded_customize_get_clothes"},
  };
  // `value` is a string_view, so this compares characters and not pointers.
  for (const Case& c : cases) EXPECT_EQ(c.value, c.name) << c.constant;
}

}  // namespace
