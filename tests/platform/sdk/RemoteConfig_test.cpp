/*
 * Feeds the SDK different remote-config.json files and checks what reaches the game: the settings
 * object, the A/B test segment and the update callback. One test body runs over a table of file
 * contents; it writes the file, boots, initialises and compares. A file that cannot be used
 * delivers nothing, which means empty settings, segment 0 and no callback, whereas a bad segment
 * alone does not hold the settings back. Two more tests check which source wins when there are
 * several.
 */
#include <nlohmann/json.hpp>

#include "SdkFixture.h"

namespace SdkTests {
namespace {

using namespace Platform;
using nlohmann::json;

// gameSettings is parsed only when delivered is true, so the other cases can leave it null. The
// segment is compared either way.
struct RemoteCase {
  const char* name;
  const char* file;  // null: no file at all
  bool delivered;
  const char* gameSettings;  // expected, when delivered
  int segment;
  const char* logged;  // a piece of the log line, or null
};

class RemoteConfigTest : public SdkTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteConfigTest, DeliversWhatTheFileHoldsOrNothing) {
  const RemoteCase& c = GetParam();
  if (c.file) data.Write("remote-config.json", c.file);
  TestSupport::LogCapture log;
  TolvKit& kit = Boot();
  int updates = 0;
  // Starts as true, so the check for false can pass only if the callback ran and found the kit not
  // yet initialised.
  bool initialisedAtCallback = true;
  TolvKitConfig config;
  config.remoteConfigUpdated = [&] {
    ++updates;
    initialisedAtCallback = kit.IsInitialized();
  };
  StartAndInitialize(kit, config);
  // Leaves time after initialisation for a second, unwanted callback to show up in the count.
  Frames(3);

  EXPECT_EQ(kit.HasRemoteConfig(), c.delivered);
  EXPECT_EQ(updates, c.delivered ? 1 : 0);
  EXPECT_EQ(kit.AbTestSegment(), c.segment);
  if (c.delivered) {
    // The platform hands values over as given; keys and types are the game's business.
    EXPECT_EQ(kit.GameConfig(), json::parse(c.gameSettings));
    EXPECT_FALSE(initialisedAtCallback) << "values arrive before the initialised flag";
  } else {
    EXPECT_EQ(kit.GameConfig(), json::object());
  }
  if (c.logged) {
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
  }
}

// The segment must be a whole number that fits 32 bits: 2.0 is taken as 2, while 3e9 is above
// 2147483647, so it is logged and the segment stays 0. 1e400 does not fit a double, which makes
// the whole file invalid. When game_settings is present but not an object, even a good segment of
// 4 is dropped; when it is absent, the file still counts as delivered, with empty settings.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteConfigTest,
    ::testing::Values(
        RemoteCase{"Overrides", R"({"ab_test_segment": 3, "game_settings": {"rate_us_after_level": 5,
                     "hard_mode_threshold": "not a number", "show_tolv_promo": 0.5, "unknown_key": [1]}})",
                   true,
                   R"({"rate_us_after_level": 5, "hard_mode_threshold": "not a number", "show_tolv_promo": 0.5,
                     "unknown_key": [1]})",
                   3, nullptr},
        RemoteCase{"NegativeSegmentOnly", R"({"ab_test_segment": -2})", true, "{}", -2, "no \"game_settings\""},
        RemoteCase{"NoFile", nullptr, false, nullptr, 0, "no "},
        RemoteCase{"Malformed", R"({"game_settings": {"rate_us_after_level": 5,)", false, nullptr, 0,
                   "remote-config.json"},
        RemoteCase{"NotAnObject", R"([{"game_settings": {}}])", false, nullptr, 0, "must hold a JSON object"},
        RemoteCase{"SettingsNotAnObject", R"({"ab_test_segment": 4, "game_settings": "rate_us_after_level=5"})",
                   false, nullptr, 0, "\"game_settings\" must be an object"},
        RemoteCase{"BadSegment", R"({"ab_test_segment": "three", "game_settings": {"a": 1}})", true, R"({"a": 1})",
                   0, "\"ab_test_segment\" must be a 32-bit integer"},
        RemoteCase{"HugeSegment", R"({"ab_test_segment": 18446744073709551615})", true, "{}", 0,
                   "\"ab_test_segment\""},
        RemoteCase{"FloatSegment", R"({"ab_test_segment": 3e9, "game_settings": {}})", true, "{}", 0,
                   "\"ab_test_segment\" must be a 32-bit integer"},
        RemoteCase{"WholeFloatSegment", R"({"ab_test_segment": 2.0, "game_settings": {}})", true, "{}", 2, nullptr},
        RemoteCase{"NumberBeyondDouble", R"({"game_settings": {"rate_us_after_level": 1e400}})", false, nullptr, 0,
                   "not valid JSON"},
        RemoteCase{"NoSettings", R"({"ab_test_segment": 1})", true, "{}", 1, "no \"game_settings\" object"},
        RemoteCase{"UnknownKeys", R"({"game_settings": {}, "gamesettings": {"a": 1}, "segment": 2})", true, "{}", 0,
                   "unknown top-level keys \"gamesettings\", \"segment\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkTest, RemoteConfigFileSettingWinsOverTheDataFolder) {
  data.Write("remote-config.json", R"({"game_settings": {"from": "data folder"}})");
  data.Write("elsewhere/mine.json", R"({"ab_test_segment": 7, "game_settings": {"from": "flag"}})");
  TolvKitSettings s = BaseSettings();
  // Both files are valid and name their origin under "from", so the value read shows which was
  // used. The segment 7 is in this one only.
  s.remoteConfigFile = data.Path() / "elsewhere/mine.json";
  TolvKit& kit = Boot(s);
  EXPECT_EQ(kit.GameConfig(), json::object()) << "nothing before start-up";
  StartAndInitialize(kit);
  EXPECT_EQ(kit.GameConfig()["from"], "flag");
  EXPECT_EQ(kit.AbTestSegment(), 7);
}

TEST_F(SdkTest, SegmentOverrideOfTheConfigurationWins) {
  data.Write("remote-config.json", R"({"ab_test_segment": 7})");
  TolvKit& kit = Boot();
  TolvKitConfig config;
  // 0 is also the segment when nothing is set, so the override has to be told apart from "not
  // given". A plain test for non-zero would let the file's 7 through.
  config.segmentOverride = 0;
  StartAndInitialize(kit, config);
  EXPECT_EQ(kit.AbTestSegment(), 0);
}

}  // namespace
}  // namespace SdkTests
