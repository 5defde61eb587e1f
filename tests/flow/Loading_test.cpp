/*
 * Runs start-up through the real loading scene and checks what it loads, what holds the level back
 * and what it leaves in saved state; the rest checks the performance profile that start-up and
 * finished games adjust. The loading cases call Open, which adds the SDK, registers the scenes and
 * opens the loading scene, then run frames with Until and read the LoadingController. The profile
 * cases call RuntimePerformance directly, with saved Var values and GlobalSettings::Switches as
 * its input and output. RuntimePerformance keeps static state, so both fixtures reset it before
 * and after a case.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <utility>

#include "FlowFixture.h"
#include "core/scene/SceneLoader.h"
#include "flow/level/LevelFlowScenes.h"
#include "flow/loading/LoadingController.h"
#include "flow/loading/LoadingScene.h"
#include "flow/loading/RuntimePerformance.h"
#include "platform/engine/Log.h"
#include "platform/sdk/TolvKit.h"
#include "services/ads/TolvKitApp.h"
#include "platform/engine/DefaultAssets.h"

using namespace Game;
using FlowTest::FlowFixture;

namespace {

class LoadingTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    RuntimePerformance::ResetForTests();
    // Start-up can change the log level for the whole process, so the level found here is kept and
    // TearDown puts it back.
    _level = Platform::Log::GetLevel();
  }
  void TearDown() override {
    Platform::Log::SetLevel(_level);
    RuntimePerformance::ResetForTests();
    FlowFixture::TearDown();
  }
  // A new launch for the next case of a table.
  void Fresh() {
    // The saved values are wiped between the two halves, so the new SetUp already starts from
    // empty preferences. TearDown also restores the log level, so a level wanted for the next case
    // must be set after this call.
    TearDown();
    prefs.DeleteAll();
    SetUp();
  }
  // The SDK answers after `sdkDelay` seconds; the loading scene opens.
  LoadingController* Open(double sdkDelay, bool keepLogLevel = true) {
    Platform::TolvKitSettings s;
    s.initDelaySeconds = sdkDelay;
    // The engine takes over the kit and TolvKitApp gets a reference to it. This comes before the
    // scene load, because the loading scene waits for the SDK's answer.
    Game::TolvKitApp::Init(*engine->AddSubsystem(std::make_unique<Platform::TolvKit>(s)));
    RegisterLevelFlowScenes(keepLogLevel);  // the level scene the loading hands over to, too
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function that returns a pointer. Callers check the returned controller for null instead.
    EXPECT_TRUE(engine->LoadScene(kLoadingScene));
    Frames(2);  // the scene is made at the end of the first frame, started in the next
    return engine->FindObjectOfType<LoadingController>();
  }
  // Frames until `seconds` of play have passed since the scene opened.
  void Until(double seconds) {
    while (Platform::Time::UnscaledTime() < seconds) Frames(1);
  }
  Platform::LogLevel _level = Platform::LogLevel::Info;
};

TEST_F(LoadingTest, LoadsTheSevenConfigurationsInOrder) {
  LoadingController* c = Open(0.1);
  ASSERT_NE(c, nullptr);
  std::vector<std::string> paths;
  for (const auto& l : c->Loaders()) paths.push_back(l->AssetPath());
  // Comparing whole vectors checks the count and the order together, so a configuration that is
  // added, dropped or moved fails here.
  EXPECT_EQ(paths, (std::vector<std::string>{"Configs/UiPrefabMapping", "Configs/WeaponCustomizationConfig",
                                             "Configs/CharacterCustomizationConfig", "Configs/HealthConfig",
                                             "Configs/WorldsConfig", "Configs/PoolConfig",
                                             "Configs/ChunkPrefabConfig"}));
  // With the two frames run by Open this makes five, enough for the seven loads to finish long
  // before the bar is full.
  Frames(3);
  EXPECT_TRUE(c->LoadingComplete());
  EXPECT_TRUE(c->Failed().empty());
  EXPECT_NE(GlobalSettings::GetChunkPrefabConfig(), nullptr);
}

// The level opens only when the bar is full, the SDK is ready and the
// consent screen is closed, whichever comes last.
TEST_F(LoadingTest, TheLevelWaitsForBarAndSdk) {
  // Two moments around the expected opening: at `stillWaitingAt` the level must not have started
  // to load, by `openedBy` it must have.
  struct Case {
    double sdkDelay;
    double stillWaitingAt, openedBy;
  };
  const Case cases[] = {
      {0.1, 1.9, 2.2},  // the bar is last
      {3.0, 2.5, 3.2},  // the SDK is last
  };
  bool first = true;
  for (const Case& k : cases) {
    // std::exchange returns the old value, so the first pass skips Fresh, SetUp having just run,
    // and the later passes start a new launch.
    if (!std::exchange(first, false)) Fresh();
    LoadingController* c = Open(k.sdkDelay);
    ASSERT_NE(c, nullptr);
    // In the first row the SDK has answered at 0.1 s, so at 1.9 s only the bar is left to wait
    // for. In the second, 2.5 s is past the 2.2 s by which the first row has opened, so only the
    // SDK's 3.0 s can still hold the level.
    Until(k.stillWaitingAt);
    EXPECT_TRUE(c->loading) << k.sdkDelay;
    EXPECT_FALSE(SceneLoader::IsActive());
    Until(k.openedBy);
    EXPECT_FALSE(c->loading) << k.sdkDelay;
    EXPECT_TRUE(SceneLoader::IsActive()) << "the level scene load started";
  }
}

TEST_F(LoadingTest, StartUpPaysTheCoinsAKilledWinScreenLeftOwed) {
  Var::SetCoins(10);
  Var::SetOwedLevelCoins(45);
  Open(0.1);
  // At 1.9 s loading is still under way, so the balance must be untouched. By 2.2 s the 45 owed
  // coins join the 10 held, which gives 55, and the debt is zero so that a later start does not
  // pay it again.
  Until(1.9);
  EXPECT_EQ(Var::Coins(), 10) << "paid once start-up is through";
  Until(2.2);
  EXPECT_EQ(Var::Coins(), 55);
  EXPECT_EQ(Var::OwedLevelCoins(), 0);
}

TEST_F(LoadingTest, AReopenedConsentScreenHoldsTheLevel) {
  LoadingController* c = Open(0.1);
  Until(1.9);
  auto& sdk = Platform::TolvKit::Current();
  // The player keeps the consent screen open past the bar's end.
  for (int i = 0; i < 30; ++i) {
    // Consent is revoked anew before each frame. The screen need not be open after each of them,
    // so loading is only checked on the frames where it is.
    sdk.RevokeConsent();
    Frames(1);
    if (sdk.IsConsentScreenOpen()) {
      EXPECT_TRUE(c->loading);
    }
  }
  // Nothing revokes consent any more, so loading has to finish by itself.
  Until(2.8);
  EXPECT_FALSE(c->loading);
}

TEST_F(LoadingTest, AMissingConfigurationStopsStartUp) {
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's copy.
  const auto dir = std::filesystem::temp_directory_path() / ("vantage-loading-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // The whole asset folder is copied and one file taken out, so the pool configuration is the only
  // load that can fail for this reason.
  std::filesystem::copy(Platform::DefaultAssetsRoot(), dir, std::filesystem::copy_options::recursive);
  std::filesystem::remove(dir / "Configs" / "PoolConfig.json");
  // The old engine goes before the new one is built. With the assignment below alone, the new
  // engine would be constructed while the old one still existed.
  engine.reset();
  Platform::EngineConfig cfg;
  cfg.assetsRoot = dir;
  engine = std::make_unique<Platform::Engine>(cfg);

  LoadingController* c = Open(0.1);
  // Well past the 2.2 s by which an intact start has opened the level, so a level that is still
  // closed is held by the failure and not by the bar.
  Until(3);
  EXPECT_EQ(c->Failed(), std::vector<std::string>{"Configs/PoolConfig"});
  EXPECT_TRUE(c->loading) << "no level is opened";
  EXPECT_FALSE(SceneLoader::IsActive());
  // The whole list is compared: the label must be there once and with no other beside it.
  EXPECT_EQ(Labels(), std::vector<std::string>{LoadingController::kAssetNotLoaded});
  auto* error = engine->Find("LoadingCanvas")->GetTransform().Find("Error");
  ASSERT_NE(error, nullptr);
  // Finding the object is not enough, it must be switched on, and its text must name the
  // configuration that failed.
  EXPECT_TRUE(error->GetGameObject().ActiveSelf());
  EXPECT_NE(error->GetGameObject().GetComponent<Platform::Text>()->GetText().find("Configs/PoolConfig"),
            std::string::npos);
  // The engine's assets root is the copied folder, so the engine goes before the folder is
  // deleted.
  engine.reset();
  std::filesystem::remove_all(dir);
}

TEST_F(LoadingTest, AMissingLevelsConfigurationStopsStartUp) {
  // The levels configuration is not one of the seven fixed paths: its name comes from this setting
  // and is put after "Configs/Levels/". It has to be set before Open, which starts the loading.
  Set({{"levels_config_path", "no_such_levels"}});
  LoadingController* c = Open(0.1);
  Until(2.3);
  EXPECT_EQ(c->Failed(), std::vector<std::string>{"Configs/Levels/no_such_levels"});
  EXPECT_FALSE(SceneLoader::IsActive());
  EXPECT_EQ(Labels(), std::vector<std::string>{LoadingController::kAssetNotLoaded});
}

TEST_F(LoadingTest, StartUpLowersLoggingUnlessALevelWasChosen) {
  for (bool keep : {false, true}) {
    if (keep) Fresh();
    // Set after Fresh, whose TearDown would put the earlier level back. From Info, start-up must
    // go down to Error when `keep` is false and stay at Info when it is true.
    Platform::Log::SetLevel(Platform::LogLevel::Info);
    Open(0.1, keep);
    EXPECT_EQ(Platform::Log::GetLevel(), keep ? Platform::LogLevel::Info : Platform::LogLevel::Error);
  }
}

// --- the performance profile ---

TEST(RuntimePerformanceOs, SystemDescriptions) {
  using RP = RuntimePerformance;
  struct Case {
    RP::DevicePlatform platform;
    const char* text;
    // nullopt means that no version can be read from the text.
    std::optional<int> version;
  };
  // On Android the version is the two digits after "API-", in either letter case: "Android OS 10 /
  // api-29 (QP1A)" gives 29. A marker at the very start, a single digit or another character after
  // the dash gives nothing. On iPhone it is the number before the first dot, with text ahead of
  // it: "iOS 12.4.1" gives 12, while "9.3" and "iOS" give nothing.
  const Case cases[] = {
      {RP::DevicePlatform::Android, "Android OS 8.1.0 / API-27 (OPM1.171019.011)", 27},
      {RP::DevicePlatform::Android, "Android OS 9 / API-28 (PPR1.180610.011)", 28},
      {RP::DevicePlatform::Android, "Android OS 10 / api-29 (QP1A)", 29},
      {RP::DevicePlatform::Android, "API-28 at the start", std::nullopt},
      {RP::DevicePlatform::Android, "Android OS / API-2", std::nullopt},
      {RP::DevicePlatform::Android, "Android OS / API", std::nullopt},
      {RP::DevicePlatform::Android, "Android OS / API-x8", std::nullopt},
      {RP::DevicePlatform::Android, "Android OS / API- 8", std::nullopt},
      {RP::DevicePlatform::Android, "no level here", std::nullopt},
      {RP::DevicePlatform::IPhone, "iOS 13.3", 13},
      {RP::DevicePlatform::IPhone, "iOS 9.3", 9},
      {RP::DevicePlatform::IPhone, "iOS 12.4.1", 12},
      {RP::DevicePlatform::IPhone, "9.3", std::nullopt},
      {RP::DevicePlatform::IPhone, ".3", std::nullopt},
      {RP::DevicePlatform::IPhone, "iOS x3.1", std::nullopt},
      {RP::DevicePlatform::IPhone, "iOS", std::nullopt},
  };
  for (const Case& c : cases) {
    // The table holds Android and iPhone rows only, so a row that is not Android goes to the
    // iPhone parser.
    const auto v = c.platform == RP::DevicePlatform::Android ? RP::AndroidApiLevel(c.text) : RP::IPhoneMajorVersion(c.text);
    EXPECT_EQ(v, c.version) << c.text;
  }
}

class RuntimePerformanceTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    RuntimePerformance::ResetForTests();
  }
  void TearDown() override {
    RuntimePerformance::ResetForTests();
    FlowFixture::TearDown();
  }
  void Fresh() {
    // The profile is stored in the preferences: what one row writes would be the next row's input
    // if they were not wiped.
    TearDown();
    prefs.DeleteAll();
    SetUp();
  }
};

TEST_F(RuntimePerformanceTest, FirstProfile) {
  using RP = RuntimePerformance;
  struct Case {
    RP::DevicePlatform platform;
    const char* text;
    int config, fps, counter;
    bool lockedLow;
  };
  // The line runs between API 27 and 28 and between iOS 12 and 13. Below it, or with a text that
  // cannot be read, a device gets config 0, 30 fps, no measuring and the low lock. Above it, it
  // gets config 1, 60 fps and five games to measure. Other platforms get config 2 and are not
  // measured.
  const Case cases[] = {
      {RP::DevicePlatform::Android, "Android OS / API-27 (x)", 0, 30, 0, true},
      {RP::DevicePlatform::Android, "Android OS / API-28 (x)", 1, 60, 5, false},
      {RP::DevicePlatform::Android, "garbage", 0, 30, 0, true},
      {RP::DevicePlatform::IPhone, "iOS 13.0", 1, 60, 5, false},
      {RP::DevicePlatform::IPhone, "iOS 12.9", 0, 30, 0, true},
      {RP::DevicePlatform::Other, "Linux 6.1", 2, 60, 0, false},
  };
  bool first = true;
  for (const Case& c : cases) {
    if (!std::exchange(first, false)) Fresh();
    RP::DecideFirstProfile(c.platform, c.text);
    EXPECT_EQ(Var::PerformanceConfig(), c.config) << c.text;
    EXPECT_EQ(Var::TargetFps(), c.fps) << c.text;
    EXPECT_EQ(Var::PerformanceCheckCounter(), c.counter) << c.text;
    EXPECT_EQ(Var::PerformanceLockLow(), c.lockedLow) << c.text;
  }
}

TEST_F(RuntimePerformanceTest, DesktopStartsUndecidedAsOtherPlatform) {
  // The preferences are empty here, so this call has to decide the first profile itself. The
  // values match the last row of FirstProfile, and the switches must follow the saved config.
  RuntimePerformance::InitGlobalSettings();
  EXPECT_EQ(Var::PerformanceConfig(), 2);
  EXPECT_EQ(GlobalSettings::Switches.PerformanceTargetFps, 60);
  EXPECT_TRUE(GlobalSettings::Switches.GlassEnabled);
  EXPECT_TRUE(RuntimePerformance::IsShowBanners());
}

TEST_F(RuntimePerformanceTest, Medians) {
  using S = std::array<int, 12>;
  // A sample in band i counts as (i + 1) * 5 fps. In the first row the five samples are three in
  // band 7 and two in band 11; the third in order lies in band 7, so the median is 40. With an
  // even count the upper middle one is taken: bands 6 and 11 with one each give 60. No samples at
  // all also give 60.
  const std::pair<S, int> cases[] = {
      {S{0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 2}, 40},
      {S{}, 60},
      {S{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 60},
      {S{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5},
      {S{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 60},
  };
  for (const auto& [samples, median] : cases) {
    RuntimePerformance::GameProfiler p;
    p.SetSamples(samples);
    EXPECT_EQ(p.Median(), median);
  }
}

TEST_F(RuntimePerformanceTest, MeasuredFramesFillTheirBand) {
  RuntimePerformance::GameProfiler p;
  // 41 frames of 25 ms close a window of 1.025 s: 40 fps, band 8.
  for (int i = 0; i < 41; ++i) p.Frame(0.025f);
  EXPECT_EQ(p.Samples()[8], 1);
  // 10 frames of 101 ms: 9.9 fps rounds to 10, band 2.
  for (int i = 0; i < 10; ++i) p.Frame(0.101f);
  EXPECT_EQ(p.Samples()[2], 1);
  // 201 frames of 5 ms: 200 fps is held at 59, band 11.
  for (int i = 0; i < 201; ++i) p.Frame(0.005f);
  // Bands are five fps wide, 59 / 5 = 11 being the last of the twelve. An unheld 60 would already
  // give index 12, past the end of the array.
  EXPECT_EQ(p.Samples()[11], 1);
  // Three windows in all: each run closed exactly one, and none added a sample to a further band.
  int total = 0;
  for (int s : p.Samples()) total += s;
  EXPECT_EQ(total, 3);
}

TEST_F(RuntimePerformanceTest, EndGameMoves) {
  using S = std::array<int, 12>;
  // Each set is named after the median it gives: the single sample of `median35` lies in band 6,
  // and (6 + 1) * 5 = 35.
  const S median40{0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 2};
  const S median35{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  const S median55{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  const S median50{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
  struct Case {
    int config;
    S samples;
    int configAfter, fpsAfter, counterAfter, engineFpsAfter;
  };
  // Config 1 stays at a median of 40 and takes it as its new target, but drops to low at 35.
  // Config 0 rises at 55. A game uses up one check, 3 to 2, while a median of 35 ends the
  // measuring with 0.
  const Case cases[] = {
      {1, median40, 1, 40, 2, 40},
      {1, median35, 0, 30, 0, 30},
      {0, median35, 0, 30, 0, 30},
      {0, median55, 1, 60, 2, 60},
      {0, median50, 0, 30, 2, 60},  // a median below 55 leaves a low device low, and the switch untouched
  };
  bool first = true;
  for (const Case& c : cases) {
    if (!std::exchange(first, false)) Fresh();
    Var::SetPerformanceConfig(c.config);
    Var::SetTargetFps(c.config == 1 ? 60 : 30);
    // Checks left over are what makes StartGame create a profiler. The samples are then planted in
    // it, between StartGame and EndGame, because EndGame judges that profiler and lets it go.
    Var::SetPerformanceCheckCounter(3);
    RuntimePerformance::StartGame();
    ASSERT_NE(RuntimePerformance::Profiler(), nullptr);
    RuntimePerformance::Profiler()->SetSamples(c.samples);
    RuntimePerformance::EndGame();
    EXPECT_EQ(Var::PerformanceConfig(), c.configAfter) << c.config;
    EXPECT_EQ(Var::TargetFps(), c.fpsAfter) << c.config;
    // The switch is checked apart from the saved target, since the two can differ: in the last row
    // 30 is saved while the switch still says 60.
    EXPECT_EQ(GlobalSettings::Switches.PerformanceTargetFps, c.engineFpsAfter);
    EXPECT_EQ(Var::PerformanceCheckCounter(), c.counterAfter);
    EXPECT_EQ(RuntimePerformance::Profiler(), nullptr);
  }
}

TEST_F(RuntimePerformanceTest, ALockedLowDeviceIsNeverMeasured) {
  Var::SetPerformanceConfig(0);
  Var::SetPerformanceLockLow(true);
  // Five checks are left, so only the lock can keep StartGame from creating a profiler. EndGame
  // must then cope with having none and use up no check.
  Var::SetPerformanceCheckCounter(5);
  RuntimePerformance::StartGame();
  EXPECT_EQ(RuntimePerformance::Profiler(), nullptr);
  RuntimePerformance::EndGame();
  EXPECT_EQ(Var::PerformanceCheckCounter(), 5);
}

TEST_F(RuntimePerformanceTest, ANewCheckVersionMeasuresAgain) {
  Var::SetPerformanceConfig(0);
  Var::SetTargetFps(30);
  // A version other than the saved one starts the measuring again: the checks go back to five and
  // the target from 30 to 60. Held at 30, a low device could hardly reach the median of 55 that
  // lifts it.
  Set({{"performance_check_version", 3}});
  RuntimePerformance::InitGlobalSettings();
  EXPECT_EQ(Var::PerformanceCheckVersion(), 3);
  EXPECT_EQ(Var::PerformanceCheckCounter(), 5);
  EXPECT_EQ(Var::TargetFps(), 60) << "a low device being measured aims at 60";
  // Aiming at 60 does not lift the config. The device is still low, so the pieces stay halved and
  // the glass stays off until a game's median moves it up.
  EXPECT_TRUE(GlobalSettings::Switches.PerformanceHalfPieces);
  EXPECT_FALSE(GlobalSettings::Switches.GlassEnabled);
}

}  // namespace
