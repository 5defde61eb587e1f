// The bank on the game's own template, buying from the store stand-in: where
// a shortage leads, what each pack shows, credits and flies, what closing in
// the middle of a fly-in leaves, and the bank funnel.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/events/GlobalEventDispatcher.h"
#include "meta/currency/MoneyAgent.h"
#include "meta/economy/NotEnoughResourcesResolver.h"
#include "support/LogLines.h"
#include "ui/economy/BankScreen.h"
#include "ui/economy/EconomyOpeners.h"
#include "ui/economy/NotEnoughGearsScreen.h"

namespace UiTests {
namespace {

using Game::UIScreens;
using Game::Var;
using Game::Meta::GearsAgent;
using Game::Meta::MoneyAgent;
using Game::Meta::NotEnoughResourcesResolver;
using UI::BankScreen;

// Collects the announced coin changes in deltas, so a test can tell one credit of 400 from the
// same sum in parts or a repeated announcement.
class BankScreenTest : public EconomyScreenTest {
 protected:
  void SetUp() override {
    EconomyScreenTest::SetUp();
    deltas.clear();
    // Added again in each SetUp, because the base TearDown clears the dispatcher. Tests that call
    // TearDown and SetUp between cases rely on this.
    Game::GlobalEventDispatcher::Instance().AddListener<MoneyAgent::MoneyAmountChangedEvent>(
        Game::Handler<const MoneyAgent::MoneyAmountChangedEvent&>::Bind(
            owner, [this](const MoneyAgent::MoneyAmountChangedEvent& e) { deltas.push_back(e.Delta()); }));
  }
  BankScreen* Bank() const { return dynamic_cast<BankScreen*>(manager->TryGetScreen(UIScreens::BankScreen)); }
  BankScreen* OpenFromButton() {
    BankScreen* bank = UI::EconomyOpeners::OpenBankFromButton();
    Step(2);
    return bank;
  }
  // Frames until the store's grant has changed the coins (at most a second).
  bool UntilCoinsAre(int coins) {
    // Stops on the first frame with the expected coins, which lets a test look at the bank right
    // after the grant and before the fly-in has landed. The final comparison also covers a match
    // on the last of the 60 frames.
    for (int i = 0; i < 60 && Var::Coins() != coins; ++i) Step();
    return Var::Coins() == coins;
  }
  // A label that is gone gives "(none)", so a check against an empty string needs a label that is
  // alive and blank.
  static std::string Text(const Platform::Handle<Platform::Text>& t) { return t.GetAlive() ? t->GetText() : "(none)"; }
  // The latest event of that name, or null if none was sent.
  const Platform::AnalyticsRecord* LastBankEvent(const std::string& name) const {
    const Platform::AnalyticsRecord* found = nullptr;
    for (const auto& r : sdk->AnalyticsRecords())
      if (r.call == "event" && r.args.at("name") == name) found = &r;
    return found;
  }
  std::vector<int> deltas;
};

TEST_F(BankScreenTest, AShortageOpensTheGearsPopupOrTheBankWithWhatIsMissing) {
  struct Case {
    const char* name;
    int gears, coins, neededCoins, neededGears, bankShop;
    NotEnoughResourcesResolver::Outcome outcome;
    const char* missingCoins;  // nullptr: no coins line
    const char* missingGears;  // nullptr: no gears line
  };
  using O = NotEnoughResourcesResolver::Outcome;
  // The missing amount is the need minus what is owned: 300 coins needed with 100 owned shows 200,
  // and 50 gears needed with 10 owned shows 40. The flag decides only where a gears shortage
  // leads; a coins shortage opens the bank with the flag at 0.
  const Case cases[] = {
      {"gears short, flag 0: the gears popup", 10, 1000, 0, 50, 0, O::NotEnoughGears, nullptr, nullptr},
      {"gears short, flag 1: the bank with the gears line", 10, 1000, 0, 50, 1, O::Bank, nullptr, "40"},
      {"coins short: the bank with the coins line", 100, 100, 300, 0, 0, O::Bank, "200", nullptr},
      {"enough of both: nothing", 100, 300, 300, 0, 0, O::Nothing, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already run SetUp once, so each case first tears that down and then starts on
    // a new engine. Remote values and counts have to be set after this pair.
    TearDown();
    SetUp();
    Remote({{"not_enough_gears_shop", c.bankShop}});
    Var::SetGears(c.gears);
    Var::SetCoins(c.coins);
    EXPECT_EQ(NotEnoughResourcesResolver::Resolve(c.neededCoins, c.neededGears), c.outcome);
    Step(2);
    EXPECT_EQ(manager->IsScreenShown(UIScreens::NotEnoughGears), c.outcome == O::NotEnoughGears);
    BankScreen* bank = Bank();
    ASSERT_EQ(bank != nullptr, c.outcome == O::Bank);
    // The popup case and the case with nothing missing end here; the rest looks at the bank's
    // shortage plate.
    if (!bank) continue;
    EXPECT_FALSE(bank->OpenFromButton());
    EXPECT_TRUE(On(bank->_resourcesPlate));
    EXPECT_EQ(On(bank->_notEnoughMoneyGO), c.missingCoins != nullptr);
    EXPECT_EQ(On(bank->_notEnoughGearsGO), c.missingGears != nullptr);
    if (c.missingCoins) {
      EXPECT_EQ(Text(bank->_notEnoughMoneyText), c.missingCoins);
    }
    if (c.missingGears) {
      EXPECT_EQ(Text(bank->_notEnoughGearsText), c.missingGears);
    }
    const auto* show = LastBankEvent("bank_show");
    ASSERT_NE(show, nullptr);
    // Matched exactly as the bank sends it, spelling included, and the same text is expected when
    // only gears are short.
    EXPECT_NE(show->args.at("text2").get<std::string>().find("not enogh money"), std::string::npos);
  }
}

// Follows one purchase from shortage to landing: 100 owned and 300 needed shows 200 missing, the
// pack adds 400, and the balance ends at 500. The credit comes at once, while the plate and the
// header wait for the coins to fly in.
TEST_F(BankScreenTest, TheSmallPackCreditsOnceAndThePlateGoesWhenItsCoinsLand) {
  OpenStore();
  Var::SetCoins(100);
  UI::EconomyOpeners::OpenShortage(UIScreens::BankScreen, 300, 0);
  Step(2);
  BankScreen* bank = Bank();
  ASSERT_NE(bank, nullptr);
  ASSERT_TRUE(On(bank->_defaultState));
  EXPECT_FALSE(On(bank->_gearsState));
  EXPECT_EQ(Text(bank->_smallRewardCountTexts[0]), "400");
  EXPECT_EQ(Text(bank->_notEnoughMoneyText), "200");
  Press(*bank->_smallMoneyButtons[0].GetAlive());
  ASSERT_TRUE(UntilCoinsAre(500));
  EXPECT_TRUE(On(bank->_resourcesPlate)) << "the plate waits for the coins to land";
  Run(3.5f);  // the wait, the flight and the counter's count-up
  EXPECT_EQ(Var::Coins(), 500) << "credited once";
  // One entry of 400: the flight moves icons and the counter but must not announce the coins a
  // second time.
  EXPECT_EQ(deltas, std::vector<int>{400});
  EXPECT_FALSE(On(bank->_resourcesPlate));
  EXPECT_EQ(bank->CoinsHeader()->coinsCountText->GetText(), "500");
  EXPECT_EQ(BankEvents(), (std::vector<std::string>{"bank_show", "bank_buy_click", "bank_successful"}));
  EXPECT_NE(LastBankEvent("bank_successful")->args.at("text2").get<std::string>().find("\"Money_400\""),
            std::string::npos);
}

// The huge tier is configured for 10000 but shares its product id with the big one, and the store
// credits 4000 for that id. Label, flight and announcement must follow the credit, and only
// analytics reports 10000.
TEST_F(BankScreenTest, BigAndHugeShareTheirDefaultIdSoBothShowFlyAndAnnounceWhatTheStoreCredits) {
  OpenStore();
  TestSupport::LogLines log;
  BankScreen* bank = OpenFromButton();
  ASSERT_NE(bank, nullptr);
  EXPECT_TRUE(bank->OpenFromButton());
  // The pack labels group thousands with a space, while the header counter checked below shows a
  // plain 4000.
  EXPECT_EQ(Text(bank->_bigRewardCountTexts[0]), "4 000");
  EXPECT_EQ(Text(bank->_hugeRewardCountTexts[0]), "4 000") << "what the store credits for the id";
  EXPECT_EQ(Text(bank->_hugeRewardCountTexts[1]), "4 000");
  const std::string warnings = log.Warnings();
  size_t lines = 0;
  // Counts the occurrences of the warning by searching on from one past the last hit.
  for (size_t at = warnings.find("both grant 4000 coins"); at != std::string::npos;
       at = warnings.find("both grant 4000 coins", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << "two tiers on one id log once: " << warnings;
  Platform::Button& huge = *bank->_hugeMoneyButtons[0].GetAlive();
  auto* flight = huge.GetGameObject().GetComponent<UI::Elements::FlyingMoney>();
  ASSERT_NE(flight, nullptr);
  int icons = 0;
  // Set before the press, so the count includes the first icon.
  flight->ElementAppearedAction = [&icons] { ++icons; };
  Press(huge);
  ASSERT_TRUE(UntilCoinsAre(4000));
  Run(3.5f);
  EXPECT_EQ(Var::Coins(), 4000);
  // One icon stands for MoneyPerSpawn coins, so the flight is sized by the credited 4000 and not
  // by the configured 10000.
  EXPECT_EQ(icons, 4000 / flight->MoneyPerSpawn());
  EXPECT_EQ(deltas, std::vector<int>{4000});
  EXPECT_EQ(bank->CoinsHeader()->coinsCountText->GetText(), "4000");
  EXPECT_NE(LastBankEvent("bank_successful")->args.at("text2").get<std::string>().find("\"Money_10000\""),
            std::string::npos)
      << "analytics keeps the configured amount";
}

// The balance changes at the grant and the fly-in only catches up with it, so closing at any of
// these moments must neither lose nor repeat anything. 0.05 s is 3 frames, still in the wait
// before the icons start; 0.8 s is 48 frames, with icons in the air.
TEST_F(BankScreenTest, ClosingWhileAFlyInWaitsOrRunsLeavesTheCountsTrue) {
  struct Case {
    const char* name;
    bool gears;
    float closeAfter;  // seconds after the grant
  };
  for (const Case& c : {Case{"coins, in the wait", false, 0.05f}, Case{"coins, mid-flight", false, 0.8f},
                        Case{"gears, in the wait", true, 0.05f}, Case{"gears, mid-flight", true, 0.8f}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    OpenStore();
    Var::SetCanShowGearsHeader(true);
    Var::SetGears(30);
    // An hour left on the offer, so the bank picks its gears layout when it opens.
    StartGearsOffer(3600);
    BankScreen* bank = OpenFromButton();
    ASSERT_NE(bank, nullptr);
    ASSERT_TRUE(bank->GearsLayout());
    ASSERT_NE(bank->GearsCounter(), nullptr);
    if (c.gears) {
      Press(*bank->_gearsBuyButton.GetAlive());
      // Waits up to 60 frames for the grant: 30 owned plus 250 from the pack makes 280. The
      // visible count must still be 30 at that point.
      for (int i = 0; i < 60 && Var::Gears() == 30; ++i) Step();
      ASSERT_EQ(Var::Gears(), 280);
      EXPECT_EQ(GearsAgent::VisualGearsCount(), 30) << "the counter goes back to count up";
    } else {
      // In the gears layout the small pack is pressed through index 1, where the default layout
      // uses index 0.
      Press(*bank->_smallMoneyButtons[1].GetAlive());
      ASSERT_TRUE(UntilCoinsAre(400));
    }
    Run(c.closeAfter);
    if (c.closeAfter > 0.5f) {
      auto* flight = c.gears ? bank->_flyingGears.GetAlive()
                             : bank->_smallMoneyButtons[1]->GetGameObject().GetComponent<UI::Elements::FlyingMoney>();
      EXPECT_GT(flight->InFlight(), 0) << "closed with icons in the air";
    }
    // The handle shows when the bank is really gone. After Close the raw pointer must not be used
    // once frames have run.
    Platform::Handle<BankScreen> handle(bank);
    bank->Close();
    Run(1.0f);
    ASSERT_EQ(handle.GetAlive(), nullptr);
    // Two more seconds with no bank, so that a count-up or flight that outlived it would show in
    // the checks below.
    Run(2.0f);
    EXPECT_EQ(GearsAgent::VisualGearsCount(), GearsAgent::GetRealGearsCount());
    // The gears cases announce no coins at all, and the coins cases announce the 400 once although
    // the flight was cut short.
    EXPECT_EQ(deltas, c.gears ? std::vector<int>{} : std::vector<int>{400}) << "announced once";
  }
}

TEST_F(BankScreenTest, AGearsPurchaseCountsUpToTheRealCountAndTheLayoutOutlivesTheOffer) {
  OpenStore();
  Var::SetCanShowGearsHeader(true);
  Var::SetGears(30);
  // 59 seconds show as 00:00:59. The frames do not move the manual clock, so the timer stands
  // still until Advance(60) takes it one second past the end.
  StartGearsOffer(59);
  BankScreen* bank = OpenFromButton();
  ASSERT_NE(bank, nullptr);
  EXPECT_TRUE(On(bank->_gearsState));
  EXPECT_FALSE(On(bank->_defaultState));
  EXPECT_EQ(Text(bank->_gearsCountText), "250");
  EXPECT_EQ(Text(bank->_gearsTimerText), "00:00:59");
  EXPECT_FALSE(On(bank->_lastChanceGO));
  clock.Advance(60);
  Step();
  EXPECT_TRUE(On(bank->_gearsState)) << "chosen once, when shown";
  EXPECT_FALSE(On(bank->_gearsTimerText));
  EXPECT_FALSE(On(bank->_clockIcon));
  EXPECT_TRUE(On(bank->_lastChanceGO));
  // Takes the visible gears count at each label update, which gives the course of the count-up and
  // not just its end.
  std::vector<int> shown;
  Game::GlobalEventDispatcher::Instance().AddListener<Game::Meta::ShouldUpdateGearsLabelEvent>(
      Game::Handler<const Game::Meta::ShouldUpdateGearsLabelEvent&>::Bind(
          owner, [&shown](const Game::Meta::ShouldUpdateGearsLabelEvent&) { shown.push_back(GearsAgent::VisualGearsCount()); }));
  Press(*bank->_gearsBuyButton.GetAlive());
  Run(3.0f);
  EXPECT_EQ(Var::Gears(), 280) << "the offer still sells after its end";
  EXPECT_EQ(GearsAgent::VisualGearsCount(), 280);
  ASSERT_GE(shown.size(), 3u);
  // The first entry is left out of the order check, but the limit of 280 below applies to it as
  // well.
  EXPECT_TRUE(std::is_sorted(shown.begin() + 1, shown.end())) << "counts up, never past the real count";
  EXPECT_LE(*std::max_element(shown.begin(), shown.end()), 280);
  EXPECT_EQ(bank->GearsCounter()->_gearsCountText->GetText(), "280");
  EXPECT_TRUE(BankEvents() == std::vector<std::string>{"bank_show"}) << "the gears offer sends no bank events";
}

// With the gears header off there is no counter to fly to, so the visible count must go straight
// to 280. Half a second is enough here, where the counted version is given three.
TEST_F(BankScreenTest, WithoutTheGearsCounterTheGearsJumpAndNothingFlies) {
  OpenStore();
  Var::SetCanShowGearsHeader(false);
  Var::SetGears(30);
  StartGearsOffer(3600);
  BankScreen* bank = OpenFromButton();
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->GearsCounter(), nullptr);
  EXPECT_TRUE(bank->GearsLayout());
  Press(*bank->_gearsBuyButton.GetAlive());
  Run(0.5f);
  EXPECT_EQ(bank->_flyingGears->InFlight(), 0);
  EXPECT_EQ(GearsAgent::VisualGearsCount(), 280);
}

// A cancelled purchase ends the funnel with bank_error in place of bank_successful, and the same
// bank instance stays open so the player can try again.
TEST_F(BankScreenTest, ACancelledPurchaseSendsTheErrorAndLeavesTheBankAsItWas) {
  OpenStore(Platform::StoreMode::Cancel);
  BankScreen* bank = OpenFromButton();
  ASSERT_NE(bank, nullptr);
  Press(*bank->_smallMoneyButtons[0].GetAlive());
  Run(1.0f);
  EXPECT_EQ(BankEvents(), (std::vector<std::string>{"bank_show", "bank_buy_click", "bank_error"}));
  EXPECT_EQ(Var::Coins(), 0);
  EXPECT_TRUE(deltas.empty());
  EXPECT_EQ(Bank(), bank);
  EXPECT_FALSE(bank->IsClosing());
}

TEST_F(BankScreenTest, BadTiersAndNeedsAreRefusedOrCreditNothing) {
  OpenStore();
  // The small tier is left without a product id, which hides both of its buttons and logs an
  // error. The big tier points at a shield product, which has no coin amount to show.
  Remote({{"purchases_money_small_id", ""}, {"purchases_money_big_id", "in.app.shields.opt1.usd3"}});
  TestSupport::LogLines log;
  BankScreen* bank = OpenFromButton();
  ASSERT_NE(bank, nullptr);
  EXPECT_FALSE(On(bank->_smallMoneyButtons[0]));
  EXPECT_FALSE(On(bank->_smallMoneyButtons[1]));
  EXPECT_NE(log.Errors().find("the small pack has no product id"), std::string::npos) << log.Errors();
  EXPECT_EQ(Text(bank->_bigRewardCountTexts[0]), "") << "not a coin pack";
  // The big button can still be pressed although its label is blank. The purchase then has to end
  // with no coins, no announcement and no icons in flight.
  Platform::Button& big = *bank->_bigMoneyButtons[0].GetAlive();
  Press(big);
  Run(2.5f);
  EXPECT_EQ(Var::Coins(), 0);
  EXPECT_TRUE(deltas.empty());
  EXPECT_EQ(big.GetGameObject().GetComponent<UI::Elements::FlyingMoney>()->InFlight(), 0);
  // Negative needs count as 0, so nothing is missing and the plate stays hidden.
  bank->SetNotEnoughResources(-5, -5);
  EXPECT_FALSE(On(bank->_resourcesPlate));
  EXPECT_NE(log.Warnings().find("below 0 counts as 0"), std::string::npos);
}

}  // namespace
}  // namespace UiTests
