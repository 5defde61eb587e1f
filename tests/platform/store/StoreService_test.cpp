/*
 * Drives the store frame by frame and checks both what the game is told and what stays in the
 * ledger. The usual path is Open, InitiatePurchase, a few Frames, then a look at the listener's
 * deliveries or failures, which must not arrive inside the call itself. A recorded purchase stays
 * open until the game has completed or confirmed it and the frame's preferences commit has gone
 * through. A second Open plays an application restart: open transactions are delivered again, to a
 * new and empty listener.
 */
#include "StoreFixture.h"
#include "platform/engine/Preferences.h"

namespace StoreTests {
namespace {

using namespace Platform;

TEST_F(StoreTest, InitialisesOnALaterFrameWithCataloguePrices) {
  Restart().Initialize(*listener, Catalogue());
  EXPECT_EQ(listener->controller, nullptr) << "not inside the call";
  Frames(2);
  ASSERT_NE(listener->controller, nullptr);
  ASSERT_NE(listener->extensions, nullptr);
  EXPECT_FALSE(listener->initFailure);
  EXPECT_TRUE(store->IsInitialized());

  IStoreController& c = *listener->controller;
  // All three requested products are listed, including the one the catalogue does not know.
  ASSERT_EQ(c.Products().size(), 3u);
  const Product* coins = c.WithId(kCoins);
  ASSERT_NE(coins, nullptr);
  ASSERT_TRUE(coins->metadata);
  EXPECT_EQ(coins->metadata->localizedPriceString, "$4.99");
  EXPECT_DOUBLE_EQ(coins->metadata->localizedPrice, 4.99);
  EXPECT_EQ(coins->metadata->isoCurrencyCode, "USD");
  EXPECT_TRUE(coins->availableToPurchase);
  const Product* unlisted = c.WithId(kUnlisted);
  ASSERT_NE(unlisted, nullptr);
  // The game can still look the product up, but it has no price and cannot be bought.
  EXPECT_FALSE(unlisted->metadata);
  EXPECT_FALSE(unlisted->availableToPurchase);
  EXPECT_EQ(c.WithId("in.app.nothing"), nullptr);
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "store-ledger.db"));
}

TEST_F(StoreTest, InitialisationFailuresCarryTheirReason) {
  Restart(StoreMode::Unavailable).Initialize(*listener, Catalogue());
  Frames(2);
  EXPECT_EQ(listener->initFailure, InitializationFailureReason::PurchasingUnavailable);
  EXPECT_EQ(listener->controller, nullptr);

  // Here the only product requested is missing from the catalogue, which leaves nothing to sell.
  // One missing product among others, as in Catalogue(), does not make initialisation fail.
  Restart().Initialize(*listener, {{"in.app.nobody.sells.this", ProductType::Consumable}});
  Frames(2);
  EXPECT_EQ(listener->initFailure, InitializationFailureReason::NoProductsAvailable);

  // A purchase before initialisation has finished fails, on a later frame.
  Restart().Initialize(*listener, Catalogue());
  // No frame has run since Initialize, so the store is not ready yet.
  store->InitiatePurchase(kCoins);
  EXPECT_TRUE(listener->failures.empty());
  Frames(2);
  ASSERT_EQ(listener->failures.size(), 1u);
  EXPECT_EQ(listener->failures[0].reason, PurchaseFailureReason::PurchasingUnavailable);
}

