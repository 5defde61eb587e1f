// What each purchase grants, bought or restored, granted exactly once: the
// grant and its record leave in one commit, and what cannot be granted yet
// waits for a later restore pass instead of being lost.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>

#include "PurchaseFixture.h"
#include "core/catalogs/PurchaseConstants.h"
#include "core/events/HudEvents.h"
#include "meta/currency/MoneyAgent.h"
#include "ui/framework/PurchaseContext.h"

namespace PurchaseTests {
namespace {

using Game::Var;
using Purchases::PurchaseRewardLogic;
using Result = Platform::PurchaseProcessingResult;

// Adds counters for the two interface events a grant may raise. The case tables call TearDown and
// SetUp again on the same object, so whatever a case counts has to be reset in SetUp and not only
// by construction.
class PurchaseGrantsTest : public PurchaseTest {
 public:
  void SetUp() override {
    PurchaseTest::SetUp();
    // The list is a fixture member that outlives a repeated SetUp; uncleared, purchases tracked in
    // earlier cases would fail the comparison in later ones.
    tracked.clear();
    shieldLabels = moneyEvents = 0;
    auto& bus = Game::GlobalEventDispatcher::Instance();
    // Listeners are added on every SetUp. The base TearDown clears the dispatcher, so a repeated
    // SetUp does not count an event twice.
    bus.AddListener<Game::ShouldUpdateShieldsLabelEvent>(
        Game::Handler<const Game::ShouldUpdateShieldsLabelEvent&>::Bind(owner, [this](const auto&) { ++shieldLabels; }));
    bus.AddListener<Game::Meta::MoneyAgent::MoneyAmountChangedEvent>(
        Game::Handler<const Game::Meta::MoneyAgent::MoneyAmountChangedEvent&>::Bind(owner, [this](const auto&) {
          ++moneyEvents;
          // Runs inside the grant that raised the event, which lets a test deliver another
          // purchase while a pass is under way.
          if (onMoneyEvent) onMoneyEvent();
        }));
  }
  Game::HandlerOwner owner;
  int shieldLabels = 0, moneyEvents = 0;
  std::function<void()> onMoneyEvent;
};

// One table over the stand-in: each case buys (or lets the store deliver) one
// product and checks the balances, the store's transaction and the commit.
TEST_F(PurchaseGrantsTest, EachGroupGrantsOnceAndTheGrantSharesItsCommitWithItsRecord) {
  struct Case {
    const char* name;
    const char* id;
    // True goes through the purchase manager, as a screen would. False lets the store deliver a
    // transaction the game did not start, which the game treats as a restore.
    bool bought;
    // Runs after the store opens and before the purchase, to set balances, remote values or a live
    // event; null when the case needs none.
    std::function<void(PurchaseGrantsTest&)> before;
    std::function<void(PurchaseGrantsTest&)> check;
    const char* grantKey;  // a key the grant writes, committed with the record
  };
  // The cases pair bought with restored because the two differ in side effects: events raised,
  // event purchases counted, weapons equipped. The saturation case starts 5 below the int32
  // maximum, where adding 30 would overflow, and expects the count to stop at the maximum.
  const Case cases[] = {
      {"small money bought: silent, 400", "in.app.money.opt1.usd3", true, nullptr,
       [](auto& t) {
         EXPECT_EQ(Var::Coins(), 400);
         EXPECT_EQ(t.moneyEvents, 0) << "the bank's fly-in raises it";
       },
       "coins"},
      {"usd20 is big money: 4000", "in.app.money.opt2.usd20", true, nullptr,
       [](auto&) { EXPECT_EQ(Var::Coins(), 4000); }, "coins"},
      {"huge money restored: 10000, heard", "in.app.money.opt2.usd50", false, nullptr,
       [](auto& t) {
         EXPECT_EQ(Var::Coins(), 10000);
         // A restore has no fly-in to announce the money, so here the grant itself raises the
         // event.
         EXPECT_EQ(t.moneyEvents, 1);
       },
       "coins"},
      {"a remote amount of -5 takes the default", "in.app.shields.opt1.usd3", true,
       [](auto&) { Remote({{"shields_payed_count", -5}}); },
       [](auto& t) {
         // The same 30 as the restored case below, which sets no remote value, so -5 is neither
         // applied nor clamped to zero.
         EXPECT_EQ(Var::ShieldBoosterCount(), 30);
         EXPECT_EQ(t.shieldLabels, 1);
       },
       "shield_booster_count"},
      {"shields restored: no label", "in.app.shields.opt1.usd3", false, nullptr,
       [](auto& t) {
         EXPECT_EQ(Var::ShieldBoosterCount(), 30);
         EXPECT_EQ(t.shieldLabels, 0);
       },
       "shield_booster_count"},
      {"shields saturate", "in.app.shields.opt1.usd3", true,
       [](auto&) { Var::SetShieldBoosterCount(std::numeric_limits<int32_t>::max() - 5); },
       [](auto&) { EXPECT_EQ(Var::ShieldBoosterCount(), std::numeric_limits<int32_t>::max()); },
       "shield_booster_count"},
      {"gears bought", "in.app.gears.opt1.usd5", true, nullptr, [](auto&) { EXPECT_EQ(Var::Gears(), 250); }, "Gears"},
      {"gears restored", "in.app.gears.opt1.usd5", false, nullptr, [](auto&) { EXPECT_EQ(Var::Gears(), 250); },
       "Gears"},
      {"energy bought in an event: counted", "in.app.event.energy.usd3", true, [](auto& t) { t.StartEvent(); },
       [](auto&) {
         // Starting the event leaves 18 energy and the purchase adds 300.
         EXPECT_EQ(Var::EnergyCount(), 18 + 300);
         EXPECT_EQ(Var::EventInapps(), 1);
       },
       "EnergyCount"},
      {"energy restored in an event: not counted", "in.app.event.energy.usd3", false,
       [](auto& t) { t.StartEvent(); },
       [](auto&) {
         EXPECT_EQ(Var::EnergyCount(), 18 + 300);
         // Same energy as when bought, but a restore must not raise the event's purchase count.
         EXPECT_EQ(Var::EventInapps(), 0);
       },
       "EnergyCount"},
      {"starter pack bought with gun 5: owned, equipped", "in.app.starter.usd3", true,
       [](auto&) { Var::SetStarterPackGunId(5); },
       [](auto&) {
         EXPECT_EQ(Var::GetOwnedWeapons(), (std::vector<int32_t>{5}));
         EXPECT_EQ(Var::WeaponSkinInfoId(), 5);
         EXPECT_TRUE(Var::StarterPackPurchased());
       },
       "StarterPackPurchased"},
      {"starter pack restored: the remote restore gun, not equipped", "in.app.starter.usd1", false,
       [](auto&) { Var::SetOwnedWeapon(1); },
       [](auto&) {
         // Gun 1 is owned beforehand, and the restore adds 11 behind it. No gun was offered in
         // this case, so 11 does not come from the starter pack's gun id.
         EXPECT_EQ(Var::GetOwnedWeapons(), (std::vector<int32_t>{1, 11}));
         // -1 means no skin was chosen: a restore adds the weapon without changing what the player
         // holds.
         EXPECT_EQ(Var::WeaponSkinInfoId(), -1);
         EXPECT_TRUE(Var::StarterPackPurchased());
       },
       "StarterPackPurchased"},
      {"weapon bought: its prefix's weapon, equipped", "in.app.pistol.3.plus1", true, nullptr,
       [](auto&) {
         // The id starts with "in.app.pistol.3", the purchase prefix of weapon 20 in the small
         // catalogue; the ending "plus1" does not change the weapon. A bought weapon is granted
         // even with no gun owned.
         EXPECT_EQ(Var::GetOwnedWeapons(), (std::vector<int32_t>{20}));
         EXPECT_EQ(Var::WeaponSkinInfoId(), 20);
       },
       "WeaponSkinInfoId"},
      {"rocket launcher restored with a gun owned", "in.app.rocket.launcher.minus1", false,
       [](auto&) { Var::SetOwnedWeapon(1); },
       [](auto&) {
         EXPECT_EQ(Var::GetOwnedWeapons(), (std::vector<int32_t>{1, 104}));
         EXPECT_EQ(Var::WeaponSkinInfoId(), -1);
       },
       "ownedWeapons"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already run SetUp once, so each case begins by undoing the previous one, and
    // the last SetUp is matched by GoogleTest's own TearDown. Preferences are wiped after
    // TearDown, so anything written while shutting down goes too.
    TearDown();
    prefs.DeleteAll();
    prefs.commits.clear();
    SetUp();
    OpenStore();
    if (c.before) c.before(*this);
    // Flushes what the preparation wrote and then empties the log. Otherwise a key such as
    // "ownedWeapons" from the preparation could sit in an earlier commit or be mixed with the
    // grant's own.
    prefs.Save();
    prefs.commits.clear();
    TestSupport::LogCapture log;
    if (c.bought)
      Buy(c.id);
    else
      StoreDelivers(c.id);
    c.check(*this);
    const auto records = Records(c.id);
    ASSERT_EQ(records.size(), 1u);
    // A record's key is "iap.granted.", the product id, a bar and the transaction id, so
    // "iap.granted.in.app.gears.opt1.usd5|t-7" yields "t-7".
    const std::string tx = records[0].substr(records[0].find('|') + 1);
    EXPECT_TRUE(Open(c.id).empty()) << "the store's transaction is complete";
    // Points into the commit log, so it has to be used before another commit is added.
    const auto* commit = CommitOf(records[0]);
    ASSERT_NE(commit, nullptr);
    EXPECT_TRUE(commit->contains(c.grantKey)) << "grant and record in one commit";
    // Only purchases started through the manager are tracked; a restore must not be reported as a
    // new sale.
    EXPECT_EQ(tracked, c.bought ? std::vector<std::string>{c.id} : std::vector<std::string>{});
    EXPECT_EQ(log.Text().find(tx), std::string::npos) << "no transaction id at info:\n" << log.Text();

    // The same transaction again (a redelivery): nothing more.
    const int coins = Var::Coins(), shields = Var::ShieldBoosterCount(), gears = Var::Gears(),
              energy = Var::EnergyCount();
    // Answers Complete, not Pending, so a store that repeats a delivery can close it. Both values
    // of the restored flag are tried, since the record has to stop the grant whichever way the
    // transaction returns.
    EXPECT_EQ(PurchaseRewardLogic::ProcessPurchase(c.id, tx, true), Result::Complete);
    EXPECT_EQ(PurchaseRewardLogic::ProcessPurchase(c.id, tx, false), Result::Complete);
    EXPECT_EQ(std::tuple(Var::Coins(), Var::ShieldBoosterCount(), Var::Gears(), Var::EnergyCount()),
              std::tuple(coins, shields, gears, energy));
    EXPECT_TRUE(PurchaseRewardLogic::AwaitingRestore().empty());
  }
}

// What cannot be granted yet waits, answered Pending, and is granted and
// confirmed by a later pass, in that pass's commit.
TEST_F(PurchaseGrantsTest, WaitingPurchasesAreGrantedAndConfirmedByALaterPass) {
  struct Case {
    const char* name;
    // The flag chooses between Buy and StoreDelivers, as in the table above. Deliveries run in
    // order, and grants follow that order: the weapon and then the starter pack give {1, 20, 11}.
    std::vector<std::pair<const char*, bool>> deliveries;  // id, bought
    // Supplies the one thing the purchase waits for: a live event, an owned gun or an offered
    // starter gun.
    std::function<void(PurchaseGrantsTest&)> makeReady;
    std::function<void(PurchaseGrantsTest&)> check;
  };
  const Case cases[] = {
      {"energy bought outside an event: counted when granted in one",
       {{"in.app.event.energy.usd3", true}},
       [](auto& t) { t.StartEvent(); },
       [](auto&) {
         EXPECT_EQ(Var::EnergyCount(), 18 + 300);
         // The purchase is remembered as bought while it waits, so it still counts for the event
         // although a restore pass grants it.
         EXPECT_EQ(Var::EventInapps(), 1);
       }},
      {"a weapon restored with no gun owned",
       {{"in.app.pistol.3.default", false}},
       [](auto&) { Var::SetOwnedWeapon(1); },
       [](auto&) { EXPECT_EQ(Var::GetOwnedWeapons(), (std::vector<int32_t>{1, 20})); }},
      {"two waiting restores",
       {{"in.app.pistol.3.minus1", false}, {"in.app.starter.usd2", false}},
       [](auto&) { Var::SetOwnedWeapon(1); },
       [](auto&) {
         EXPECT_EQ(Var::GetOwnedWeapons(), (std::vector<int32_t>{1, 20, 11}));
         EXPECT_TRUE(Var::StarterPackPurchased());
       }},
      {"a starter pack bought with no gun offered (-1)",
       {{"in.app.starter.usd3", true}},
       [](auto&) { Var::SetStarterPackGunId(5); },
       [](auto&) {
         EXPECT_EQ(Var::GetOwnedWeapons(), (std::vector<int32_t>{5}));
         // Equipped as well, because the waiting pack was bought; the restored weapons above are
         // only owned.
         EXPECT_EQ(Var::WeaponSkinInfoId(), 5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    prefs.DeleteAll();
    prefs.commits.clear();
    SetUp();
    OpenStore();
    for (const auto& [id, bought] : c.deliveries) {
      if (bought)
        Buy(id);
      else
        StoreDelivers(id);
      EXPECT_TRUE(Records(id).empty()) << id << " granted too early";
      // The open transaction is what protects the purchase while it waits: the store keeps it
      // until the game confirms.
      EXPECT_EQ(Open(id).size(), 1u) << id << " pending in the store";
    }
    EXPECT_EQ(PurchaseRewardLogic::AwaitingRestore().size(), c.deliveries.size());
    // While it waits the store will not sell that product again.
    Buy(c.deliveries.front().first);
    // Still one and not two: the second attempt to buy opened no new transaction.
    EXPECT_EQ(Open(c.deliveries.front().first).size(), 1u);

    // A pass that comes too early must change nothing and keep the purchase in the queue.
    PurchaseRewardLogic::TryRestore();
    EXPECT_TRUE(Records(c.deliveries.front().first).empty()) << "still not ready";
    c.makeReady(*this);
    // Drops the commits logged so far, so the commit found below belongs to the granting pass.
    prefs.commits.clear();
    PurchaseRewardLogic::TryRestore();
    // Gives the store frames to step before its open transactions are checked.
    Frames(2);
    c.check(*this);
    EXPECT_TRUE(PurchaseRewardLogic::AwaitingRestore().empty());
    for (const auto& [id, bought] : c.deliveries) {
      const auto records = Records(id);
      ASSERT_EQ(records.size(), 1u) << id;
      EXPECT_TRUE(Open(id).empty()) << id << " confirmed with its own transaction";
      const auto* commit = CommitOf(records[0]);
      ASSERT_NE(commit, nullptr);
      const std::string tx = records[0].substr(records[0].find('|') + 1);
      // The game's record and the store's note are written together, so no saved state can hold
      // one without the other.
      EXPECT_TRUE(commit->contains("LocalStore.Granted." + tx)) << "the store's note rides the grant's commit";
    }
    // A later pass grants nothing more.
    const auto owned = Var::GetOwnedWeapons();
    const int energy = Var::EnergyCount();
    PurchaseRewardLogic::TryRestore();
    EXPECT_EQ(Var::GetOwnedWeapons(), owned);
    EXPECT_EQ(Var::EnergyCount(), energy);
  }
}

TEST_F(PurchaseGrantsTest, OddDeliveriesGrantNothingOrOnce) {
  OpenStore();
  {
    SCOPED_TRACE("bad transaction ids: no grant, pending, an error without the id");
    // An empty id, one of 129 characters, one with a line break and one with a control character.
    // The check after the loop accepts 128 characters, which puts the length limit there.
    for (const std::string& tx : {std::string(), std::string(129, 'x'), std::string("t-1\nINJECTED"),
                                  std::string("t-\x01")}) {
      TestSupport::LogCapture log;
      // Pending keeps the transaction unconfirmed, whereas Complete would close a purchase that
      // granted nothing.
      EXPECT_EQ(PurchaseRewardLogic::ProcessPurchase("in.app.gears.opt1.usd5", tx, false), Result::Pending);
      EXPECT_EQ(Var::Gears(), 0);
      EXPECT_NE(log.Text().find("unusable transaction id"), std::string::npos);
      // An empty string is found at position 0 of any text, so the search below would fail for the
      // empty id whatever was logged.
      if (!tx.empty()) {
        EXPECT_EQ(log.Text().find(tx), std::string::npos);
      }
    }
    EXPECT_TRUE(PurchaseRewardLogic::IsUsableTransactionId(std::string(128, 'x')));
  }
  {
    SCOPED_TRACE("one transaction twice; the same product with another is granted again");
    EXPECT_EQ(PurchaseRewardLogic::ProcessPurchase("in.app.money.opt1.usd5", "t-7", true), Result::Complete);
    // Grants are remembered by product and transaction together: t-7 pays 400 once however often
    // it arrives, and t-8 pays another 400, making 800.
    EXPECT_EQ(PurchaseRewardLogic::ProcessPurchase("in.app.money.opt1.usd5", "t-7", true), Result::Complete);
    EXPECT_EQ(Var::Coins(), 400);
    EXPECT_EQ(PurchaseRewardLogic::ProcessPurchase("in.app.money.opt1.usd5", "t-8", true), Result::Complete);
    EXPECT_EQ(Var::Coins(), 800);
  }
  {
    SCOPED_TRACE("an unknown id waits");
    EXPECT_EQ(PurchaseRewardLogic::ProcessPurchase("in.app.money.opt1.usd11", "t-9", false), Result::Pending);
    // Just this one waits: the four deliveries with unusable ids above were answered Pending but
    // never queued.
    EXPECT_EQ(PurchaseRewardLogic::AwaitingRestore().size(), 1u);
  }
  {
    SCOPED_TRACE("a listener delivering during a grant: the running pass takes it");
    int nested = 0;
    onMoneyEvent = [&] {
      // Only the first event delivers, so a later money event cannot send the same purchase again.
      if (nested++ == 0) {
        EXPECT_EQ(PurchaseRewardLogic::ProcessPurchase("in.app.gears.opt1.usd5", "t-nested", true), Result::Pending)
            << "a pass runs";
      }
    };
    // Passed as restored because a small money purchase that is bought raises no event, and the
    // listener would never run. The nested delivery is queued and answered Pending, then granted
    // before this call returns.
    EXPECT_EQ(PurchaseRewardLogic::ProcessPurchase("in.app.money.opt1.usd1", "t-10", true), Result::Complete);
    EXPECT_EQ(Var::Gears(), 250) << "granted by the outer pass's next round";
    EXPECT_TRUE(PurchaseRewardLogic::WasGranted("in.app.gears.opt1.usd5", "t-nested"));
    // The nested purchase left the queue when it was granted, so one more pass must not add a
    // second 250.
    PurchaseRewardLogic::TryRestore();
    EXPECT_EQ(Var::Gears(), 250);
  }
}

TEST_F(PurchaseGrantsTest, PurchaseTrackingFailsWithoutTakingTheGrant) {
  OpenStore();
  trackingThrows = true;
  TestSupport::LogCapture log;
  Buy("in.app.gears.opt1.usd5");
  EXPECT_EQ(Var::Gears(), 250);
  // The callback notes the id before it throws, so one entry proves tracking was reached and did
  // not just go unused.
  EXPECT_EQ(tracked.size(), 1u);
  EXPECT_NE(log.Text().find("IAP purchase tracking failed: tracking is down"), std::string::npos);
  // The failure stays in the log: the transaction is still confirmed, so the store has nothing to
  // deliver again.
  EXPECT_TRUE(Open("in.app.gears.opt1.usd5").empty());
}

// The whole catalogue, on the packed weapon catalogue: every id grants once
// bought and once restored.
TEST_F(PurchaseGrantsTest, EveryCatalogueIdGrantsBoughtAndRestored) {
  // Replaces the small catalogue, which holds only five weapons, so that every weapon product can
  // find its own.
  Game::GlobalSettings::SetWeaponConfig(
      engine->GetResources().Load<Game::Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig"));
  // Removes the reasons to wait: energy needs a live event and a restored weapon needs an owned
  // gun. The starter gun stays at -1 on purpose, so bought starter packs are the only purchases
  // left waiting.
  StartEvent();
  Var::SetStarterPackGunId(-1);
  Var::SetOwnedWeapon(1);
  for (const auto& p : Purchases::PurchaseConstants::All()) {
    SCOPED_TRACE(p.id);
    // The prefixes "b-" and "r-" give each product two transaction ids, so the restore counts as a
    // purchase of its own and not as a repeat.
    EXPECT_EQ(PurchaseRewardLogic::ProcessPurchase(p.id, "b-" + p.id, false),
              p.id.starts_with("in.app.starter.") ? Result::Pending : Result::Complete)
        << "a bought starter pack needs an offered gun";
    // Restored starter packs complete even with no gun offered, since a restore takes its gun from
    // elsewhere.
    EXPECT_EQ(PurchaseRewardLogic::ProcessPurchase(p.id, "r-" + p.id, true), Result::Complete);
  }
  // One entry for each starter pack in the catalogue, from its bought delivery. The restores that
  // followed did not release them, as the offered gun is still missing.
  EXPECT_EQ(PurchaseRewardLogic::AwaitingRestore().size(), 10u);
}

}  // namespace
}  // namespace PurchaseTests
