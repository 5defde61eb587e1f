/*
 * Checks which booster is offered, how grants and removals change the stored state, and how broken
 * descriptions or remote values are handled. An offer is worked out from stored counters and
 * remote settings, so the tests write those values and then ask a manager for its current offer.
 * Shields are a stored count, while a booster weapon is a single id with -1 for none. The fixture
 * resets the manager's shared state on both sides of each test and starts with no weapon mapped to
 * a level, which leaves the shield rules to be seen on their own.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/remote/RemotePeriods.h"
#include "core/events/GlobalEventDispatcher.h"
#include "meta/boosters/BoosterManager.h"
#include "shooting/player/ShieldBooster.h"
#include "support/LogLines.h"

using namespace Game;
using FlowTest::FlowFixture;

namespace {

// Counts the log lines about a corrected period by searching for their wording. Each search
// resumes one character after the last match, so the loop moves on and ends at npos.
int PeriodLines(const std::string& errors) {
  int n = 0;
  for (size_t at = errors.find("a period of 1"); at != std::string::npos; at = errors.find("a period of 1", at + 1)) ++n;
  return n;
}

class BoosterTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    BoosterManager::ResetForTests();
    auto weapons = std::make_shared<Configs::WeaponCustomizationConfig>();
    // Skin 0 is the default, and skin 7 is the one the tests map to a level as the booster weapon.
    nlohmann::json{{"defaultSkinId", 0},
                   {"skinInfos", {{{"id", 0}, {"gunType", 0}, {"name", "Pistol1"}}, {{"id", 7}, {"gunType", 1}, {"name", "Ak"}}}}}
        .get_to(*weapons);
    GlobalSettings::SetWeaponConfig(weapons);
    Set({{"booster_weapon_to_level_mapping", R"({"mappings":[]})"}, {"try_gun_sequence", ""}});
  }
  void TearDown() override {
    BoosterManager::ResetForTests();
    FlowFixture::TearDown();
  }
  // Makes a new manager for each question, so an offer can depend only on stored and shared state
  // and not on what an earlier instance remembered.
  static const char* Offer() {
    auto d = BoosterManager().CurrentBoosterOffer();
    if (!d) return "none";
    return d->Type == BoosterType::Shield ? "shield" : "weapon";
  }
};

TEST_F(BoosterTest, TheDescriptionsComeFromTheConfigFolder) {
  ASSERT_EQ(BoosterManager::Descriptions().size(), 2u);
  auto shield = BoosterManager::GetDescription(BoosterType::Shield);
  ASSERT_NE(shield, nullptr);
  EXPECT_FLOAT_EQ(shield->ActiveTimeInSeconds, 0.4f);
  EXPECT_NE(BoosterManager::GetDescription(BoosterType::Weapon), nullptr);
}

TEST_F(BoosterTest, BadDescriptionsNameTheirField) {
  struct Case {
    const char* json;
    const char* why;
  };
  const Case cases[] = {
      {R"({"kind": "sword"})", "kind"},
      {R"({"kind": "shield", "name": 3})", "name"},
      {R"({"kind": "shield", "activeTimeInSeconds": -1})", "activeTimeInSeconds"},
      {R"([1])", "object"},
  };
  for (const Case& c : cases) {
    try {
      (void)nlohmann::json::parse(c.json).get<BoosterDescription>();
      // Reached only if the conversion did not throw. It records a failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
  }
}

TEST_F(BoosterTest, ShieldOffers) {
  struct Case {
    int level, shields, gameovers, eventLevelsWon, shieldLevel;
    const char* offer;
  };
  // With no shield owned, one is offered when level + event levels won - shield level is a
  // multiple of 6, or when the games over in a row are a positive multiple of 2. So 18 + 3 - 12 =
  // 9 gives none, and 8 - 14 = -6 gives a shield. Below the start level neither rule applies.
  const Case cases[] = {
      {6, 0, 0, 0, 6, "shield"},   // 6 + 0 - 6 = 0
      {6, 1, 0, 0, 6, "none"},     // a shield owned
      {5, 0, 2, 0, 6, "none"},     // below the start level
      {7, 0, 0, 0, 6, "none"},
      {7, 0, 2, 0, 6, "shield"},   // two games over in a row
      {7, 0, 1, 0, 6, "none"},     // one alone does not count
      {12, 0, 0, 0, 6, "shield"},
      {15, 0, 0, 3, 12, "shield"}, // 15 + 3 - 12 = 6
      {18, 0, 0, 3, 12, "none"},
      {8, 0, 0, 0, 14, "shield"},  // negative differences are multiples too
  };
  for (const Case& c : cases) {
    // Every input is written for each case, because the stored values would otherwise carry over
    // from the case before.
    Var::SetCurrentLevel(c.level);
    Var::SetShieldBoosterCount(c.shields);
    Var::SetGameoversInARowCount(c.gameovers);
    Var::SetTotalEventLevelsWon(c.eventLevelsWon);
    Var::SetShieldBoosterLevel(c.shieldLevel);
    EXPECT_STREQ(Offer(), c.offer) << c.level << " " << c.shields << " " << c.gameovers;
  }
}

TEST_F(BoosterTest, ShieldPeriodsBelowOneCountAsOneLoggedOncePerKey) {
  struct Case {
    const char* key;
    int period;
    int level, gameovers, shieldLevel;  // an offer only when the period is 1
  };
  // The numbers miss the normal periods: 7 - 6 = 1 and 9 - 14 = -5 are not multiples of 6, and 1
  // and 3 games over are not multiples of 2. A shield can therefore appear only if the bad period
  // was taken as 1.
  const Case cases[] = {
      {"shield_period", 0, 7, 0, 6},      {"shield_period", -1, 7, 0, 6},
      {"shield_period", -1, 9, 0, 14},    // negative differences stay multiples
      {"shield_lose_period", 0, 7, 1, 6}, {"shield_lose_period", -1, 7, 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.period));
    // A key is logged once until this reset. Without it, the second case with the same key would
    // find no line.
    Configs::Periods::ResetLogsForTests();
    // Restores both periods before breaking one, so a bad value from the previous case cannot be
    // what brings the offer.
    Set({{"shield_period", 6}, {"shield_lose_period", 2}});
    Set({{c.key, c.period}});
    Var::SetCurrentLevel(c.level);
    Var::SetShieldBoosterCount(0);
    Var::SetGameoversInARowCount(c.gameovers);
    Var::SetShieldBoosterLevel(c.shieldLevel);
    TestSupport::LogLines log;
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(Offer(), "shield");
    const std::string errors = log.Errors();
    EXPECT_EQ(PeriodLines(errors), 1) << errors;
    EXPECT_NE(errors.find(c.key), std::string::npos) << errors;
  }
}

TEST_F(BoosterTest, TheTryGunWinsOverAShieldAndMovesItsPeriod) {
  Set({{"booster_weapon_to_level_mapping", R"({"mappings":[{"id":7,"level":12}]})"}});
  Var::SetCurrentLevel(12);
  Var::SetShieldBoosterLevel(6);
  EXPECT_STREQ(Offer(), "weapon");
  // A shield was due as well, since 12 - 6 = 6. Reading the offer moves the stored shield level to
  // 13, one past the current level, so the shield comes due at level 13 instead of being lost.
  EXPECT_EQ(Var::ShieldBoosterLevel(), 13);
  EXPECT_STREQ(Offer(), "weapon") << "a second read gives the same offer";
}

TEST_F(BoosterTest, GrantsAndRemovals) {
  Set({{"booster_weapon_to_level_mapping", R"({"mappings":[{"id":7,"level":4}]})"}});
  BoosterManager boosters;
  Var::SetCurrentLevel(4);
  boosters.AddBooster(BoosterType::Weapon, false);
  EXPECT_EQ(GlobalSettings::BoosterWeaponId(), 7);
  boosters.RemoveBooster(BoosterType::Weapon, true);
  EXPECT_EQ(GlobalSettings::BoosterWeaponId(), -1);

  Var::SetCurrentLevel(5);  // no booster weapon here
  boosters.AddBooster(BoosterType::Weapon, true);
  // With no weapon mapped to level 5 the id stays at -1, and the failed grant is reported with the
  // level as its detail.
  EXPECT_EQ(GlobalSettings::BoosterWeaponId(), -1);
  EXPECT_EQ(Labels(), std::vector<std::string>{"BoosterManager.AddBooster"});
  EXPECT_EQ(Analytics::CustomExceptionEvent::Sent().back().detail, "level:5");

  boosters.AddBooster(BoosterType::Shield, false);
  boosters.AddBooster(BoosterType::Shield, false);
  EXPECT_EQ(Var::ShieldBoosterCount(), 2);
  boosters.AddBooster(BoosterType::Shield, true);  // take one, give one
  EXPECT_EQ(Var::ShieldBoosterCount(), 2);
  // Three removals from a count of 2, so the last one meets an empty stock.
  for (int i = 0; i < 3; ++i) boosters.RemoveBooster(BoosterType::Shield, true);
  EXPECT_EQ(Var::ShieldBoosterCount(), 0) << "never below 0";
}

TEST_F(BoosterTest, ShieldGrantsSaturate) {
  struct Case {
    int before, added, after;
  };
  // The second case would reach 3,147,483,646, beyond what an int holds, and must stop at
  // INT32_MAX and not wrap to a negative count. A negative grant changes nothing.
  const Case cases[] = {
      {2, 1'000'000'000, 1'000'000'002},
      {INT32_MAX - 1, 1'000'000'000, INT32_MAX},
      {4, -5, 4},
  };
  for (const Case& c : cases) {
    Var::SetShieldBoosterCount(c.before);
    BoosterManager::AddShields(c.added);
    EXPECT_EQ(Var::ShieldBoosterCount(), c.after) << c.before << " + " << c.added;
  }
  // Created after the cases, so the line it finds comes from the call below.
  TestSupport::LogLines log;
  BoosterManager::AddShields(-5);
  EXPECT_NE(log.Errors().find("-5"), std::string::npos) << "a negative grant is logged";

  Var::SetShieldBoosterCount(INT32_MAX);
  // The single grant goes through AddBooster here, which has to respect the same upper limit as
  // AddShields.
  BoosterManager().AddBooster(BoosterType::Shield, false);
  EXPECT_EQ(Var::ShieldBoosterCount(), INT32_MAX);
}

}  // namespace

namespace {

TEST_F(BoosterTest, AUsedShieldIsRemovedAndItsDescribedTimeHandedBack) {
  Var::SetShieldBoosterCount(2);
  BoosterManager manager;
  manager.Init();
  // The event also carries the answer back: it is dispatched as a named object so that the manager
  // can fill in ActiveTime and the sender can read it afterwards.
  ShieldBoosterUsedEvent used;
  GlobalEventDispatcher::Instance().Dispatch(used);
  GlobalEventDispatcher::Instance().Clear();  // the manager goes before the bus
  EXPECT_EQ(Var::ShieldBoosterCount(), 1);
  // Must stop the test if the time is missing, because the next line dereferences it.
  ASSERT_TRUE(used.ActiveTime.has_value());
  EXPECT_FLOAT_EQ(*used.ActiveTime, BoosterManager::GetDescription(BoosterType::Shield)->ActiveTimeInSeconds);
}

}  // namespace