TEST_F(StoreTest, PurchaseIsAnsweredByProcessPurchaseOnALaterFrame) {
  Open();
  const int64_t asked = Time::FrameCount();
  store->InitiatePurchase(kCoins);
  EXPECT_TRUE(listener->deliveries.empty()) << "not inside the call";
  Frames(3);
  ASSERT_EQ(listener->deliveries.size(), 1u);
  // A copy, because the second purchase can move the vector's elements and the later Open destroys
  // the listener that holds them.
  const auto d = listener->deliveries[0];
  EXPECT_EQ(d.productId, kCoins);
  EXPECT_FALSE(d.transactionId.empty());
  EXPECT_TRUE(d.hasReceipt);
  EXPECT_GT(d.frame, asked);
  EXPECT_TRUE(listener->failures.empty());

  auto entry = store->Ledger()->Find(d.transactionId);
  ASSERT_TRUE(entry);
  // The listener answered Complete, and the three frames included the commit that closes the
  // entry.
  EXPECT_TRUE(entry->complete);

  // A second purchase of the same consumable is a new transaction.
  store->InitiatePurchase(kCoins);
  Frames(3);
  ASSERT_EQ(listener->deliveries.size(), 2u);
  EXPECT_NE(listener->deliveries[1].transactionId, d.transactionId);

  Open();
  // Open has already run three frames; three more give a late delivery the chance to show up.
  Frames(3);
  EXPECT_TRUE(listener->deliveries.empty()) << "acknowledged purchases are not delivered again";
}

struct FailureCase {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  StoreMode mode;
  const char* productId;
  PurchaseFailureReason reason;
  const char* reportedProduct;  // "" when the store gives no product
};

// StoreTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PurchaseFailureTest : public StoreTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PurchaseFailureTest, FailsOnALaterFrameWithTheReason) {
  const FailureCase& c = GetParam();
  Open(c.mode);
  store->InitiatePurchase(c.productId);
  EXPECT_TRUE(listener->failures.empty());
  Frames(3);
  ASSERT_EQ(listener->failures.size(), 1u);
  EXPECT_EQ(listener->failures[0].reason, c.reason);
  // This tells the two ProductUnavailable cases apart: an id that was never requested comes back
  // without a product, while a requested one missing from the catalogue is named.
  EXPECT_EQ(listener->failures[0].productId, c.reportedProduct);
  EXPECT_TRUE(listener->deliveries.empty());
  EXPECT_TRUE(store->Ledger()->OpenEntries().empty()) << "a failed purchase leaves no transaction";
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, PurchaseFailureTest,
    ::testing::Values(FailureCase{"Cancel", StoreMode::Cancel, kCoins, PurchaseFailureReason::UserCancelled, kCoins},
                      FailureCase{"Decline", StoreMode::Decline, kStarter, PurchaseFailureReason::PaymentDeclined,
                                  kStarter},
                      FailureCase{"Unknown", StoreMode::Unknown, kCoins, PurchaseFailureReason::Unknown, kCoins},
                      FailureCase{"UnknownId", StoreMode::Buy, "in.app.nothing", PurchaseFailureReason::ProductUnavailable,
                                  ""},
                      FailureCase{"NotInCatalogue", StoreMode::Buy, kUnlisted,
                                  PurchaseFailureReason::ProductUnavailable, kUnlisted}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, OnePurchaseAtATime) {
  Open();
  store->InitiatePurchase(kCoins);
  // Asked for in the same frame, before the first purchase is delivered. The refusal must name
  // this product and leave the first purchase untouched.
  store->InitiatePurchase(kStarter);
  Frames(3);
  ASSERT_EQ(listener->failures.size(), 1u);
  EXPECT_EQ(listener->failures[0].productId, kStarter);
  EXPECT_EQ(listener->failures[0].reason, PurchaseFailureReason::ExistingPurchasePending);
  ASSERT_EQ(listener->deliveries.size(), 1u);
  EXPECT_EQ(listener->deliveries[0].productId, kCoins);
}

TEST_F(StoreTest, PendingPurchaseIsDeliveredAgainAfterARestart) {
  Open();
  listener->answer = PurchaseProcessingResult::Pending;
  store->InitiatePurchase(kCoins);
  Frames(3);
  ASSERT_EQ(listener->deliveries.size(), 1u);
  const std::string txn = listener->deliveries[0].transactionId;
  ASSERT_EQ(store->Ledger()->OpenEntries().size(), 1u);

  // While it is open the same product cannot be bought again.
  store->InitiatePurchase(kCoins);
  Frames(3);
  ASSERT_EQ(listener->failures.size(), 1u);
  EXPECT_EQ(listener->failures[0].reason, PurchaseFailureReason::ExistingPurchasePending);

  Open();  // restart; this time the game completes it
  ASSERT_EQ(listener->deliveries.size(), 1u);
  // The same transaction id shows that this is the old purchase delivered again and not a new
  // sale.
  EXPECT_EQ(listener->deliveries[0].transactionId, txn);
  EXPECT_EQ(listener->deliveries[0].productId, kCoins);
  EXPECT_TRUE(store->Ledger()->OpenEntries().empty());

  // A third session shows that the completion reached the disk and not just the store's memory.
  Open();
  EXPECT_TRUE(listener->deliveries.empty());
}

