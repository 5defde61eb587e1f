// The chest offer's draw of a reward set, its best-reward chances, payouts,
// compensation and the refusal of bad tables.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/settings/GlobalSettings.h"
#include "meta/currency/GearsAgent.h"
#include "meta/currency/MoneyAgent.h"
#include "platform/engine/Random.h"
#include "platform/sdk/TolvKit.h"
#include "platform/support/ServiceTestSupport.h"
#include "support/EngineFixture.h"
#include "ui/results/ChestRewardLogic.h"
#include "platform/engine/DefaultAssets.h"

namespace {

using Game::Var;
using UI::ChestRewardLogic;

// Wraps the sets in a "config" list and returns JSON text, the form the constructor of
// ChestRewardLogic takes.
std::string Table(const std::vector<nlohmann::json>& sets) { return nlohmann::json{{"config", sets}}.dump(); }
// Builds one reward set. The weight p decides how often the set is drawn, chances holds the
// best-reward chance per opened chest, chests the ordinary amounts, and kind the currency that
// replaces a skin when none can be given.
nlohmann::json Set(float p, const char* type, int value, std::vector<float> chances, std::vector<int> chests,
                   const char* kind = "money") {
  return {{"p", p},
          {"default_reward_type", kind},
          {"chests", chests},
          {"best_reward", {{"type", type}, {"value", value}, {"chests_p", chances}}}};
}

// Clears the static settings, remote config and gears state around the tests, so ownership and
// configs set by one do not reach the next.
class ChestRewardLogicTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Game::Configs::RemoteConfigSource::Reset();
    Game::GlobalSettings::ResetForTests();
    Game::Meta::GearsAgent::ResetForTests();
    // A fixed seed makes the draws repeat from run to run, so the statistical test cannot fail by
    // chance now and then.
    Platform::Random::InitState(12345);
  }
  void TearDown() override {
    Game::GlobalSettings::ResetForTests();
    Game::Meta::GearsAgent::ResetForTests();
    EngineTest::TearDown();
  }
};

// Weights 1 and 3 add up to 4, so the second set should come up in 3 / 4 = 0.75 of the draws. Over
// 4000 draws the standard deviation is about 0.007, which makes the tolerance of 0.03 more than
// four deviations wide.
TEST_F(ChestRewardLogicTest, SetsAreDrawnByTheirShareOfTheWeights) {
  const std::string table = Table({Set(1, "money", 10, {}, {1}), Set(3, "money", 20, {}, {2})});
  int second = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    ChestRewardLogic logic(table);
    logic.SelectCurrentRewardSet();
    // The two sets differ in their best value, which serves to tell which one was drawn.
    if (logic.CurrentRewardSet()->best_reward.value == 20) ++second;
  }
  EXPECT_NEAR(static_cast<double>(second) / kDraws, 0.75, 0.03);
}

TEST_F(ChestRewardLogicTest, WeightsThatCountNothingLeaveTheLastSet) {
  // With no positive weight there is nothing to draw by. The selection must still end on a set,
  // the last one, and not leave the current set null.
  for (float weight : {0.0f, -2.0f}) {
    SCOPED_TRACE(weight);
    ChestRewardLogic logic(Table({Set(weight, "money", 10, {}, {1}), Set(weight, "money", 20, {}, {2})}));
    logic.SelectCurrentRewardSet();
    EXPECT_EQ(logic.CurrentRewardSet()->best_reward.value, 20);
  }
  // A negative weight beside a positive one: only the positive set is drawn.
  for (int i = 0; i < 50; ++i) {
    ChestRewardLogic logic(Table({Set(-3, "money", 10, {}, {1}), Set(1, "money", 20, {}, {2})}));
    logic.SelectCurrentRewardSet();
    ASSERT_EQ(logic.CurrentRewardSet()->best_reward.value, 20);
  }
}

// OpenChest says whether this chest holds the best reward. A chest within the list goes by its own
// chance, one past its end gets the best reward, and once that has been given the answer is false.
TEST_F(ChestRewardLogicTest, BestRewardChancesPerOpenedChest) {
  struct Case {
    std::vector<float> chances;
    std::vector<bool> expected;  // per chest opened
  };
  const Case cases[] = {
      {{0, 0}, {false, false, true}},  // beyond the list: the best reward until given
      {{1}, {true, false, false}},     // given once, later chests pay amounts
      {{}, {true, false}},
  };
  for (const Case& c : cases) {
    ChestRewardLogic logic(Table({Set(1, "money", 100, c.chances, {5, 6, 7})}));
    logic.SelectCurrentRewardSet();
    for (size_t k = 0; k < c.expected.size(); ++k) {
      const bool best = logic.OpenChest();
      EXPECT_EQ(best, c.expected[k]) << "chest " << k + 1;
      // The reward has to be given before the next chest is opened. In the case {1} the second
      // chest lies past the list and would hold the best reward again if the first had not been
      // recorded as given.
      logic.GiveReward(best);
    }
  }
}

