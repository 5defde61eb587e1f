/*
 * Checks that coins, gears and energy keep three things in step: the stored balance, the count on
 * display, and the analytics and bus events sent for a change. The fixture counts bus events in
 * static members, while the analytics records come from its base class and are read from a mark
 * onward. Tests write a starting balance through Var, make a change through an agent, then compare
 * store, display and events. Balances are clamped at their limits, so the tests look at the change
 * really stored, not the one asked for.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/events/GlobalEventDispatcher.h"
#include "core/events/ShouldUpdateEnergyLabelEvent.h"
#include "meta/currency/EnergyAgent.h"
#include "meta/currency/GearsAgent.h"
#include "meta/currency/MoneyAgent.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/AnalyticsFixture.h"

namespace {

using Game::Var;
using Game::Meta::EnergyAgent;
using Game::Meta::GearsAgent;
using Game::Meta::MoneyAgent;

// The listeners are static functions without access to a fixture object, so what they count has to
// be static as well and must be set back before each test.
class CurrencyTest : public AnalyticsTest::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    // The agents hold their display counts in static state, so a count left by an earlier test
    // would hide the first read from the store.
    GearsAgent::ResetForTests();
    EnergyAgent::ResetForTests();
    moneyDeltas.clear();
    gearsLabels = energyLabels = 0;
    auto& bus = Game::GlobalEventDispatcher::Instance();
    bus.AddListener<MoneyAgent::MoneyAmountChangedEvent>(&OnMoney);
    bus.AddListener<Game::Meta::ShouldUpdateGearsLabelEvent>(&OnGears);
    bus.AddListener<Game::Events::ShouldUpdateEnergyLabelEvent>(&OnEnergy);
  }
  void TearDown() override {
    // Drops the three listeners, so that SetUp can add them again without one event being counted
    // twice.
    Game::GlobalEventDispatcher::Instance().Clear();
    GearsAgent::ResetForTests();
    EnergyAgent::ResetForTests();
    AnalyticsFixture::TearDown();
  }
  static void OnMoney(const MoneyAgent::MoneyAmountChangedEvent& e) { moneyDeltas.push_back(e.Delta()); }
  static void OnGears(const Game::Meta::ShouldUpdateGearsLabelEvent&) { ++gearsLabels; }
  static void OnEnergy(const Game::Events::ShouldUpdateEnergyLabelEvent&) { ++energyLabels; }

  static inline std::vector<int32_t> moneyDeltas;
  static inline int gearsLabels = 0, energyLabels = 0;
};

TEST_F(CurrencyTest, CoinChangesRefuseOnlySpendsBelowZero) {
  struct Case {
    const char* what;
    int32_t coins, delta;
    bool silent;
    bool applied;
    int32_t after;
    // A refused spend and a zero change both expect nullptr here; applied tells them apart.
    const char* event;  // analytics event, nullptr: none
    int32_t amount;     // its first integer
    bool busEvent;
  };
  // The amount sent is what the clamp lets through: INT32_MAX - 5 plus 100 stops at INT32_MAX, so
  // 5 is reported, not 100. A negative balance may rise while still below zero, -50 + 30 = -20,
  // but no spend is accepted from it. INT32_MIN has no positive counterpart in 32 bits, so
  // negating it for the amount would overflow; it has to be refused first.
  const Case cases[] = {
      {"spend to exactly 0", 100, -100, false, true, 0, "soft_outcome", 100, true},
      {"spend past 0", 99, -100, false, false, 99, nullptr, 0, false},
      {"silent income", 10, 400, true, true, 410, "soft_income", 400, false},
      {"income held at INT32_MAX", INT32_MAX - 5, 100, false, true, INT32_MAX, "soft_income", 5, true},
      {"delta INT32_MIN", 100, INT32_MIN, false, false, 100, nullptr, 0, false},
      {"negative store takes income", -50, 30, false, true, -20, "soft_income", 30, true},
      {"negative store refuses a spend", -50, -10, false, false, -50, nullptr, 0, false},
      {"zero change", 7, 0, false, true, 7, nullptr, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Var::SetCoins(c.coins);
    moneyDeltas.clear();
    // Limits the check to records sent after this point, since earlier cases have left theirs in
    // the same journal.
    const size_t mark = Mark();
    EXPECT_EQ(MoneyAgent::ChangeMoneyAmount(c.delta, Game::MoneyChangeSource::Outcome, "item", c.silent), c.applied);
    EXPECT_EQ(MoneyAgent::GetCurrentAmountOfMoney(), c.after);
    auto r = Records(mark);
    if (c.event) {
      ASSERT_EQ(r.size(), 1u);
      EXPECT_EQ(r[0].args["name"], c.event);
      EXPECT_EQ(r[0].args["int1"], c.amount);
      EXPECT_EQ(r[0].args["int2"], c.coins) << "the balance before the write";
    } else {
      EXPECT_TRUE(r.empty());
    }
    // Silent holds back the bus event only; its analytics record is still expected. A zero change
    // is the reverse: a bus event with delta 0 and no record.
    if (c.busEvent) {
      ASSERT_EQ(moneyDeltas.size(), 1u);
      EXPECT_EQ(moneyDeltas[0], c.after - c.coins);
    } else {
      EXPECT_TRUE(moneyDeltas.empty());
    }
  }

  moneyDeltas.clear();
  const size_t mark = Mark();
  // Setting the balance it already has still announces a delta of 0, so labels redraw even when
  // nothing changed.
  MoneyAgent::SetMoneyAmount(MoneyAgent::GetCurrentAmountOfMoney());
  EXPECT_EQ(moneyDeltas, std::vector<int32_t>{0});
  EXPECT_TRUE(Records(mark).empty()) << "no analytics for the debug set";
}

TEST_F(CurrencyTest, GearsReportTheChangeTheStoreKeeps) {
  Var::SetGears(10);
  EXPECT_EQ(GearsAgent::VisualGearsCount(), 10) << "first use reads the store";
  // Reading the display for the first time also tells the labels once.
  EXPECT_EQ(gearsLabels, 1);

  // Only 10 of the 25 can be taken, so the store and the display go to 0 and the event carries 10,
  // with 10 again as the balance before.
  GearsAgent::ChangeRealGearsCount(-25, Game::GearsChangeSource::Cheat, false);
  EXPECT_EQ(GearsAgent::GetRealGearsCount(), 0) << "the store holds gears at 0";
  EXPECT_EQ(GearsAgent::VisualGearsCount(), 0);
  auto r = Records();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].args["name"], "gears_outcome");
  EXPECT_EQ(r[0].args["int1"], 10) << "the change actually stored";
  EXPECT_EQ(r[0].args["int2"], 10);
  EXPECT_EQ(r[0].args["text1"], "") << "no live event";

  // The last argument makes the change silent: the store gets 50 while the display stays at 0
  // until it is reset.
  GearsAgent::ChangeRealGearsCount(50, Game::GearsChangeSource::Boss, true);
  EXPECT_EQ(GearsAgent::GetRealGearsCount(), 50);
  EXPECT_EQ(GearsAgent::VisualGearsCount(), 0) << "silent: the display waits for a reset";
  GearsAgent::ResetVisualGearsCount();
  EXPECT_EQ(GearsAgent::VisualGearsCount(), 50);

  Var::SetGears(INT32_MAX - 1);
  GearsAgent::SetNextPurchasedItemName("pack");
  const size_t mark = Mark();
  // There is room for one gear below INT32_MAX, so the event reports 1 of the 10.
  GearsAgent::ChangeRealGearsCount(10, Game::GearsChangeSource::Purchase, false);
  EXPECT_EQ(GearsAgent::GetRealGearsCount(), INT32_MAX);
  EXPECT_EQ(Records(mark)[0].args["int1"], 1);
  // The name "pack" was used up by the purchase before, so this second record after the mark has
  // an empty text2.
  GearsAgent::ChangeRealGearsCount(-1, Game::GearsChangeSource::GunPurchaseInventory, false);
  EXPECT_EQ(Records(mark)[1].args["text2"], "") << "the item name goes with one change only";
}

TEST_F(CurrencyTest, GearsCountDownOverTimeAndWhenStopped) {
  Var::SetGears(100);
  GearsAgent::ResetVisualGearsCount();
  // The store drops to 70 and the single event goes out at once; only the display takes 1.2
  // seconds to follow.
  GearsAgent::ChangeRealGearsCountOverTime(-30, Game::GearsChangeSource::GunPurchaseShop, 1.2f);
  EXPECT_EQ(GearsAgent::GetRealGearsCount(), 70) << "stored at once";
  EXPECT_EQ(GearsAgent::VisualGearsCount(), 100);
  ASSERT_EQ(Records().size(), 1u);
  int last = 100;
  // Without this flag a display that jumped straight from 100 to 70 would pass the other checks in
  // the loop.
  bool between = false;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    const int shown = GearsAgent::VisualGearsCount();
    EXPECT_LE(shown, last);
    EXPECT_GE(shown, 70);
    between |= shown > 70 && shown < 100;
    last = shown;
  }
  EXPECT_TRUE(between) << "counts step by step";
  EXPECT_EQ(GearsAgent::VisualGearsCount(), 70);

  // Stopped half-way (a level tear-down kills every tween): the display
  // shows the store again.
  GearsAgent::ChangeRealGearsCountOverTime(-20, Game::GearsChangeSource::GunPurchaseShop, 1.2f);
  Frames(36);
  // Shows that the count was still on its way down, so reaching 50 below is the work of the kill
  // and not of the tween's normal end.
  EXPECT_GT(GearsAgent::VisualGearsCount(), 50);
  Platform::Tweens::KillAll(false);
  EXPECT_EQ(GearsAgent::VisualGearsCount(), 50);

  // Large counts keep whole gears: float would round 2^24 + 1.
  Var::SetGears((1 << 24) + 1);
  GearsAgent::ResetVisualGearsCount();
  // 2^24 + 1 is 16777217, which a float rounds to 16777216. A count kept in float would therefore
  // show one gear fewer than at the start, although gears are being added.
  GearsAgent::ChangeRealGearsCountOverTime(2, Game::GearsChangeSource::Boss, 0.5f);
  Frames(1);
  EXPECT_GE(GearsAgent::VisualGearsCount(), (1 << 24) + 1);
}

// Stands in for a live event; of its data, the test looks for the name "night_city" in the gears
// records.
class Running final : public Analytics::IEventQuery {
 public:
  bool IsRunningEvent() override { return true; }
  Analytics::RunningEventInfo GetCurrentEventData() override { return {"night_city", "e1", 60}; }
  int GetTotalLevelIndex() override { return 1; }
  int GetCurrentWave() override { return 1; }
  std::string GetAnalyticsChunkDifficulty() override { return ""; }
  std::string GetAnalyticsChunkDifficulty(int) override { return ""; }
};

TEST_F(CurrencyTest, EnergyAndTheEventTypeOfGears) {
  Var::SetEnergyCount(5);
  EXPECT_EQ(EnergyAgent::VisualEnergyCount(), 5);
  EXPECT_EQ(energyLabels, 1);
  // Energy differs from coins here: a change of 0 still sends an outcome record, with 0 as its
  // amount.
  EnergyAgent::ChangeRealEnergyCount(0, Game::EnergyChangeSource::LevelStart, "night_city", false);
  // Taking 8 from 5 stops at 0, so the record says 5.
  EnergyAgent::ChangeRealEnergyCount(-8, Game::EnergyChangeSource::RestartLevel, "", false);
  EnergyAgent::ChangeRealEnergyCount(3, Game::EnergyChangeSource::Sphere, "", true);
  auto r = Records();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].args["name"], "energy_outcome");
  EXPECT_EQ(r[0].args["int1"], 0);
  EXPECT_EQ(r[1].args["int1"], 5) << "the change the store keeps";
  EXPECT_EQ(r[2].args["name"], "energy_income");
  EXPECT_EQ(r[2].args["text1"], "sphere");
  EXPECT_EQ(EnergyAgent::GetRealEnergyCount(), 3);
  EXPECT_EQ(EnergyAgent::VisualEnergyCount(), 0) << "silent";
  // The display follows at once because the call is not silent, going from 0 to 18.
  EnergyAgent::SetRealEnergyCount(18, false);
  EXPECT_EQ(EnergyAgent::VisualEnergyCount(), 18);
  EXPECT_EQ(Records().size(), 3u) << "setting outright sends nothing";

  Running event;
  // Has to be in place before the gears change, as the event name is looked up for the records
  // sent from here on.
  Analytics::AnalyticsQueries::InstallEventQuery(&event);
  GearsAgent::ChangeRealGearsCount(4, Game::GearsChangeSource::EventLevel, true);
  GearsAgent::ChangeRealGearsCount(-1, Game::GearsChangeSource::GunPurchaseShop, true);
  // Three energy records come first, then the gears income at index 3 and this outcome at index 4.
  EXPECT_EQ(Records()[4].args["text1"], "night_city");
}

}  // namespace
