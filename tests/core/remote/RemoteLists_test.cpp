/*
 * Pins down how comma separated remote texts become lists of integers, numbers or strings, and how
 * the difficulty step picks its value from such lists. Each test puts raw text into the static
 * remote source and reads it back through the wrapper's getters. One bad item costs an integer
 * list all its items, costs a number list only that item, which becomes 1, and cannot occur in a
 * text list. The fixture resets the source on both sides of each test, because it is shared by the
 * whole process.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/remote/RemoteConfigSource.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using namespace Game::Configs;
using Ints = std::vector<int32_t>;
using Floats = std::vector<float>;
using Texts = std::vector<std::string>;

class RemoteLists : public ::testing::Test {
 protected:
  void SetUp() override { RemoteConfigSource::Reset(); }
  void TearDown() override { RemoteConfigSource::Reset(); }
  static void Set(const char* key, const std::string& text) { RemoteConfigSource::SetRemoteData({{key, text}}); }
};

// One key per integer rule; the getters differ only in the rule.
struct IntRule {
  const char* key;
  std::function<std::optional<Ints>()> get;
};
// The one integer rule of the three that can answer "no list": empty text and bad items give
// nullopt here, where the other two give an empty list.
const IntRule kTrimmed{"heads_customize_order", [] { return RemoteConfigWrapper::HeadsCustomizeOrder(); }};
// This getter returns a plain list; wrapping it in an optional lets one table hold and compare the
// results of all three rules.
const IntRule kEmptyAllowed{"helicopter_skins_order",
                            [] { return std::optional<Ints>(RemoteConfigWrapper::HelicopterSkinsOrder()); }};
const IntRule kEmptyRefused{"guns_order_soft",
                            [] { return std::optional<Ints>(RemoteConfigWrapper::GunsOrderSoft()); }};

TEST_F(RemoteLists, IntegerRules) {
  struct Case {
    const IntRule* rule;
    std::string text;
    std::optional<Ints> expected;
  };
  const std::optional<Ints> none;
  // The 32-bit limits -2147483648 and 2147483647 pass, and one step beyond either fails the list.
  // "[ ]" yields an empty list even under the trimmed rule, where "  " yields none: the brackets
  // say that a list is present.
  const Case cases[] = {
      {&kTrimmed, "1,2,3", Ints{1, 2, 3}},
      {&kEmptyAllowed, "1,2,3", Ints{1, 2, 3}},
      {&kEmptyRefused, "1,2,3", Ints{1, 2, 3}},
      // Blanks around items are allowed by every integer rule.
      {&kTrimmed, " 1, 2 ,\t3 ", Ints{1, 2, 3}},
      {&kEmptyAllowed, "1, 2 , 3", Ints{1, 2, 3}},
      {&kEmptyRefused, "1, 2 , 3", Ints{1, 2, 3}},
      {&kTrimmed, "-4,+5", Ints{-4, 5}},
      // The empty text.
      {&kTrimmed, "", none},
      {&kEmptyAllowed, "", Ints{}},
      {&kEmptyRefused, "", Ints{}},
      // White space only reads as empty.
      {&kTrimmed, "  ", none},
      {&kEmptyAllowed, " \t", Ints{}},
      {&kEmptyRefused, "  ", Ints{}},
      // Two commas in a row, a trailing comma: the empty item is bad, so the list fails.
      {&kTrimmed, "1,,2", none},
      {&kEmptyAllowed, "1,,2,", Ints{}},
      {&kEmptyRefused, ",1,,2", Ints{}},
      // Brackets around the list.
      {&kTrimmed, "[5,2,1]", Ints{5, 2, 1}},
      {&kEmptyAllowed, " [5, 2, 1] ", Ints{5, 2, 1}},
      {&kEmptyRefused, "[]", Ints{}},
      {&kTrimmed, "[ ]", Ints{}},
      // A bad item anywhere fails the whole list: no item may slide into another's place.
      {&kTrimmed, "1,x,3", none},
      {&kEmptyAllowed, "1,2.5,3", Ints{}},
      {&kEmptyRefused, "2147483647,2147483648,-2147483649", Ints{}},
      {&kEmptyRefused, "-2147483648,2147483647", Ints{-2147483648, 2147483647}},
      {&kTrimmed, "[1,2", none},
      {&kEmptyAllowed, "7,0x10", Ints{}},
      {&kEmptyAllowed, "1 2,7", Ints{}},
      {&kEmptyRefused, "+-3,7", Ints{}},
      {&kEmptyRefused, "x", Ints{}},
  };
  for (const Case& c : cases) {
    Set(c.rule->key, c.text);
    EXPECT_EQ(c.rule->get(), c.expected) << c.rule->key << " <- '" << c.text << "'";
  }
}

TEST_F(RemoteLists, ExcludedWeaponsAreTrimmedIntegersAndEmptyByDefault) {
  // Nothing is set at this point, so this reads the built-in default, which counts as no list and
  // not as an empty one.
  EXPECT_EQ(RemoteConfigWrapper::ExcludedWeaponIds(), std::nullopt);
  // The getter looks the value up under exactly this spelling of the key.
  Set("excluded_wepons", "3, 4");
  EXPECT_EQ(RemoteConfigWrapper::ExcludedWeaponIds(), (Ints{3, 4}));
}

TEST_F(RemoteLists, NumberRule) {
  struct Case {
    std::string text;
    std::optional<Floats> expected;
  };
  // "4," leaves an empty item after the comma, hence {4, 1}. Brackets come off only as a pair, so
  // in "[5,2" the first item is "[5", which is bad and reads 1. 1e39 is too large for a float and
  // is treated like nan and inf.
  const Case cases[] = {
      {"4,2", Floats{4, 2}},
      {" 1.5, 0.25 ", Floats{1.5f, 0.25f}},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"[5,2,1]", Floats{5, 2, 1}},
      {"[]", Floats{}},
      // A bad item reads 1 in its own place.
      {"2,,3", Floats{2, 1, 3}},
      {"2,x,3", Floats{2, 1, 3}},
      {"4,", Floats{4, 1}},
      {"[5,2", Floats{1, 2}},
      {"1e1,-0.5,+2", Floats{10, -0.5f, 2}},
      {"nan,inf,1e39,7", Floats{1, 1, 1, 7}},
      // A comma is never a decimal point, whatever the device's language.
      {"2,5", Floats{2, 5}},
  };
  for (const Case& c : cases) {
    Set("shield_lose_step_sequence", c.text);
    EXPECT_EQ(RemoteConfigWrapper::ShieldLoseStepSequence(), c.expected) << "'" << c.text << "'";
  }
}

TEST_F(RemoteLists, BadItemsAreLoggedOncePerRead) {
  TestSupport::LogCapture log;
  // Three bad items in a single read must give a single log line, so a broken remote value cannot
  // flood the log.
  Set("shield_lose_step_sequence", "x,,y");
  EXPECT_EQ(RemoteConfigWrapper::ShieldLoseStepSequence(), (Floats{1, 1, 1}));
  Set("guns_order_soft", "1,x,y");
  EXPECT_EQ(RemoteConfigWrapper::GunsOrderSoft(), Ints{});
  EXPECT_EQ(log.Count("'shield_lose_step_sequence'"), 1) << log.Text();
  EXPECT_EQ(log.Count("'guns_order_soft'"), 1) << log.Text();
}

TEST_F(RemoteLists, TextRules) {
  struct Case {
    const char* key;
    std::string text;
    std::optional<Texts> expected;
  };
  // Any key not named here falls through to the hostage skin order, so a row with a new key needs
  // its own branch.
  auto get = [](const std::string& key) -> std::optional<Texts> {
    if (key == "world_sequence") return RemoteConfigWrapper::WorldSequence();
    if (key == "bonus_levels_rotation") return RemoteConfigWrapper::BonusLevelsRotation();
    return RemoteConfigWrapper::CoverHostageSkinOrder();
  };
  // The three rules part on empty text: no list, an empty list, or a list holding one empty
  // string. The bonus rotation also keeps blanks, so "a, b" gives " b". Brackets have no meaning
  // in text lists and stay part of the item.
  const Case cases[] = {
      {"world_sequence", "", std::nullopt},
      {"bonus_levels_rotation", "", Texts{}},
      {"cover_hostage_skin_order", "", Texts{""}},
      {"world_sequence", " cuba, winter ,default ", Texts{"cuba", "winter", "default"}},
      {"bonus_levels_rotation", "a, b", Texts{"a", " b"}},
      {"cover_hostage_skin_order", " Girl , Boy", Texts{"Girl", "Boy"}},
      {"world_sequence", "cuba,,winter", Texts{"cuba", "", "winter"}},
      {"bonus_levels_rotation", "a,,b", Texts{"a", "", "b"}},
      {"cover_hostage_skin_order", "   ", Texts{""}},
      {"world_sequence", "[cuba]", Texts{"[cuba]"}},
  };
  for (const Case& c : cases) {
    Set(c.key, c.text);
    EXPECT_EQ(get(c.key), c.expected) << c.key << " <- '" << c.text << "'";
  }
}

TEST_F(RemoteLists, DefaultListsParse) {
  EXPECT_EQ(RemoteConfigWrapper::VictoryStepSequence(), (Floats{5, 2, 1}));
  EXPECT_EQ(RemoteConfigWrapper::LoseStepSequence(), (Floats{5, 2, 1}));
  EXPECT_EQ(RemoteConfigWrapper::EventWaveMoneyRewards(), (Ints{1500, 2000, 2500}));
  EXPECT_EQ(RemoteConfigWrapper::EventWaveGearsRewards(), (Ints{35, 65, 100}));
  // The longer defaults are checked by length only. A default that failed to parse would come out
  // empty, so the length is enough to notice it.
  EXPECT_EQ(RemoteConfigWrapper::EventGearsLevels().size(), 27u);
  EXPECT_EQ(RemoteConfigWrapper::GunsOrderGearsAndSoft().size(), 23u);
  EXPECT_EQ(RemoteConfigWrapper::GunOfferExtendedSkinOrder(), (Ints{11, 9, 4}));
  EXPECT_EQ(RemoteConfigWrapper::GunOfferExtendedHelicopterOrder(), (Ints{1, 2, 3, 4, 5}));
  EXPECT_EQ(RemoteConfigWrapper::HelicopterSkinsOrder().size(), 15u);
  EXPECT_EQ(RemoteConfigWrapper::WorldSequence(), (Texts{"cuba", "winter", "default"}));
  EXPECT_EQ(RemoteConfigWrapper::BonusLevelsRotation(), Texts{});
  EXPECT_EQ(RemoteConfigWrapper::CoverHostageSkinOrder(), (Texts{"Hostaqge_Girl"}));
}

TEST_F(RemoteLists, DifficultyStep) {
  // Defaults: wins and losses [5,2,1], shield losses [4,2].
  struct Case {
    bool isWin;
    bool isShield;
    int32_t streak;
    float expected;
  };
  // The streak counts from 1 and stays on the last entry once past the end: a ninth win reads 1
  // from [5,2,1], and a third shield loss reads 2 from [4,2]. Losses are negated. A streak of 0 or
  // less gives 0, and the shield flag makes no difference to a win.
  const Case defaults[] = {
      {true, false, 1, 5},   {true, false, 2, 2},   {true, false, 3, 1},  {true, false, 9, 1},
      {false, false, 1, -5}, {false, true, 1, -4},  {false, true, 2, -2}, {false, true, 3, -2},
      {true, false, 0, 0},   {false, false, -1, 0}, {true, true, 1, 5},
  };
  for (const Case& c : defaults)
    EXPECT_EQ(RemoteConfigWrapper::GetDifficultyStep(c.isWin, c.isShield, c.streak), c.expected)
        << c.isWin << c.isShield << c.streak;

  RemoteConfigSource::SetRemoteData({{"victory_step_sequence", "3,2"}, {"lose_step_sequence", "3,2"}});
  // Position 5 lies beyond the two entries of "3,2", so the last one, 2, applies.
  EXPECT_EQ(RemoteConfigWrapper::GetDifficultyStep(true, false, 5), 2);
  EXPECT_EQ(RemoteConfigWrapper::GetDifficultyStep(false, false, 1), -3);
  EXPECT_EQ(RemoteConfigWrapper::GetDifficultyStep(true, false, 0), 0);

  // A bad item reads 1 where it stands; no list gives no step.
  RemoteConfigSource::SetRemoteData({{"victory_step_sequence", "2,x,3"}, {"lose_step_sequence", "x,y"}});
  // "2,x,3" reads as [2,1,3]. The bad item keeps its place, so the third win still gets 3 and does
  // not slide forward.
  EXPECT_EQ(RemoteConfigWrapper::GetDifficultyStep(true, false, 2), 1);
  EXPECT_EQ(RemoteConfigWrapper::GetDifficultyStep(true, false, 3), 3);
  // Both items are bad, so the list is [1,1], and the second loss takes 1 with its sign turned.
  EXPECT_EQ(RemoteConfigWrapper::GetDifficultyStep(false, false, 2), -1);
  // Empty text means no list at all, and the step is then 0 even for a valid streak.
  RemoteConfigSource::SetRemoteData({{"victory_step_sequence", ""}});
  EXPECT_EQ(RemoteConfigWrapper::GetDifficultyStep(true, false, 1), 0);
}

}  // namespace
