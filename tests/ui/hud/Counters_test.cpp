// The coins counter's count-ups and the flying currency's icons.
#include <gtest/gtest.h>

#include "core/data/Var.h"
#include "meta/currency/MoneyAgent.h"
#include "ui/ScreenFixture.h"
#include "ui/hud/FlyingMoney.h"
#include "ui/hud/IngameCoinsHeader.h"
#include "ui/hud/LevelBar.h"

namespace UiTests {
namespace {

using Game::Meta::MoneyAgent;
using UI::Elements::IngameCoinsHeader;

// Plays balance changes against the coins label of a shown level bar, and runs of flying icons
// against a component built by hand, then samples text, scale and counters at chosen moments. The
// coin cases change the stored balance through MoneyAgent or dispatch its event themselves, and
// read the label between steps. The icon cases store spawn times and count callbacks in the
// fixture, to be compared once some time has passed.
class CoinsTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    Game::Var::SetCoins(100);
    bar = ShowAs<UI::LevelBar>(Game::UIScreens::LevelBar);
    coins = bar->GetUIComponent(Game::UIComponents::Money)->GetComponent<IngameCoinsHeader>();
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests use coins
    // without checking it again.
    ASSERT_NE(coins, nullptr);
    Frame();
  }
  std::string Shown() const { return coins->coinsCountText->GetText(); }
  float Scale() const { return coins->coinsCountText->GetGameObject().GetTransform().LocalScale().x; }
  UI::LevelBar* bar = nullptr;
  IngameCoinsHeader* coins = nullptr;
};

TEST_F(CoinsTest, AGainPopsTheLabelAndCountsUp) {
  EXPECT_EQ(Shown(), "100");
  MoneyAgent::ChangeMoneyAmount(50, Game::MoneyChangeSource::Level, "", false);
  Seconds(0.15f);
  EXPECT_NEAR(Scale(), IngameCoinsHeader::kPopFactor, 0.02f);
  Seconds(0.45f);
  // At 0.6 s the label may hold neither the old 100 nor the final 150, which proves that it passes
  // through values in between.
  const int midway = std::stoi(Shown());
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 150);
  Seconds(0.8f);
  EXPECT_EQ(Shown(), "150");
  EXPECT_NEAR(Scale(), 1.0f, 0.02f);
}

TEST_F(CoinsTest, ASpendCountsDownFromTheOldBalance) {
  Game::Var::SetCoins(130);
  // The label was set up with 100; Init makes it start from 130 before the spend.
  coins->Init();
  MoneyAgent::ChangeMoneyAmount(-30, Game::MoneyChangeSource::Bank, "", false);
  Frame();
  EXPECT_LE(std::stoi(Shown()), 130);
  EXPECT_GT(std::stoi(Shown()), 125);
  Seconds(1.4f);
  EXPECT_EQ(Shown(), "100");
}

TEST_F(CoinsTest, ASecondChangeFinishesTheFirstCountAtOnce) {
  MoneyAgent::ChangeMoneyAmount(50, Game::MoneyChangeSource::Level, "", false);
  Seconds(0.3f);
  // Comes at 0.3 s, while the first count still runs. Its end value has to be on the label within
  // this call, as no frame passes before the check.
  MoneyAgent::ChangeMoneyAmount(20, Game::MoneyChangeSource::Level, "", false);
  EXPECT_EQ(Shown(), "150") << "the first count-up jumped to its end";
  Frame();
  EXPECT_GE(std::stoi(Shown()), 150);
  Seconds(1.4f);
  EXPECT_EQ(Shown(), "170");
  EXPECT_NEAR(Scale(), 1.0f, 0.02f);
}

TEST_F(CoinsTest, ALossLargerThanTheBalanceShownCountsDownToZero) {
  Game::Var::SetCoins(0);
  // Dispatched by hand with the balance already at 0: the count starts at balance minus change, 0
  // - (-10) = 10, not at the 100 the fixture began with.
  Game::GlobalEventDispatcher::Instance().Dispatch(MoneyAgent::MoneyAmountChangedEvent(-10));
  Frame();
  EXPECT_LE(std::stoi(Shown()), 10);
  EXPECT_GE(std::stoi(Shown()), 9);
  Seconds(1.4f);
  EXPECT_EQ(Shown(), "0");
}

class FlyingMoneyTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    Platform::Registry::Instance().RegisterTemplate("Tests/Coin", [] {
      Platform::GameObject* root = Platform::Engine::Current().CreateGameObject("Coin");
      root->AddComponent<Platform::RectTransform>()->sizeDelta = {60, 60};
      Platform::GameObject* icon = Platform::Engine::Current().CreateGameObject("Icon", &root->GetTransform());
      icon->AddComponent<Platform::RectTransform>()->sizeDelta = {60, 60};
      return root;
    });
    Platform::GameObject* go = engine->CreateGameObject("Flying");
    go->AddComponent<Platform::RectTransform>();
    fly = go->AddComponent<UI::Elements::FlyingMoney>();
    fly->_flyMoneyPrefab = Platform::Template{"Tests/Coin"};
    // Times are relative to started, so a test sets that right before StartMoneyFly.
    fly->ElementAppearedAction = [this] { spawnedAt.push_back(Platform::Time::UnscaledTime() - started); };
    fly->ElementDestroyedAction = [this] { ++landed; };
    fly->AllElementsDestroyed = [this] { ++allLanded; };
    Frame();
  }
  UI::Elements::FlyingMoney* fly = nullptr;
  double started = 0;
  std::vector<double> spawnedAt;
  int landed = 0, allLanded = 0, finished = 0;
};

TEST_F(FlyingMoneyTest, NineUnitsFlyNoIconButStillFinish) {
  Platform::Time::SetTimeScale(0);  // the flight runs on real time
  started = Platform::Time::UnscaledTime();
  // Too few units for one icon, yet the callback must come, or a caller waiting for it would never
  // go on.
  fly->StartMoneyFly(9, [this] { ++finished; });
  Seconds(1.3f);
  EXPECT_EQ(finished, 0);
  Seconds(0.2f);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(spawnedAt.empty());
  Platform::Time::SetTimeScale(1);
}

TEST_F(FlyingMoneyTest, AHundredUnitsSpawnTenIconsATenthOfASecondApart) {
  started = Platform::Time::UnscaledTime();
  fly->StartMoneyFly(100, [this] { ++finished; });
  Seconds(1.0f);
  ASSERT_EQ(spawnedAt.size(), 10u);
  for (size_t i = 0; i < spawnedAt.size(); ++i) EXPECT_NEAR(spawnedAt[i], 0.1 * i, 0.04) << "icon " << i;
  Seconds(0.5f);
  EXPECT_EQ(finished, 1) << "called after one flight time";
  // At 1.5 s the icon spawned at 0.9 s has flown for only 0.6 s.
  EXPECT_LT(landed, 10) << "while the last icons still fly";
  Seconds(1.2f);
  EXPECT_EQ(landed, 10);
  EXPECT_EQ(allLanded, 1);
  EXPECT_EQ(fly->InFlight(), 0);
}

}  // namespace
}  // namespace UiTests
