// Localised prices: the store's text with the two signs our fonts lack
// spelled out, "" with a report when the store's data is missing, and price
// labels that show dots until a price comes.
#include <gtest/gtest.h>

#include "PurchaseFixture.h"
#include "core/catalogs/PurchaseConstants.h"
#include "core/reports/CustomExceptionEvent.h"
#include "core/services/LevelServices.h"
#include "platform/ui/Text.h"
#include "ui/framework/PriceTextWrapper.h"

namespace PurchaseTests {
namespace {

using Purchases::PurchaseManager;

class PurchasePricesTest : public PurchaseTest {
 protected:
  void SetUp() override {
    // A catalogue of our own: rouble and rupee texts, an empty text, and the
    // gears pack left out (the store has no description of it).
    nlohmann::json products = nlohmann::json::array();
    for (const auto& p : Purchases::PurchaseConstants::All()) {
      if (p.id == "in.app.gears.opt1.usd5") continue;
      std::string text = "$1.00";
      if (p.id == "in.app.money.opt1.usd3") text = "299 ₽";
      if (p.id == "in.app.money.opt1.usd4") text = "₹79 ₹";
      if (p.id == "in.app.money.opt1.usd5") text = "";
      products.push_back(nlohmann::json{{"id", p.id}, {"price", 1.0}, {"price_text", text}});
    }
    assets.Write("Configs/StoreCatalog.json", nlohmann::json{{"products", products}}.dump());
    assetsRoot = assets.Path();
    PurchaseTest::SetUp();
    Analytics::CustomExceptionEvent::ForgetSent();
  }
  void TearDown() override {
    Analytics::CustomExceptionEvent::ForgetSent();
    PurchaseTest::TearDown();
  }
  TestSupport::TempFolder assets;
};

TEST_F(PurchasePricesTest, PricesReadTheStoresTextAndReportMissingData) {
  PurchaseManager& m = PurchaseManager::Instance();
  EXPECT_EQ(m.GetLocalisedPrice("in.app.money.opt1.usd3"), "") << "no controller yet";
  OpenStore();
  struct Case {
    const char* id;
    const char* price;
    const char* report;  // the custom exception's label, or none
  } cases[] = {
      {"in.app.money.opt1.usd3", "299 RUB", nullptr},
      {"in.app.money.opt1.usd4", "INR79 INR", nullptr},
      {"in.app.money.opt1.usd1", "$1.00", nullptr},
      {"in.app.money.opt1.usd5", "", "GetLocalisedPrice;price is null"},
      {"in.app.gears.opt1.usd5", "", "GetLocalisedPrice;product.metadata is null"},
      {"in.app.not.sold", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Analytics::CustomExceptionEvent::ForgetSent();
    TestSupport::LogCapture log;
    EXPECT_EQ(m.GetLocalisedPrice(c.id), c.price);
    const auto& sent = Analytics::CustomExceptionEvent::Sent();
    if (!c.report) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].label, c.report);
    EXPECT_EQ(sent[0].detail, c.id);
    EXPECT_NE(log.Text().find(std::string(c.report) + "; " + c.id), std::string::npos) << log.Text();
  }
}

// Labels poll through the level timer: dots until the store prices the
// product, then the price, once; a label that is gone just finishes.
TEST_F(PurchasePricesTest, LabelsShowDotsUntilThePriceComes) {
  Game::LevelServices::Init(false);
  auto* text = engine->CreateGameObject("Price")->AddComponent<Platform::Text>();
  auto* gone = engine->CreateGameObject("Gone")->AddComponent<Platform::Text>();
  UI::PriceTextHelper::ResetForTests();
  UI::PriceTextHelper::CreatePriceTextWrapper(*text, "in.app.money.opt1.usd3");
  auto& never = UI::PriceTextHelper::CreatePriceTextWrapper(*gone, "in.app.money.opt1.usd1");
  auto frame = [&](float dt = kFrame) {
    Game::LevelServices::Update();
    engine->Step(dt);
  };
  std::vector<std::string> shown;
  frame();  // the level timer hears of its listeners from the next tick
  for (int i = 0; i < 4; ++i) {
    frame(0.81f);
    shown.push_back(text->GetText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"...", ".", "..", "..."}));
  engine->Destroy(&gone->GetGameObject());
  OpenStore();
  for (int i = 0; i < 3; ++i) frame(0.81f);
  EXPECT_EQ(text->GetText(), "299 RUB");
  EXPECT_TRUE(never.IsFinished()) << "its label is gone";
  EXPECT_EQ(UI::PriceTextHelper::WaitingCount(), 0u);
  UI::PriceTextHelper::ResetForTests();
  Game::LevelServices::DeInit();
}

TEST_F(PurchasePricesTest, NoTransactionIdIsLoggedAtInfo) {
  OpenStore();
  TestSupport::LogCapture log;
  Buy("in.app.money.opt1.usd1");
  StoreDelivers("in.app.money.opt1.usd2");
  Purchases::PurchaseRewardLogic::TryRestore();
  const auto records = Records("in.app.money.opt1.usd1");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Game::Var::Coins(), 800);
  for (const auto& key : {records[0], Records("in.app.money.opt1.usd2").at(0)}) {
    const std::string tx = key.substr(key.find('|') + 1);
    EXPECT_EQ(log.Text().find(tx), std::string::npos) << log.Text();
  }
  EXPECT_EQ(log.Text().find("LocalStore\""), std::string::npos) << "nor a receipt";
}

}  // namespace
}  // namespace PurchaseTests