TEST_F(StoreTest, ConfirmPendingPurchaseEndsTheTransaction) {
  Open();
  listener->answer = PurchaseProcessingResult::Pending;
  store->InitiatePurchase(kStarter);
  Frames(3);
  ASSERT_EQ(store->Ledger()->OpenEntries().size(), 1u);
  store->ConfirmPendingPurchase(*store->WithId(kStarter));
  // Completed with the frame's preferences commit, where the game's grant lands.
  Frames(1);
  EXPECT_TRUE(store->Ledger()->OpenEntries().empty());
  // After a restart the confirmed transaction must not be delivered again.
  Open();
  EXPECT_TRUE(listener->deliveries.empty());
}

TEST_F(StoreTest, APurchaseMadeRightAfterInitialisationIsDeliveredOnce) {
  Restart().Initialize(*listener, Catalogue());
  Frames(1);
  ASSERT_TRUE(store->IsInitialized());
  // Bought before the store has gone through what earlier sessions left open.
  store->InitiatePurchase(kCoins);
  Frames(3);
  // The purchase is already an open ledger entry when the store goes through the leftovers. Taken
  // both as a new purchase and as a leftover, it would arrive twice.
  ASSERT_EQ(listener->deliveries.size(), 1u);
}

TEST_F(StoreTest, AnOwnedNonConsumableIsNotSoldAgain) {
  Open();
  store->InitiatePurchase(kStarter);
  Frames(3);
  ASSERT_EQ(listener->deliveries.size(), 1u);
  store->InitiatePurchase(kStarter);
  Frames(3);
  ASSERT_EQ(listener->failures.size(), 1u);
  EXPECT_EQ(listener->failures[0].productId, kStarter);
  // The first purchase is complete, so the reason is ownership and not ExistingPurchasePending,
  // which an open transaction would give.
  EXPECT_EQ(listener->failures[0].reason, PurchaseFailureReason::DuplicateTransaction);
  EXPECT_EQ(listener->deliveries.size(), 1u);
  EXPECT_EQ(store->Ledger()->OwnedNonConsumables().size(), 1u);
  // Consumables stay for sale.
  store->InitiatePurchase(kCoins);
  Frames(3);
  EXPECT_EQ(listener->deliveries.size(), 2u);
}

TEST_F(StoreTest, ATransactionCompletesOnlyWithTheCommitOfTheGrant) {
  // The destructor takes the preferences out again even when an ASSERT leaves the test early, so
  // no pointer to a dead local stays installed.
  struct Installed {
    Platform::MemoryPreferences prefs;
    Installed() { Platform::PreferencesStore::SetCurrent(&prefs); }
    ~Installed() { Platform::PreferencesStore::SetCurrent(nullptr); }
  } installed;
  Platform::MemoryPreferences& prefs = installed.prefs;
  Open();
  // The game saves its grant inside ProcessPurchase; the stop comes before
  // the end of that frame. Modelled here: the store is told nothing more.
  store->InitiatePurchase(kCoins);  // the setting's answer is recorded at once
  ASSERT_EQ(store->Ledger()->OpenEntries().size(), 1u);
  prefs.HoldCommits();  // the frame's commit does not happen: a stop before it
  engine->Step(kFrame);
  ASSERT_EQ(listener->deliveries.size(), 1u);
  // The game has answered Complete, yet the entry must stay open: closed now, a stop before the
  // commit would lose the grant with nothing left to deliver again. The open entries go 1 after
  // the purchase, 1 after the held frame and 0 after the released one.
  EXPECT_EQ(store->Ledger()->OpenEntries().size(), 1u) << "not completed before the grant is durable";
  prefs.ReleaseCommits();
  engine->Step(kFrame);
  EXPECT_TRUE(store->Ledger()->OpenEntries().empty()) << "completed after the commit";
}

