#include "services/purchases/PurchaseManager.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/store/StoreService.h"
#include "platform/support/ServiceTestSupport.h"
#include "services/purchases/PurchaseConstants.h"
#include "services/purchases/PurchaseRewardLogic.h"
#include "support/EngineFixture.h"

namespace {

using Purchases::PurchaseConstants;
using Purchases::PurchaseManager;

TEST(PurchaseConstants, CatalogueGroupsInRegistrationOrder) {
  const std::pair<const PurchaseConstants::Products*, size_t> groups[] = {
      {&PurchaseConstants::MoneySmallPack(), 10}, {&PurchaseConstants::MoneyBigPack(), 11},
      {&PurchaseConstants::MoneyHugePack(), 2},   {&PurchaseConstants::EnergyPack(), 1},
      {&PurchaseConstants::Starterpack(), 10},    {&PurchaseConstants::Shields(), 1},
      {&PurchaseConstants::Gears(), 1},           {&PurchaseConstants::Weapons(), 144},
  };
  for (auto [group, count] : groups) EXPECT_EQ(group->size(), count) << group->front().id;

  const auto all = PurchaseConstants::All();
  ASSERT_EQ(all.size(), 180u);
  std::set<std::string> unique;
  for (const auto& p : all) unique.insert(p.id);
  EXPECT_EQ(unique.size(), all.size()) << "no id twice";
  EXPECT_EQ(all.front().id, "in.app.money.opt1.usd1");
  EXPECT_EQ(all[20].id, "in.app.money.opt2.usd20");
  EXPECT_EQ(all[21].id, "in.app.money.opt2.usd25");
  EXPECT_EQ(all[23].id, "in.app.event.energy.usd3");
  EXPECT_EQ(all[24].type, Platform::ProductType::NonConsumable) << "starter pack";
  EXPECT_EQ(all[35].id, "in.app.gears.opt1.usd5");
  EXPECT_EQ(all[35].type, Platform::ProductType::Consumable);

  const auto& w = PurchaseConstants::Weapons();
  EXPECT_EQ(w[0].id, "in.app.automate.3.default");
  EXPECT_EQ(w[1].id, "in.app.automate.3.plus1");
  EXPECT_EQ(w[2].id, "in.app.automate.3.minus1");
  EXPECT_EQ(w[45].id, "in.app.smg.6.default");
  EXPECT_EQ(w[46].id, "in.app.smg.7.default");
  EXPECT_EQ(w[59].id, "in.app.laser.8.default");
  EXPECT_EQ(w[60].id, "in.app.rocket.launcher.default");
  EXPECT_EQ(w.back().id, "in.app.crossbow_prem.8.default");
}

class PurchaseManagerTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PurchaseManager::ResetForTests();
  }
  void TearDown() override {
    PurchaseManager::ResetForTests();
    EngineTest::TearDown();
  }
  TestSupport::TempFolder folder;
};

TEST_F(PurchaseManagerTest, SetupRegistersEveryProductAndPricesFollowTheStore) {
  Platform::StoreSettings s;
  s.dataFolder = folder.Path();
  auto* store = engine->AddSubsystem(std::make_unique<Platform::StoreService>(s));
  PurchaseManager& m = PurchaseManager::Instance();
  EXPECT_EQ(Analytics::AnalyticsQueries::GetPrice("in.app.gears.opt1.usd5"), 0.0f) << "before Setup";
  m.Setup();
  EXPECT_FALSE(m.IsInitialized());
  EXPECT_EQ(m.GetPrice("in.app.gears.opt1.usd5"), 0.0f) << "store not ready";
  Frames(5);
  ASSERT_TRUE(m.IsInitialized());
  EXPECT_EQ(store->Products().size(), 180u);
  EXPECT_EQ(store->Products().front().definition.id, "in.app.money.opt1.usd1");
  EXPECT_EQ(m.GetPrice("unknown.id"), 0.0f);
  // The packed catalogue prices the gears pack at 4.99.
  EXPECT_FLOAT_EQ(m.GetPrice("in.app.gears.opt1.usd5"), 4.99f);
  EXPECT_FLOAT_EQ(Analytics::AnalyticsQueries::GetPrice("in.app.gears.opt1.usd5"), 4.99f)
      << "analytics asks the manager";
}

TEST_F(PurchaseManagerTest, DeliveredPurchasesStayPendingAndRestoreFindsNothing) {
  Platform::Product product;
  product.definition.id = "in.app.gears.opt1.usd5";
  product.transactionId = "t-1";
  TestSupport::LogCapture log;
  EXPECT_EQ(PurchaseManager::Instance().ProcessPurchase({product}), Platform::PurchaseProcessingResult::Pending);
  EXPECT_NE(log.Text().find("IAP ProcessPurchase in.app.gears.opt1.usd5"), std::string::npos);
  Purchases::PurchaseRewardLogic::TryRestore();
  EXPECT_EQ(log.Count("Trying to restore 0 purchases"), 1);
  EXPECT_TRUE(Purchases::PurchaseRewardLogic::AwaitingRestore().empty());
}

}  // namespace
