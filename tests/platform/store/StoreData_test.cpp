/*
 * Checks the parts the store rests on without running a purchase: the transaction ledger on disk,
 * the price catalogue and the words that choose a store mode. Each ledger test works in a
 * temporary folder of its own, and some let a ledger go out of scope and open a second one on the
 * same path, to see what reached the disk. Where messages matter, the LogCapture is created before
 * the object under test, so that what its constructor reports is counted too.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/store/PurchaseChooser.h"
#include "platform/store/StoreCatalog.h"
#include "platform/store/StoreLedger.h"
#include "platform/support/FullDisk.h"
#include "platform/support/ServiceTestSupport.h"

namespace StoreTests {
namespace {

using namespace Platform;

TEST(StoreLedger, KeepsHostileTextsIntactAcrossReopen) {
  TestSupport::TempFolder data;
  // Pasted into the text of an SQL statement, the quote would end the string early and the rest
  // would run as a command. The id has to come back byte for byte after the reopen.
  const std::string id = "x'); DROP TABLE transactions; --";
  {
    StoreLedger ledger(data.Path() / "store-ledger.db");
    ASSERT_TRUE(ledger.IsOpen());
    // The two flags are consumable, then complete: T1 starts as an open non-consumable, T2 as a
    // finished consumable.
    ASSERT_TRUE(ledger.Add({"T1", id, false, false, "{\"a\":\"'\"}", 5}));
    ASSERT_TRUE(ledger.Add({"T2", "plain", true, true, "", 6}));
    // The refused row must not replace the first one either: after the reopen T1 still has time 5,
    // not 7.
    EXPECT_FALSE(ledger.Add({"T1", "again", true, false, "", 7})) << "transaction ids are unique";
    ASSERT_TRUE(ledger.MarkComplete("T1"));
    EXPECT_FALSE(ledger.MarkComplete("no such"));
  }
  StoreLedger ledger(data.Path() / "store-ledger.db");
  auto owned = ledger.OwnedNonConsumables();
  // Both rows are complete by now, but T2 is a consumable, so T1 alone counts as owned.
  ASSERT_EQ(owned.size(), 1u);
  EXPECT_EQ(owned[0].productId, id);
  EXPECT_EQ(owned[0].receipt, "{\"a\":\"'\"}");
  EXPECT_EQ(owned[0].createdUtc, 5);
  EXPECT_TRUE(ledger.OpenEntries().empty());
  EXPECT_TRUE(ledger.Find("T2").has_value());
}

TEST(StoreLedger, DamagedFileIsKeptAsideAndANewOneStarts) {
  TestSupport::TempFolder data;
  // An SQLite file begins with a fixed header, so a page of x is read as damage and not as an
  // empty database.
  data.Write("store-ledger.db", std::string(4096, 'x'));
  TestSupport::LogCapture log;
  StoreLedger ledger(data.Path() / "store-ledger.db");
  EXPECT_TRUE(ledger.IsOpen());
  EXPECT_TRUE(ledger.OpenEntries().empty());
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "store-ledger.db.damaged-1"));
  EXPECT_NE(log.Text().find("damaged ledger"), std::string::npos);
}

TEST(StoreLedger, AnUnusableFolderIsReportedAndNothingClaimsAMove) {
  TestSupport::TempFolder data;
  // A plain file stands where the ledger's folder should be, so nothing can be created beneath it,
  // not even by root.
  data.Write("a-file", "x");
  TestSupport::LogCapture log;
  StoreLedger ledger(data.Path() / "a-file" / "store-ledger.db");
  EXPECT_FALSE(ledger.IsOpen());
  EXPECT_EQ(log.Count("kept as"), 0) << log.Text();
  EXPECT_EQ(log.Count("cannot open the ledger"), 1) << log.Text();
}

TEST(StoreLedger, AFullDiskAtTheStartKeepsThePurchasesWhereTheyAre) {
  TestSupport::TempFolder data;
  const std::filesystem::path file = data.Path() / "store-ledger.db";
  { ASSERT_TRUE(StoreLedger(file).Add({"T1", "no_ads", false, true, "", 5})); }
  std::filesystem::remove(data.Path() / "store-ledger.db-shm");  // to be made again, which needs room
  {
    // Declared before the ledger, so the limit still holds while the ledger closes and is lifted
    // at the end of the block.
    TestSupport::FullDisk full(1024);
    StoreLedger ledger(file);
    EXPECT_FALSE(ledger.IsOpen());
  }
  // Lack of room is not damage. Moving the file aside here would leave the player with an empty
  // ledger and without the purchase of no_ads.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "store-ledger.db.damaged-1"));
  StoreLedger ledger(file);
  EXPECT_EQ(ledger.OwnedNonConsumables().size(), 1u);
}

TEST(StoreLedger, APlantedLinkIsNeverWrittenThroughAndTheLedgerIsPrivate) {
  TestSupport::TempFolder data, elsewhere;
  elsewhere.Write("victim", "keep me");
  std::filesystem::create_symlink(elsewhere.Path() / "victim", data.Path() / "store-ledger.db");
  {
    StoreLedger ledger(data.Path() / "store-ledger.db");
    EXPECT_FALSE(ledger.Add({"T1", "plain", true, true, "", 6}));
  }
  EXPECT_EQ(Files::ReadText(elsewhere.Path() / "victim"), "keep me");

  // The folder does not exist yet, so the ledger has to create it along with the file.
  const std::filesystem::path fresh = data.Path() / "fresh" / "store-ledger.db";
  EXPECT_TRUE(StoreLedger(fresh).Add({"T1", "plain", true, true, "", 6}));
  EXPECT_EQ(std::filesystem::status(fresh).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(StoreCatalog, BadEntriesAreLeftOutAndNamed) {
  TestSupport::LogCapture log;
  auto doc = nlohmann::json::parse(R"({"currency": "RUB", "products": [
      {"id": "good", "price": 299, "price_text": "299 ₽", "title": "Coins"},
      {"id": "no_text", "price": 1},
      {"id": "negative", "price": -1, "price_text": "-1"},
      {"id": "", "price": 1, "price_text": "1"},
      {"id": "text_price", "price": "1.99", "price_text": "1.99"},
      "not an object",
      {"id": "good", "price": 5, "price_text": "5 ₽"}]})");
  StoreCatalog catalog = StoreCatalog::FromJson(doc, "test catalogue");
  EXPECT_EQ(catalog.Size(), 1u);
  const ProductMetadata* good = catalog.Find("good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->localizedPriceString, "299 ₽");
  // The first entry for an id wins: the later one with price 5 is reported and dropped.
  EXPECT_DOUBLE_EQ(good->localizedPrice, 299);
  EXPECT_EQ(good->isoCurrencyCode, "RUB");
  EXPECT_EQ(good->localizedTitle, "Coins");
  // One message each for the missing text, the negative price, the empty id, the price given as a
  // string and the entry that is no object.
  EXPECT_EQ(log.Count("test catalogue product"), 5);
  EXPECT_EQ(log.Count("lists good twice"), 1);

  EXPECT_EQ(StoreCatalog::FromJson(nlohmann::json::array(), "empty").Size(), 0u);
}

TEST(StoreCatalog, PackedCataloguePricesEveryProductTheGameSells) {
  Engine engine;
  StoreCatalog catalog = StoreCatalog::Load("Configs/StoreCatalog");
  // An exact count, so adding or removing a product in the packed catalogue means changing this
  // number too.
  EXPECT_EQ(catalog.Size(), 180u);
  struct Case {
    const char* id;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{"in.app.money.opt1.usd1", "$0.99"},
                                         {"in.app.money.opt2.usd20", "$19.99"},
                                         {"in.app.money.opt2.usd50", "$49.99"},
                                         {"in.app.event.energy.usd3", "$2.99"},
                                         {"in.app.starter.usd10", "$9.99"},
                                         {"in.app.shields.opt1.usd3", "$2.99"},
                                         {"in.app.gears.opt1.usd5", "$4.99"}}) {
    const ProductMetadata* meta = catalog.Find(c.id);
    ASSERT_NE(meta, nullptr) << c.id;
    EXPECT_EQ(meta->localizedPriceString, c.text) << c.id;
  }
  for (const char* weapon : {"in.app.automate.3.default", "in.app.smg.7.default", "in.app.laser.8.default",
                             "in.app.rocket.launcher.minus1", "in.app.crossbow_prem.8.default",
                             "in.app.laser_prem.7.default"})
    EXPECT_NE(catalog.Find(weapon), nullptr) << weapon;
}

TEST(StoreModes, ParseTheCommandLineWords) {
  EXPECT_EQ(ParseStoreMode("buy"), StoreMode::Buy);
  EXPECT_EQ(ParseStoreMode("cancel"), StoreMode::Cancel);
  EXPECT_EQ(ParseStoreMode("decline"), StoreMode::Decline);
  EXPECT_EQ(ParseStoreMode("unknown"), StoreMode::Unknown);
  EXPECT_EQ(ParseStoreMode("unavailable"), StoreMode::Unavailable);
  // Case matters, and an unknown word gives no mode at all instead of falling back to one.
  EXPECT_EQ(ParseStoreMode("Buy"), std::nullopt);
}

}  // namespace
}  // namespace StoreTests