TEST_F(StoreTest, PurchaseRecordedButNeverDeliveredComesBackAtTheNextStart) {
  Open();
  store->InitiatePurchase(kCoins);  // the setting answers at once: recorded now
  // The process ends before the game heard of it.
  Open();
  // No frame ran between the purchase and the restart, so the first listener heard nothing and
  // this one delivery belongs to the new session.
  ASSERT_EQ(listener->deliveries.size(), 1u);
  EXPECT_EQ(listener->deliveries[0].productId, kCoins);
}

TEST_F(StoreTest, RestoreDeliversOwnedNonConsumablesThenCallsBack) {
  Open();
  store->InitiatePurchase(kStarter);
  Frames(3);
  store->InitiatePurchase(kCoins);
  Frames(3);
  ASSERT_EQ(listener->deliveries.size(), 2u);
  // The starter was bought first, so it is entry 0. Its id is kept to check that a restore reuses
  // the original transaction.
  const std::string starterTxn = listener->deliveries[0].transactionId;

  Open();
  std::vector<bool> results;
  size_t deliveriesAtCallback = 0;
  listener->extensions->RestoreTransactions([&](bool ok) {
    results.push_back(ok);
    // Counted inside the callback, because a count taken after Frames could not show which came
    // first.
    deliveriesAtCallback = listener->deliveries.size();
  });
  EXPECT_TRUE(results.empty()) << "not inside the call";
  Frames(3);
  ASSERT_EQ(results, std::vector<bool>{true});
  ASSERT_EQ(listener->deliveries.size(), 1u) << "consumables are not restored";
  EXPECT_EQ(listener->deliveries[0].productId, kStarter);
  EXPECT_EQ(listener->deliveries[0].transactionId, starterTxn);
  EXPECT_EQ(deliveriesAtCallback, 1u) << "the result comes after the deliveries";
}

TEST_F(StoreTest, RestoreBeforeInitialisationAnswersFalse) {
  std::vector<bool> results;
  Restart().RestoreTransactions([&](bool ok) { results.push_back(ok); });
  Frames(2);
  // Exactly one answer: the request is neither dropped nor kept waiting for an initialisation that
  // never comes.
  EXPECT_EQ(results, std::vector<bool>{false});
}

// Stands in for a purchase dialog that waits for the player.
class HeldChooser final : public IPurchaseChooser {
 public:
  // Keeps the answer function without calling it, so the purchase stays undecided until a test
  // calls held.
  void Choose(const Product&, std::function<void(PurchaseChoice)> answer) override { held = std::move(answer); }
  std::function<void(PurchaseChoice)> held;
};

TEST_F(StoreTest, ChooserMayAnswerLater) {
  Open();
  auto chooser = std::make_shared<HeldChooser>();
  // Set after Open, since Restart builds a new store that would not know this chooser.
  store->SetChooser(chooser);
  store->InitiatePurchase(kCoins);
  // Without an answer the purchase neither succeeds nor fails, however many of these frames pass.
  Frames(5);
  EXPECT_TRUE(listener->deliveries.empty());
  EXPECT_TRUE(listener->failures.empty());
  chooser->held(PurchaseFailureReason::UserCancelled);
  // An empty choice means the player buys. If it were accepted after the cancel, a delivery would
  // appear beside the failure.
  chooser->held(std::nullopt);  // ignored: one answer per purchase
  Frames(3);
  ASSERT_EQ(listener->failures.size(), 1u);
  EXPECT_EQ(listener->failures[0].reason, PurchaseFailureReason::UserCancelled);
  EXPECT_TRUE(listener->deliveries.empty());
}

}  // namespace
}  // namespace StoreTests
