#include "services/purchases/PurchaseManager.h"

#include <gtest/gtest.h>

#include "platform/store/StoreService.h"
#include "platform/support/ServiceTestSupport.h"
#include "services/purchases/PurchaseRewardLogic.h"
#include "support/EngineFixture.h"

namespace {

using Purchases::PurchaseManager;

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

}  // namespace
