/*
 * Follows the SDK from boot to running: the initialisation delay, the consent screen, the
 * application key, the installation file, the notification request and the kit that Current adds
 * by itself. Start only begins the work, and frames have to be stepped before IsInitialized turns
 * true. What must last from one start to the next is kept in the data folder, so several tests
 * boot again over the same folder to see it read back.
 */
#include <nlohmann/json.hpp>

#include "SdkFixture.h"
#include "platform/engine/Files.h"
#include "platform/sdk/BuildVersion.h"

namespace SdkTests {
namespace {

using namespace Platform;

TEST_F(SdkTest, InitialisesAfterTheDelayOnUnscaledTimeAndClosesConsent) {
  TolvKit& kit = Boot();
  EXPECT_EQ(kit.GetConsentApplies(), ConsentApplies::Unknown);
  kit.Start({});
  EXPECT_FALSE(kit.IsInitialized());
  EXPECT_TRUE(kit.IsConsentScreenOpen());

  // A paused game still gets its SDK: the delay runs on real time.
  Time::SetTimeScale(0);
  Frames(10);  // 0.17 s of the 0.25 s delay
  EXPECT_FALSE(kit.IsInitialized());
  // 20 frames of 1/60 s make 0.33 s, past the 0.25 s delay. Scaled time has not moved at all with
  // a scale of 0, so a delay counted on it would never end.
  Frames(10);
  // The scale is set through a static call and not on this engine, so the test puts it back
  // itself.
  Time::SetTimeScale(1);
  EXPECT_TRUE(kit.IsInitialized());
  EXPECT_FALSE(kit.IsConsentScreenOpen());
  EXPECT_EQ(kit.GetConsentApplies(), ConsentApplies::Yes);

  kit.RevokeConsent();
  EXPECT_EQ(kit.ConsentRevokeCount(), 1);
  EXPECT_TRUE(kit.IsConsentScreenOpen());
  // Two frames are about 0.03 s, so the reopened screen closes without another wait of 0.25 s.
  Frames(2);
  EXPECT_FALSE(kit.IsConsentScreenOpen());
}

TEST_F(SdkTest, ZeroDelayStillAnswersOnALaterFrame) {
  TolvKitSettings s = BaseSettings();
  s.initDelaySeconds = 0;
  TolvKit& kit = Boot(s);
  kit.Start({});
  EXPECT_FALSE(kit.IsInitialized());
  Frames(2);
  EXPECT_TRUE(kit.IsInitialized());
}

TEST_F(SdkTest, ApplicationKeyIsNeverWrittenAnywhere) {
  const std::string key = "qwzxkey";
  TestSupport::LogCapture log;
  TolvKit& kit = Boot();
  TolvKitConfig config;
  config.applicationKey = key;
  config.customNotificationRequest = true;
  StartAndInitialize(kit, config);
  kit.Start(config);  // a second start is ignored, also without logging the key
  kit.TrackEvent("after_start");
  EXPECT_TRUE(kit.HasApplicationKey());
  EXPECT_EQ(log.Text().find(key), std::string::npos);
  // Destroys the kit before the files are read, so that anything it writes on the way out is
  // searched as well.
  engine.reset();
  for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
    std::string text = Files::ReadText(entry.path()).value_or("");
    EXPECT_EQ(text.find(key), std::string::npos) << entry.path();
  }
}

TEST_F(SdkTest, MalformedApplicationKeyIsReportedWithoutItsValue) {
  TestSupport::LogCapture log;
  TolvKit& kit = Boot();
  TolvKitConfig config;
  // Breaks the rule in several ways at once: nine characters, a capital, a hyphen and digits.
  config.applicationKey = "Secret-42";
  kit.Start(config);
  EXPECT_NE(log.Text().find("not seven lower-case letters"), std::string::npos);
  EXPECT_EQ(log.Text().find("Secret-42"), std::string::npos);
}

TEST_F(SdkTest, AdvertisingIdIsMadeOncePerInstallation) {
  std::string first;
  {
    // The reference is kept inside this block because the next Boot destroys the kit behind it.
    // The id survives as a copy in first.
    TolvKit& kit = Boot();
    RuntimeInfo info = kit.GetRuntimeInfo();
    first = info.advertisingId;
    EXPECT_EQ(info.appVersion, kAppVersion);
    // 36 characters with hyphens at 8, 13, 18 and 23 is the usual 8-4-4-4-12 layout of a UUID. The
    // size is asserted first because the loop indexes into the string.
    ASSERT_EQ(first.size(), 36u);
    for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(first[i], '-');
    EXPECT_EQ(kit.GetRuntimeInfo().advertisingId, first);
  }
  EXPECT_EQ(Boot().GetRuntimeInfo().advertisingId, first) << "kept across starts";

  TestSupport::TempFolder other;
  TolvKitSettings s = BaseSettings();
  s.dataFolder = other.Path();
  EXPECT_NE(Boot(s).GetRuntimeInfo().advertisingId, first) << "another installation";
}

TEST_F(SdkTest, DamagedInstallationFileGetsANewId) {
  // A number beyond double range is as damaged as a syntax error.
  for (const char* text : {"{ not json", R"({"advertising_id": "x", "rate_popup_shown": 1e400})"}) {
    SCOPED_TRACE(text);
    data.Write("tolvkit-install.json", text);
    TestSupport::LogCapture log;
    TolvKit& kit = Boot();
    EXPECT_EQ(kit.GetRuntimeInfo().advertisingId.size(), 36u);
    EXPECT_NE(log.Text().find("tolvkit-install.json"), std::string::npos);
    // The new id has to be on disk already, or the next start would find the damaged file again
    // and make another one.
    auto saved = nlohmann::json::parse(Files::ReadText(data.Path() / "tolvkit-install.json").value());
    EXPECT_EQ(saved["advertising_id"], kit.GetRuntimeInfo().advertisingId);
  }
}

TEST_F(SdkTest, RatePopupFlagPersists) {
  // Each Boot makes a new kit, so the flag set by the second can reach the third only through the
  // data folder.
  EXPECT_FALSE(Boot().WasRatePopupShown());
  Boot().ShowCustomRatePopup();
  EXPECT_TRUE(Boot().WasRatePopupShown());
}

TEST_F(SdkTest, NotificationPermissionIsAskedByTheGameOrAtStartUp) {
  TestSupport::LogCapture log;
  TolvKit& kit = Boot();
  TolvKitConfig custom;
  custom.customNotificationRequest = true;
  StartAndInitialize(kit, custom);
  EXPECT_EQ(kit.NotificationRequestCount(), 0) << "the game asks itself";
  kit.RequestNotificationToken();
  kit.RequestNotificationToken();
  EXPECT_EQ(kit.NotificationRequestCount(), 2);
  EXPECT_EQ(log.Count("notification permission requested"), 2);

  // This destroys the first kit, so its reference must not be used from here on.
  TolvKit& other = Boot();
  StartAndInitialize(other);
  EXPECT_EQ(other.NotificationRequestCount(), 1) << "the SDK asks at start-up";
}

TEST_F(SdkTest, CurrentAddsAnSdkWhenTheAppDidNot) {
  // Current takes no settings, so the test cannot hand over a folder as Boot does and sets the
  // process-wide one instead.
  Files::SetDataFolder(data.Path());
  engine = std::make_unique<Engine>();
  EXPECT_EQ(engine->GetSubsystem<TolvKit>(), nullptr);
  TolvKit& kit = TolvKit::Current();
  // Only the first call may add a kit; a second one would split the SDK's state between two
  // objects.
  EXPECT_EQ(&TolvKit::Current(), &kit);
  EXPECT_EQ(engine->GetSubsystem<TolvKit>(), &kit);
}

}  // namespace
}  // namespace SdkTests