TEST_F(ChestRewardLogicTest, OrdinaryChestsPayEachAmountOnceThenNothing) {
  ChestRewardLogic logic(Table({Set(1, "money", 100, {0, 0, 0}, {5, 6})}));
  logic.SelectCurrentRewardSet();
  EXPECT_EQ(logic.LastMoneyReward(), 0) << "none paid yet: nothing";
  std::vector<int> paid;
  // Amounts are paid without opening a chest first, so the payout goes by what is left and not by
  // the count of opened chests.
  for (int i = 0; i < 2; ++i) paid.push_back(logic.GiveReward(false));
  // The order of the amounts is not part of the rule, so they are sorted before comparing.
  std::sort(paid.begin(), paid.end());
  EXPECT_EQ(paid, (std::vector<int>{5, 6}));
  const int last = logic.LastMoneyReward();
  // Both amounts are used up: -1 means nothing was paid, and the last reward keeps its value.
  EXPECT_EQ(logic.GiveReward(false), -1);
  EXPECT_EQ(logic.LastMoneyReward(), last) << "the offer pays the previous amount again";
}

// A best gun that cannot be given is replaced by the sum of the ordinary amounts, 10 + 20 + 30 =
// 60, in the default kind of the set.
TEST_F(ChestRewardLogicTest, ASkinKindWithNothingLeftPaysTheSumInTheDefaultKind) {
  auto weapons = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
  // The config knows gun 1 only, and the player owns it. So -1, which asks for some gun not yet
  // owned, finds none, and 777 has no record.
  nlohmann::json{{"defaultSkinId", 1}, {"skinInfos", {{{"id", 1}, {"gunType", 0}, {"name", "P1"}}}}}.get_to(*weapons);
  Game::GlobalSettings::SetWeaponConfig(weapons);
  Var::SetOwnedWeapon(1);
  struct Case {
    int value;
    const char* kind;
  };
  for (Case c : {Case{-1, "money"}, Case{-1, "gears"}, Case{777, "money"}}) {
    SCOPED_TRACE(testing::Message() << "gun " << c.value << " in " << c.kind);
    ChestRewardLogic logic(Table({Set(1, "gun", c.value, {1}, {10, 20, 30}, c.kind)}));
    logic.SelectCurrentRewardSet();
    ASSERT_TRUE(logic.OpenChest());
    EXPECT_EQ(logic.GiveReward(true), 60);
    // The current set is rewritten to what was really paid, so a reader of it sees the replacement
    // and not the gun.
    EXPECT_EQ(logic.CurrentRewardSet()->best_reward.type, c.kind);
    EXPECT_EQ(logic.CurrentRewardSet()->best_reward.value, 60);
    EXPECT_EQ(logic.Sets()[0].best_reward.type, "gun") << "the table itself is untouched";
  }
}

// Of guns 1 and 2 the first is owned, so -1 can only resolve to 2. For a skin GiveReward returns
// the id, not an amount.
TEST_F(ChestRewardLogicTest, AGunBestRewardIsOwnedAndEquipped) {
  auto weapons = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
  nlohmann::json{{"defaultSkinId", 1},
                 {"skinInfos", {{{"id", 1}, {"gunType", 0}, {"name", "P1"}}, {{"id", 2}, {"gunType", 0}, {"name", "P2"}}}}}
      .get_to(*weapons);
  Game::GlobalSettings::SetWeaponConfig(weapons);
  Var::SetOwnedWeapon(1);
  ChestRewardLogic logic(Table({Set(1, "gun", -1, {1}, {10})}));
  logic.SelectCurrentRewardSet();
  ASSERT_TRUE(logic.OpenChest());
  EXPECT_EQ(logic.GiveReward(true), 2);
  EXPECT_TRUE(Game::GlobalSettings::IsWeaponSkinOpen(2));
  EXPECT_EQ(Var::WeaponSkinInfoId(), 2);
}

