/*
 * Runs the purchase manager against a real StoreService on a temporary folder, from before the
 * store exists until it is ready. Setup only starts the connection, and the engine's frames finish
 * it, so each test checks the answers on both sides of that wait. Prices are read directly and
 * through analytics, while purchases go in through StoreLink and their failures come back to its
 * listener.
 */
#include "services/purchases/PurchaseManager.h"

#include <gtest/gtest.h>

#include "platform/store/StoreService.h"
#include "platform/support/ServiceTestSupport.h"
#include "services/purchases/PurchaseRewardLogic.h"
#include "support/EngineFixture.h"
#include "services/purchases/StoreLinkBinding.h"
#include "ui/framework/StoreLink.h"

namespace {

using Purchases::PurchaseManager;

class PurchaseManagerTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The manager is reached through Instance(), so state left by an earlier test would otherwise
    // carry over into this one.
    PurchaseManager::ResetForTests();
  }
  void TearDown() override {
    PurchaseManager::ResetForTests();
    EngineTest::TearDown();
  }
  // GoogleTest builds a new fixture for each test, so no store data passes from one to the next.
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
  // Zero stands for no price yet as well as for an unknown id, so a caller can't tell the two
  // apart by the price.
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

TEST_F(PurchaseManagerTest, BeforeTheStoreIsReadyPurchasesFailAtOnceAndRestoresAreNotAnswered) {
  Purchases::BindStoreLink();
  // False means the listener got a null id, as in both failures below.
  std::vector<std::pair<bool, Platform::PurchaseFailureReason>> failures;  // had a product, reason
  auto sub = UI::StoreLink::OnPurchaseFailed([&](const std::string* id, Platform::PurchaseFailureReason r) {
    failures.emplace_back(id != nullptr, r);
  });
  PurchaseManager& m = PurchaseManager::Instance();
  TestSupport::LogCapture log;
  int answers = 0;
  bool restored = false;
  m.RestorePurchases([&](bool ok) {
    ++answers;
    restored = ok;
  });
  UI::StoreLink::StartPurchase("in.app.gears.opt1.usd5");
  ASSERT_EQ(failures.size(), 1u) << "at once, before asking any store";
  EXPECT_EQ(failures[0], std::pair(false, Platform::PurchaseFailureReason::ProductUnavailable));
  EXPECT_EQ(log.Count("IAP _controller is null"), 1);
  EXPECT_EQ(log.Count("IAP Not initialised yet"), 1);

  Platform::StoreSettings s;
  s.dataFolder = folder.Path();
  engine->AddSubsystem(std::make_unique<Platform::StoreService>(s));
  m.Setup();
  Frames(5);
  // Both restores share this counter, so the 1 expected at the end also shows that the early
  // callback never fires late.
  EXPECT_EQ(answers, 0) << "the early restore is dropped";
  UI::StoreLink::StartPurchase("in.app.not.sold");
  // No frame runs after StartPurchase, so the refusal must arrive within the call itself.
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[1], std::pair(false, Platform::PurchaseFailureReason::ProductUnavailable)) << "unknown id";
  m.RestorePurchases([&](bool ok) {
    ++answers;
    restored = ok;
  });
  Frames(3);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(restored);
  EXPECT_EQ(log.Count("IAP Restore purchases with result: True"), 1);
}

}  // namespace
