/*
 * Pins down the remote configuration record: its default values, the table that describes its
 * keys, and how JSON data is laid over it. OverlayJson writes accepted values into a record and
 * returns how many it refused, and ToJson turns a record back into one entry per key.
 * SetRemoteData applies data to the shared record that the RemoteConfigWrapper getters read, so
 * the fixture resets that record around each of its tests. Several tests walk the key table
 * itself, so they cover a new key without new code, but the fixed totals must change with it.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/remote/RemoteConfigSource.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/remote/TolvKitGameConfig.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using namespace Game::Configs;

// A record that nobody has written to must carry exactly these values, because a key that is
// refused or left out of the remote data falls back to them.
TEST(RemoteRecord, FreshRecordHoldsTheDefaults) {
  const TolvKitGameConfig fresh;
  // The fourteen keys the record leaves unset read 0.
  for (int32_t v :
       {fresh.use_default_difficulty_system, fresh.shields_change_difficulty,
        fresh.change_difficulty_by_deceleration_on, fresh.hide_banners_on_low_config, fresh.shift_event_rewards,
        fresh.event_shields_active, fresh.performance_check_version, fresh.push_notification_popup_level_index,
        fresh.free_try_gun, fresh.free_bonus_level, fresh.free_customization, fresh.free_helicopter_skin,
        fresh.not_enough_gears_shop, fresh.start_pack_extended})
    EXPECT_EQ(v, 0);
  for (int32_t v :
       {fresh.unlock_level_missions, fresh.unlock_level_garage, fresh.unlock_level_characters, fresh.unlock_level_guns})
    EXPECT_EQ(v, 1000000);

  // Pairs each field's value with the table name it must refer to. Field and table names can
  // differ: winscreen_chests_rewards points to winscreen_chest_rewards, and weapon_cost_config to
  // weapons_cost.
  const std::map<std::string, std::string> tables = {
      {fresh.winscreen_chests_rewards, "winscreen_chest_rewards"},
      {fresh.weapon_cost_config, "weapons_cost"},
      {fresh.predefined_levels_loserates, "predefined_levels_loserates"},
      {fresh.random_levels_loserates, "random_levels_loserates"},
      {fresh.overridden_levels, "overridden_levels"},
      {fresh.bonus_levels, "bonus_levels"},
      {fresh.event_data_config, "event_data_config"},
      {fresh.event_wave_rewards_config, "event_wave_rewards_config"},
      {fresh.event_levels_config, "event_levels_config"},
  };
  for (const auto& [value, name] : tables) EXPECT_EQ(value, "outfile:" + name);
  EXPECT_EQ(fresh.winscreen_boss_blue_chests_rewards, fresh.winscreen_chests_rewards);
  EXPECT_EQ(fresh.winscreen_boss_golden_chests_rewards, fresh.winscreen_chests_rewards);

  // The nine fields in the map and the two boss chest fields make up the eleven keys with the
  // Table rule. A table key added later breaks this total until its default is covered above.
  size_t tableKeys = 0;
  for (const RemoteKeyInfo& info : kRemoteKeys) tableKeys += info.rule == RemoteRule::Table;
  EXPECT_EQ(tableKeys, 11u);

  // The default is the quotient itself, about 0.6667, and not the rounded 0.67. Exact comparison
  // works here because the same float division stands on both sides.
  EXPECT_EQ(fresh.difficulty_max_deceleration_coefficient, 2.0f / 3.0f);
  EXPECT_NE(fresh.difficulty_max_deceleration_coefficient, 0.67f);
  EXPECT_EQ(fresh.purchases_money_big_id, "in.app.money.opt2.usd10");
  EXPECT_EQ(fresh.purchases_money_huge_id, fresh.purchases_money_big_id);
  for (const std::string& s :
       {fresh.default_hostage_skin, fresh.default_hostage_skin_cover, fresh.cover_hostage_skin_order})
    EXPECT_EQ(s, "Hostaqge_Girl");
  // Compared as raw text: the victory and lose sequences carry square brackets, the shield one
  // does not.
  EXPECT_EQ(fresh.victory_step_sequence, "[5,2,1]");
  EXPECT_EQ(fresh.lose_step_sequence, "[5,2,1]");
  EXPECT_EQ(fresh.shield_lose_step_sequence, "4,2");
  EXPECT_EQ(fresh.levels_config_path, "KelvarroLevelsConfig2");
  EXPECT_EQ(fresh.cover_mode_shake_strength_modifier, 0.1f);
}

// Heads, bodies, legs and character skins hold the same text, so parsing one of them is enough to
// check the ids of all four. The getter reads the shared record, which this test does not reset
// itself; it relies on the defaults that the RemoteData fixture leaves behind in TearDown.
TEST(RemoteRecord, OutfitOrderIsSeventyTwoIdsSharedByFourKeys) {
  const TolvKitGameConfig fresh;
  for (const std::string& s : {fresh.heads_customize_order, fresh.bodies_customize_order, fresh.legs_customize_order})
    EXPECT_EQ(s, fresh.character_skin_order);
  const auto ids = RemoteConfigWrapper::HeadsCustomizeOrder();
  // An empty optional must end the test here, since the lines below dereference it.
  ASSERT_TRUE(ids.has_value());
  EXPECT_EQ(ids->size(), 72u);
  // A set drops repeats, so an equal size proves that no id occurs twice.
  EXPECT_EQ(std::set<int32_t>(ids->begin(), ids->end()).size(), 72u);
}

// Builds the getter name a key should have by dropping underscores and raising the letter after
// each: "energy_limit" becomes "EnergyLimit". Letters elsewhere keep their case, so
// "killcam_pause_active" gives "KillcamPauseActive" and needs an entry in the list of exceptions.
std::string PascalCase(std::string_view key) {
  std::string out;
  bool upper = true;
  for (char c : key) {
    if (c == '_') {
      upper = true;
      continue;
    }
    // The cast to unsigned char is required because toupper is undefined for negative values,
    // which a plain char can hold.
    out.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
    upper = false;
  }
  return out;
}

// Checks the key table as data: no key or getter twice, each getter named after its key unless
// listed as an exception, and a value type that fits the rule. The last three totals add up to the
// first: 158 + 18 + 2 = 178.
TEST(RemoteRecord, KeysAndGettersAreUniqueAndGettersFollowTheNamingRule) {
  EXPECT_EQ(kRemoteKeyCount, 178u);
  // The exceptions to the naming rule. A key found here must have exactly the getter given, so
  // renaming such a getter to the regular form also means removing its entry.
  const std::map<std::string_view, std::string_view> renamed = {
      {"unlock_level_characters", "UnlockLevelOutfits"},
      {"gameovers_before_skip_button", "GamoversBeforeSkipButton"},
      {"movement_speed_min", "DifficultyMin"},
      {"movement_speed_max", "DifficultyMax"},
      {"weapon_cost_config", "WeaponsCostConfig"},
      {"event_level_gears_reward", "EventLevelsGearsReward"},
      {"cover_mode_enemies_to_money_multiplier", "EnemiesToMoneyMultiplierCover"},
      {"cover_mode_armored_to_money_multiplier", "ArmoredToMoneyMultiplierCover"},
      {"cover_mode_boss_to_money_multiplier", "BossToMoneyMultiplierCover"},
      {"cover_mode_hostages_to_money_multiplier", "HostagesToMoneyMultiplierCover"},
      {"start_pack_extended", "StarterPackExtended"},
      {"start_pack_extended_skin", "StarterPackExtendedSkin"},
      {"start_pack_extended_shields", "StarterPackExtendedShields"},
      {"second_until_show_close_button_rate_game_android", "SecondsUntilShowCloseButtonRateGameAndroid"},
      {"gunshop_start_level", "GunShopStartLevel"},
      {"shield_booster_maxcount", "ShieldBoosterMaxCount"},
      {"killcam_pause_active", "KillCamPauseActive"},
      {"killcam_pause_seconds", "KillCamPauseSeconds"},
      {"killcam_min_chunks", "KillCamMinChunks"},
      {"predefined_levels_loserates", "PredefinedLevelsLoseRates"},
      {"random_levels_loserates", "RandomLevelsLoseRates"},
      {"excluded_wepons", "ExcludedWeaponIds"},
  };
  std::set<std::string_view> keys, getters;
  size_t lists = 0, scalars = 0, without = 0;
  for (const RemoteKeyInfo& info : kRemoteKeys) {
    // insert reports false in second when the name is already present, which is how a duplicate is
    // caught.
    EXPECT_TRUE(keys.insert(info.key).second) << info.key;
    EXPECT_TRUE(getters.insert(info.getter).second) << info.getter;
    const auto it = renamed.find(info.key);
    EXPECT_EQ(info.getter, it != renamed.end() ? std::string(it->second) : PascalCase(info.key)) << info.key;
    switch (info.rule) {
      case RemoteRule::NoGetter:
        ++without;
        break;
      case RemoteRule::Stored:
      case RemoteRule::NonZero:
      case RemoteRule::EqualsOne:
      case RemoteRule::Table:
        ++scalars;
        break;
      // The list rules are not named one by one, so a new rule lands in this count unless it gets
      // a case of its own.
      default:
        ++lists;
        break;
    }
    // A Stored key may have any type, since its getter returns the value as it is. The switch
    // rules need an integer to test; tables and lists are parsed from text. Keys without a getter
    // are exempt because nothing converts them.
    if (info.rule != RemoteRule::Stored) {
      const RemoteType expected = (info.rule == RemoteRule::NonZero || info.rule == RemoteRule::EqualsOne)
                                      ? RemoteType::Int
                                      : RemoteType::String;
      if (info.rule != RemoteRule::NoGetter) {
        EXPECT_EQ(info.type, expected) << info.key;
      }
    }
  }
  EXPECT_EQ(scalars, 158u);
  EXPECT_EQ(lists, 18u);
  EXPECT_EQ(without, 2u);
}

// Changes one integer, one float and one text key, writes the record out and reads it back.
// Comparing the two JSON forms covers the untouched keys as well, so a key missing from either
// direction shows up.
TEST(RemoteRecord, JsonFormRoundTripsEveryKey) {
  TolvKitGameConfig changed;
  changed.chunks_per_level = 7;
  // 0.25 has an exact binary form, so widening it for JSON loses nothing.
  changed.agent_warning_dot = 0.25f;
  changed.world_default = "winter";
  const nlohmann::json j = ToJson(changed);
  EXPECT_EQ(j.size(), 178u);
  EXPECT_TRUE(j["chunks_per_level"].is_number_integer());
  EXPECT_TRUE(j["agent_warning_dot"].is_number_float());
  EXPECT_TRUE(j["world_default"].is_string());

  TolvKitGameConfig back;
  EXPECT_EQ(OverlayJson(back, j, "test"), 0u);
  EXPECT_EQ(ToJson(back), j);
  // The library's own conversion must lead to the same reading as OverlayJson.
  EXPECT_EQ(j.get<TolvKitGameConfig>().chunks_per_level, 7);
}

// Clears the shared record before each test and again after it. The second reset matters to tests
// outside this fixture, which read the getters and expect defaults.
class RemoteData : public ::testing::Test {
 protected:
  void SetUp() override { RemoteConfigSource::Reset(); }
  void TearDown() override { RemoteConfigSource::Reset(); }
};

// A wrong type is refused, never converted: "12" does not become 12, 3.5 is not cut to 3 and true
// is not 1. The other keys in the same data still apply, so one bad entry does not cost the rest.
TEST_F(RemoteData, OverridesSomeKeysAndKeepsDefaultsForWrongTypes) {
  const auto remote = nlohmann::json::parse(R"({
    "chunks_per_level": 5,
    "movement_speed_max": 60,
    "agent_warning_dot": 0.5,
    "world_sequence": "winter, cuba",
    "boss_levels_enabled": 0,
    "levels_on_stage": "12",
    "energy_limit": 3.5,
    "event_min_level": 4294967296,
    "shield_period": true,
    "hard_mode_threshold": "high",
    "world_default": 7,
    "force_world": null,
    "rate_us_after_level": -3,
    "not_a_key": 1
  })");
  TolvKitGameConfig record;
  // Seven keys are refused: levels_on_stage, energy_limit, event_min_level, shield_period,
  // hard_mode_threshold, world_default and force_world. The unknown not_a_key is passed over
  // without being counted.
  EXPECT_EQ(OverlayJson(record, remote, "test"), 7u);

  RemoteConfigSource::SetRemoteData(remote);
  EXPECT_EQ(RemoteConfigWrapper::ChunksPerLevel(), 5);
  EXPECT_EQ(RemoteConfigWrapper::DifficultyMax(), 60.0f);  // an integer is a valid number
  EXPECT_EQ(RemoteConfigWrapper::AgentWarningDot(), 0.5f);
  // The list getter splits at the comma and trims the space, so the second entry is "cuba" and not
  // " cuba".
  EXPECT_EQ(RemoteConfigWrapper::WorldSequence(), (std::vector<std::string>{"winter", "cuba"}));
  EXPECT_FALSE(RemoteConfigWrapper::BossLevelsEnabled());
  EXPECT_EQ(RemoteConfigWrapper::RateUsAfterLevel(), -3);  // inside its range: the callers' business

  // From here on each expected value is the default of a refused key. The 4294967296 sent for
  // event_min_level is 2 to the power 32, which would turn into 0 if it were simply cut to 32
  // bits.
  EXPECT_EQ(RemoteConfigWrapper::LevelsOnStage(), 10);
  EXPECT_EQ(RemoteConfigWrapper::EnergyLimit(), 50);
  EXPECT_EQ(RemoteConfigWrapper::EventMinLevel(), 21);
  EXPECT_EQ(RemoteConfigWrapper::ShieldPeriod(), 6);
  EXPECT_EQ(RemoteConfigWrapper::HardModeThreshold(), 45.0f);
  EXPECT_EQ(RemoteConfigWrapper::WorldDefault(), "default");
  EXPECT_EQ(RemoteConfigWrapper::ForceWorld(), "");
  // Keys the data leaves out keep their defaults.
  EXPECT_EQ(RemoteConfigWrapper::TryGunMinLevel(), 17);
}

// Each integer key at the edges of its type and of its range: inside the range
// the value stands, outside it the key's default does, with a line naming the
// range.
TEST_F(RemoteData, EveryIntegerKeyTakesOnlyItsRange) {
  const nlohmann::json defaults = ToJson(TolvKitGameConfig{});
  size_t keys = 0;
  for (const RemoteKeyInfo& info : kRemoteKeys) {
    if (info.type != RemoteType::Int) continue;
    ++keys;
    const std::string key(info.key);
    // Held in 64 bits so that lo - 1 and hi + 1 cannot overflow when a range reaches the end of
    // int32_t.
    const int64_t lo = info.range.min, hi = info.range.max;
    for (int64_t v : {int64_t{INT32_MIN}, int64_t{-1}, int64_t{0}, int64_t{INT32_MAX}, lo, hi, lo - 1, hi + 1}) {
      // A range that ends at INT32_MAX makes hi + 1 equal 2147483648, which is no longer an
      // int32_t value. Such candidates are left out, as this test covers the range and not the
      // width of the type.
      if (v < INT32_MIN || v > INT32_MAX) continue;
      const bool inside = v >= lo && v <= hi;
      TolvKitGameConfig record;
      // A new capture for each value keeps earlier refusals out of the count, so exactly one line
      // has to come from this overlay.
      TestSupport::LogCapture log;
      EXPECT_EQ(OverlayJson(record, {{key, v}}, "test"), inside ? 0u : 1u) << key << " = " << v;
      EXPECT_EQ(ToJson(record)[key], inside ? nlohmann::json(v) : defaults[key]) << key << " = " << v;
      if (!inside) {
        EXPECT_EQ(log.Count(fmt::format("'{}' must be from {} to {}, got {}; the default {} is used", key, lo, hi, v,
                                        defaults[key].get<int64_t>())),
                  1)
            << log.Text();
      }
    }
  }
  // Guards against the loop passing because the type filter matched too few keys.
  EXPECT_EQ(keys, 97u);
}

// Fixes the actual limits of some keys with numbers written by hand, where the test above takes
// them from the table. A value outside the range gives the default and is not clamped: 500 levels
// on a stage are kept, but 501 reads 10, not 500.
TEST_F(RemoteData, StagesAndLevelsKeepToWhatTheGameCanHold) {
  struct Case {
    const char* key;
    int64_t value;
    int32_t read;
  } cases[] = {
      {"levels_on_stage", 500, 500},
      {"levels_on_stage", 501, 10},
      {"levels_on_stage", 1'000'000, 10},
      {"levels_on_stage", 1'000'000'000, 10},
      {"chunks_per_level", 30, 30},
      {"chunks_per_level", 31, 3},
      {"rate_us_after_level", INT32_MAX, 2},
      {"shield_start_level", INT32_MIN, 6},
      {"first_world_switch", INT32_MIN, 21},
      {"winscreen_sequence_start", INT32_MIN, 3},
      {"hostages_to_money_multiplier", INT32_MAX, 10},
      {"enemies_to_money_multiplier", 1'000'000'000, 5},
      {"purchases_discount", 101, 80},
      {"winscreen_helicopter_start_after", INT32_MIN, 3},
  };
  for (const Case& c : cases) {
    // A braced list of pairs that start with a string becomes a JSON object, here with a single
    // key. Each call starts again from the defaults, so the rows do not affect one another.
    RemoteConfigSource::SetRemoteData({{c.key, c.value}});
    // The key is only known at run time, so the value is looked up in the JSON form instead of
    // through a getter.
    EXPECT_EQ(ToJson(RemoteConfigSource::Record())[c.key], c.read) << c.key << " = " << c.value;
  }
  RemoteConfigSource::SetRemoteData({{"levels_on_stage", 1'000'000}});
  EXPECT_EQ(RemoteConfigWrapper::LevelsOnStage(), 10);
}

// New data replaces the old instead of adding to it: energy_limit was 9, is missing from the
// second object and so returns to 50. Data that is not an object is ignored as a whole and leaves
// the last good record standing, so chunks_per_level stays 4.
TEST_F(RemoteData, NewDataStartsFromTheDefaultsAndBadDataKeepsTheRecord) {
  RemoteConfigSource::SetRemoteData({{"chunks_per_level", 5}, {"energy_limit", 9}});
  RemoteConfigSource::SetRemoteData({{"chunks_per_level", 4}});
  EXPECT_EQ(RemoteConfigWrapper::ChunksPerLevel(), 4);
  EXPECT_EQ(RemoteConfigWrapper::EnergyLimit(), 50);

  RemoteConfigSource::SetRemoteData(nlohmann::json::array({1, 2}));
  RemoteConfigSource::SetRemoteData("chunks_per_level");
  EXPECT_EQ(RemoteConfigWrapper::ChunksPerLevel(), 4);
}

// Every switch, against the values a remote record may hold.
TEST_F(RemoteData, EachSwitchFollowsItsRule) {
  struct Case {
    int32_t stored;
    bool nonZero;
    bool equalsOne;
  };
  const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {-1, true, false}};
  for (const Case& c : cases) {
    nlohmann::json data = nlohmann::json::object();
    for (const RemoteKeyInfo& info : kRemoteKeys)
      if (info.rule == RemoteRule::NonZero || info.rule == RemoteRule::EqualsOne)
        data[std::string(info.key)] = c.stored;
    RemoteConfigSource::SetRemoteData(data);
// Pastes the rule column onto the macro name, so each row of the key table picks the check for its
// rule. A row with NonZero becomes VANTAGE_CHECK_SWITCH_NonZero(key, getter), which calls the
// getter by name.
#define VANTAGE_CHECK_SWITCH_ROW(key, type, def, getter, rule, range) VANTAGE_CHECK_SWITCH_##rule(key, getter)
#define VANTAGE_CHECK_SWITCH_NonZero(key, getter) \
  EXPECT_EQ(RemoteConfigWrapper::getter(), c.nonZero) << #key << " = " << c.stored;
#define VANTAGE_CHECK_SWITCH_EqualsOne(key, getter) \
  EXPECT_EQ(RemoteConfigWrapper::getter(), c.equalsOne) << #key << " = " << c.stored;
// The remaining rules are not switches and expand to nothing. Each rule used in the table still
// needs a definition here, or the expansion does not compile.
#define VANTAGE_CHECK_SWITCH_Stored(...)
#define VANTAGE_CHECK_SWITCH_Table(...)
#define VANTAGE_CHECK_SWITCH_TrimmedIntegers(...)
#define VANTAGE_CHECK_SWITCH_TrimmedNumbers(...)
#define VANTAGE_CHECK_SWITCH_IntegersEmptyAllowed(...)
#define VANTAGE_CHECK_SWITCH_IntegersEmptyRefused(...)
#define VANTAGE_CHECK_SWITCH_TrimmedTexts(...)
#define VANTAGE_CHECK_SWITCH_TextsEmptyAllowed(...)
#define VANTAGE_CHECK_SWITCH_TrimmedTextsEmptyKept(...)
#define VANTAGE_CHECK_SWITCH_NoGetter(...)
    VANTAGE_REMOTE_KEYS(VANTAGE_CHECK_SWITCH_ROW)
  }
  // One switch of each rule, written out by hand. The generated checks take the rule from the
  // table and would follow a wrong change there; these two would fail.
  RemoteConfigSource::SetRemoteData({{"boss_levels_enabled", 2}, {"cover_shields_active", 2}});
  EXPECT_TRUE(RemoteConfigWrapper::BossLevelsEnabled());
  EXPECT_FALSE(RemoteConfigWrapper::CoverShieldsActive());
}

// Keys that look like flags but hold more than two states must come back as stored: 2 stays 2 and
// is not folded into true or 1.
TEST_F(RemoteData, IntegerSettingsThatAreNotSwitchesStayIntegers) {
  RemoteConfigSource::SetRemoteData({{"hide_banners_on_low_config", 2}, {"blood_default_settings", -1}});
  EXPECT_EQ(RemoteConfigWrapper::HideBannersOnLowConfig(), 2);
  EXPECT_EQ(RemoteConfigWrapper::BloodDefaultSettings(), -1);
}

}  // namespace