// The source in the income report comes from the number of chests opened when AddMoney runs: up to
// one is free, the second and third count as ads, and the fourth is free again.
TEST_F(ChestRewardLogicTest, CoinSourcesFollowTheCountAtPayment) {
  TestSupport::TempFolder folder;
  Platform::TolvKitSettings settings;
  settings.dataFolder = folder.Path();
  Platform::TolvKit* sdk = engine->AddSubsystem(std::make_unique<Platform::TolvKit>(std::move(settings)));
  // The income report of the last payment: its amount and its source.
  auto lastIncome = [sdk](const char* name) -> std::pair<int, std::string> {
    const auto& records = sdk->AnalyticsRecords();
    // Walks from the newest record back, so the first match is the latest payment. With no match
    // the result is 0 and an empty source, which fails the comparison.
    for (auto r = records.rbegin(); r != records.rend(); ++r)
      if (r->args.value("name", "") == name) return {r->args.value("int1", 0), r->args.value("text1", "")};
    return {0, ""};
  };
  using MoneyEvent = Game::Meta::MoneyAgent::MoneyAmountChangedEvent;
  int moneyEvents = 0;
  Game::HandlerOwner owner;
  const auto onMoney =
      Game::Handler<const MoneyEvent&>::Bind(owner, [&moneyEvents](const MoneyEvent&) { ++moneyEvents; });
  Game::GlobalEventDispatcher::Instance().AddListener<MoneyEvent>(onMoney);

  struct Case {
    int opened;  // chests opened when the payment is made
    const char* source;
  };
  // A payment is made when a chest's animation reaches its reward, so a
  // chest opened meanwhile changes the source of the one before it.
  const Case cases[] = {{0, "chest_free"}, {1, "chest_free"}, {2, "chest_ad1"}, {3, "chest_ad2"}, {4, "chest_free"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.opened << " opened");
    // Coins start from 100 in each case, so the expected 105 does not depend on the cases before.
    Var::SetCoins(100);
    // Zero chances for the four chests keep the best reward out, so opening them only raises the
    // count.
    ChestRewardLogic logic(Table({Set(1, "money", 100, {0, 0, 0, 0}, {5, 6, 7, 8})}));
    logic.SelectCurrentRewardSet();
    for (int k = 0; k < c.opened; ++k) logic.OpenChest();
    logic.AddMoney(5);
    EXPECT_EQ(Var::Coins(), 105);
    EXPECT_EQ(lastIncome("soft_income"), (std::pair<int, std::string>{5, c.source}));
  }
  // The dispatcher is global and the handler refers to a local counter, so it must be removed
  // before the test ends.
  Game::GlobalEventDispatcher::Instance().RemoveListener<MoneyEvent>(onMoney);
  EXPECT_EQ(moneyEvents, 0) << "chest coins are paid silently";

  ChestRewardLogic logic(Table({Set(1, "gears", 4, {}, {5})}));
  logic.SelectCurrentRewardSet();
  // Gears are reported under one source here although no chest was opened.
  logic.AddGears(4);
  EXPECT_EQ(Var::Gears(), 4);
  EXPECT_EQ(lastIncome("gears_income"), (std::pair<int, std::string>{4, "boss"}));
}

// A bad set is dropped on its own and does not take the table with it: of the two sets in the
// "negative amount" case one stays. Text that cannot be read as a table gives no sets at all.
TEST_F(ChestRewardLogicTest, BadTablesAreRefusedWithNothingToOffer) {
  struct Case {
    const char* name;
    std::string json;
    size_t sets;
  };
  const Case cases[] = {
      {"not json", "{config", 0},
      {"no config", "{}", 0},
      {"empty", Table({}), 0},
      {"negative amount", Table({Set(1, "money", 10, {}, {5, -1}), Set(1, "money", 10, {}, {5})}), 1},
      {"negative best value", Table({Set(1, "gears", -3, {}, {5})}), 0},
      {"skin id below -1", Table({Set(1, "character", -2, {}, {5})}), 0},
      {"unknown kind", Table({Set(1, "rubies", 1, {}, {5})}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChestRewardLogic logic(c.json);
    EXPECT_EQ(logic.Sets().size(), c.sets);
    // Selecting from an empty table must be harmless and leave the current set null.
    logic.SelectCurrentRewardSet();
    EXPECT_EQ(logic.CurrentRewardSet() != nullptr, c.sets > 0);
    // OpenChest is called only when there are no sets, where it has to answer false without a
    // current set. A usable set here has no chances listed, so its first chest would rightly
    // answer true.
    EXPECT_FALSE(c.sets == 0 && logic.OpenChest());
  }
}

// Runs on the packed table itself and needs no fixture, as it only parses and never draws or pays.
TEST(ChestRewardsContentTest, EveryPackedSetIsUsableAndEveryBestKindIsThere) {
  std::ifstream in(std::string(Platform::DefaultAssetsRoot()) + "/Configs/winscreen_chest_rewards.json");
  std::stringstream text;
  text << in.rdbuf();
  ChestRewardLogic logic(text.str());
  const auto& sets = logic.Sets();
  // Without this stop an empty table would pass the loop below unchecked.
  ASSERT_FALSE(sets.empty());
  std::set<std::string> kinds;
  for (const auto& s : sets) {
    kinds.insert(s.best_reward.type);
    EXPECT_GT(s.p, 0);
    EXPECT_FALSE(s.chests.empty());
  }
  // Compared as a whole set, so a missing kind fails as well as an unexpected one.
  EXPECT_EQ(kinds, (std::set<std::string>{"character", "gun", "helicopter", "money", "gears"}));
  nlohmann::json raw = nlohmann::json::parse(text.str());
  // Refused sets are dropped silently, so only the count in the raw JSON shows that one is gone.
  EXPECT_EQ(sets.size(), raw.at("config").size()) << "no packed set is refused";
}

}  // namespace
