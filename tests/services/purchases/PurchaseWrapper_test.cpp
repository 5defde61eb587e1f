// A selling screen buying through its wrapper, on the store stand-in and the
// game's own screens: one purchase at a time, one callback, the lock always
// freed, extras granted once.
#include "ui/framework/PurchaseWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "PurchaseFixture.h"
#include "core/data/PlayerPreferences.h"
#include "core/scene/Data.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "platform/store/PurchaseChooser.h"
#include "ui/ScreenFixture.h"
#include "ui/framework/PurchaseContext.h"
#include "ui/framework/PurchaseWaitScreen.h"
#include "ui/framework/StoreLink.h"

namespace PurchaseTests {
namespace {

using Game::Var;
using UI::PurchaseWrapper;

// A shop screen with its wrapper, counting its callbacks.
class TestShopScreen final : public UI::BaseScreen {
 public:
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::PurchaseWaitScreen; }
  void Buy(const std::string& id, const UI::PurchaseExtras& extras = {}) {
    if (!wrapper) wrapper = std::make_unique<PurchaseWrapper>(*this);
    wrapper->StartPurchase(id, [this] { ++completed; }, [this] { ++failed; }, extras);
  }
  std::unique_ptr<PurchaseWrapper> wrapper;
  int completed = 0, failed = 0;
};

// Holds its answer until the test gives it, as a player who never chooses.
class HeldChooser final : public Platform::IPurchaseChooser {
 public:
  void Choose(const Platform::Product&, std::function<void(Platform::PurchaseChoice)> answer) override {
    held = std::move(answer);
  }
  std::function<void(Platform::PurchaseChoice)> held;
};

class PurchaseWrapperTest : public UiTests::ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    Platform::Clock::Set(&clock);
    Game::GlobalSettings::ResetForTests();
    Game::GlobalSettings::SetWeaponConfig(SmallWeaponCatalogue());
    Purchases::PurchaseManager::ResetForTests();
    Purchases::BindStoreLink();
    Game::LevelServices::Init(false);
    shop = engine->CreateGameObject("Shop")->AddComponent<TestShopScreen>();
  }
  void TearDown() override {
    Game::LevelServices::DeInit();
    Purchases::PurchaseManager::ResetForTests();
    Game::GlobalSettings::ResetForTests();
    Platform::Clock::Set(nullptr);
    ContentScreenTest::TearDown();
  }
  void OpenStore(Platform::StoreMode mode = Platform::StoreMode::Buy) {
    Platform::StoreSettings s;
    s.dataFolder = storeData.Path();
    s.mode = mode;
    store = engine->AddSubsystem(std::make_unique<Platform::StoreService>(s));
    Purchases::PurchaseManager::Instance().Setup();
    Step(3);
  }
  // Frames as a level scene runs them: its services first.
  void Step(int n, float dt = UiTests::kFrame) {
    for (int i = 0; i < n; ++i) {
      Game::LevelServices::Update();
      engine->Step(dt);
    }
  }
  UI::PurchaseWaitScreen* Wait() const {
    return dynamic_cast<UI::PurchaseWaitScreen*>(manager->TryGetScreen(Game::UIScreens::PurchaseWaitScreen));
  }
  bool NoConnectionShown() const {
    auto* w = Wait();
    return w && w->_noConnectionState->ActiveSelf() && !w->IsClosing();
  }
  bool WaitClosing() const { return !Wait() || Wait()->IsClosing(); }

  Platform::ManualClock clock{1'893'499'200};
  TestSupport::TempFolder storeData;
  Platform::StoreService* store = nullptr;
  TestShopScreen* shop = nullptr;
};

TEST_F(PurchaseWrapperTest, ABuyGrantsOnceCallsBackOnceAndFreesTheLock) {
  OpenStore();
  TestSupport::LogCapture log;
  shop->Buy("in.app.money.opt1.usd3");
  ASSERT_NE(Wait(), nullptr) << "the wait screen covers the game";
  EXPECT_TRUE(PurchaseWrapper::IsPurchaseInProgress());
  shop->Buy("in.app.money.opt1.usd3");  // the second tap
  EXPECT_EQ(log.Count("Some purchase is already in progress"), 1);
  Step(6);
  EXPECT_EQ(Var::Coins(), 400);
  EXPECT_EQ(shop->completed, 1);
  EXPECT_EQ(shop->failed, 0);
  EXPECT_FALSE(PurchaseWrapper::IsPurchaseInProgress());
  EXPECT_TRUE(WaitClosing());
  EXPECT_EQ(UI::StoreLink::SubscriptionCount(), 0u);
  Step(30);
  EXPECT_EQ(Var::Coins(), 400);
  EXPECT_EQ(shop->completed, 1);
}

TEST_F(PurchaseWrapperTest, HowTheStoreEndsAPurchaseDecidesCallbackAndWaitScreen) {
  struct Case {
    const char* name;
    Platform::StoreMode mode;
    int failed;
    bool noConnection;
  } cases[] = {
      {"cancelled: the screen's failure", Platform::StoreMode::Cancel, 1, false},
      {"declined: the screen's failure", Platform::StoreMode::Decline, 1, false},
      {"unknown: failure and no connection", Platform::StoreMode::Unknown, 1, true},
      {"store unavailable: no connection instead of the failure", Platform::StoreMode::Unavailable, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    OpenStore(c.mode);
    shop->Buy("in.app.money.opt1.usd3", {{}, -1, 20, true, "test"});
    Step(4);
    EXPECT_EQ(shop->failed, c.failed);
    EXPECT_EQ(shop->completed, 0);
    EXPECT_EQ(NoConnectionShown(), c.noConnection);
    EXPECT_FALSE(PurchaseWrapper::IsPurchaseInProgress());
    EXPECT_FALSE(prefs.HasKey(UI::PurchaseContextStore::Key("in.app.money.opt1.usd3"))) << "failure drops extras";
    EXPECT_EQ(Var::Coins(), 0);
  }
}

TEST_F(PurchaseWrapperTest, OtherProductsNeitherCompleteNorFailTheCurrentPurchaseThroughItsCallbacks) {
  OpenStore();
  auto chooser = std::make_shared<HeldChooser>();
  store->SetChooser(chooser);
  shop->Buy("in.app.money.opt1.usd3");
  Step(2);
  UI::StoreLink::RaisePurchaseCompleted("in.app.gears.opt1.usd5");  // a restore arriving meanwhile
  EXPECT_TRUE(PurchaseWrapper::IsPurchaseInProgress());
  const std::string other = "in.app.shields.opt1.usd3";
  UI::StoreLink::RaisePurchaseFailed(&other, Platform::PurchaseFailureReason::UserCancelled);
  EXPECT_FALSE(PurchaseWrapper::IsPurchaseInProgress()) << "ended";
  EXPECT_EQ(shop->completed + shop->failed, 0) << "without its callbacks";
  // The store still answers for the first: granted, nobody called back.
  chooser->held(std::nullopt);
  Step(4);
  EXPECT_EQ(Var::Coins(), 400);
  EXPECT_EQ(shop->completed, 0);
}

TEST_F(PurchaseWrapperTest, AChooserThatNeverAnswersFreesTheLockAtSixtySecondsAndALateBuyGrantsOnce) {
  OpenStore();
  auto chooser = std::make_shared<HeldChooser>();
  store->SetChooser(chooser);
  shop->Buy("in.app.money.opt1.usd3");
  Step(59 * 60);
  EXPECT_TRUE(PurchaseWrapper::IsPurchaseInProgress()) << "59 s";
  // Two long frames (the app was in the background) count as short ones.
  Step(2, 30.0f);
  EXPECT_TRUE(PurchaseWrapper::IsPurchaseInProgress());
  Step(60);
  EXPECT_FALSE(PurchaseWrapper::IsPurchaseInProgress()) << "60 s";
  EXPECT_EQ(shop->failed, 1) << "as Unknown";
  EXPECT_TRUE(NoConnectionShown());
  chooser->held(std::nullopt);
  Step(4);
  EXPECT_EQ(Var::Coins(), 400);
  EXPECT_EQ(shop->completed, 0);
  Step(4);
  EXPECT_EQ(Var::Coins(), 400) << "once";
}

TEST_F(PurchaseWrapperTest, AScreenGoneMidPurchaseFreesLockAndSubscriptions) {
  // The reload takes the shop, its wrapper and the wait screen in one go.
  Platform::Registry::Instance().RegisterScene("Tests/Shop", [this] {
    engine->Instantiate(Platform::Template{UI::kScreenRootTemplate});
    shop = engine->CreateGameObject("Shop")->AddComponent<TestShopScreen>();
  });
  for (bool reload : {false, true}) {
    SCOPED_TRACE(reload ? "the scene reloads" : "the screen is destroyed");
    TearDown();
    prefs.DeleteAll();
    SetUp();
    OpenStore();
    if (reload) {
      engine->LoadScene("Tests/Shop");
      Step(1);
      manager = UI::ScreenManager::Instance();
    }
    auto chooser = std::make_shared<HeldChooser>();
    store->SetChooser(chooser);
    shop->Buy(reload ? "in.app.money.opt1.usd4" : "in.app.money.opt1.usd3");
    ASSERT_NE(Wait(), nullptr);
    Step(2);
    if (reload)
      engine->LoadScene("Tests/Shop");
    else
      engine->Destroy(&shop->GetGameObject());
    Step(2);
    EXPECT_FALSE(PurchaseWrapper::IsPurchaseInProgress());
    EXPECT_EQ(UI::StoreLink::SubscriptionCount(), 0u);
    chooser->held(std::nullopt);
    Step(4);
    EXPECT_EQ(Var::Coins(), 400) << "still granted";
  }
}

TEST_F(PurchaseWrapperTest, WhileAProductsDeliveryWaitsItCannotBeBoughtAgain) {
  OpenStore();
  Var::SetStarterPackGunId(-1);  // no gun offered: the pack waits
  shop->Buy("in.app.starter.usd3", {{}, -1, 20, false, "starter_pack_extended"});
  Step(4);
  EXPECT_FALSE(Var::StarterPackPurchased());
  EXPECT_FALSE(PurchaseWrapper::IsPurchaseInProgress());
  shop->Buy("in.app.starter.usd3");
  Step(4);
  EXPECT_EQ(shop->failed, 1) << "ExistingPurchasePending";
  EXPECT_TRUE(prefs.HasKey(UI::PurchaseContextStore::Key("in.app.starter.usd3"))) << "the waiting one's extras stay";
  Var::SetStarterPackGunId(5);
  Purchases::PurchaseRewardLogic::TryRestore();
  Step(2);
  EXPECT_TRUE(Var::StarterPackPurchased());
  EXPECT_EQ(Var::ShieldBoosterCount(), 20) << "the extras of the first attempt, once";
  EXPECT_FALSE(prefs.HasKey(UI::PurchaseContextStore::Key("in.app.starter.usd3")));
}

TEST_F(PurchaseWrapperTest, EnergyIsRefusedOutsideAnEvent) {
  OpenStore();
  TestSupport::LogCapture log;
  shop->Buy("in.app.event.energy.usd3");
  EXPECT_FALSE(PurchaseWrapper::IsPurchaseInProgress());
  EXPECT_EQ(Wait(), nullptr);
  EXPECT_NE(log.Text().find("no live event"), std::string::npos);
}

// The extended starter pack: the pinned gun and the extras come with the
// grant, also when the game is killed between the payment and the delivery.
TEST_F(PurchaseWrapperTest, ExtrasAreGrantedOnceAlsoAfterAKillBeforeDelivery) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed before the delivery" : "delivered");
    // Each its own pack: the store's ledger outlives the cases.
    const std::string pack = killed ? "in.app.starter.usd4" : "in.app.starter.usd3";
    TearDown();
    prefs.DeleteAll();
    SetUp();
    OpenStore();
    Var::SetOwnedWeapon(1);
    Var::SetStarterPackGunId(5);
    auto chooser = std::make_shared<HeldChooser>();
    store->SetChooser(chooser);
    shop->Buy(pack, {{}, -1, 20, true, "starter_pack_extended"});
    Step(2);
    Var::SetStarterPackGunId(11);  // another offer came meanwhile
    ASSERT_TRUE(chooser->held);
    chooser->held(std::nullopt);  // paid: in the store's ledger now
    if (killed) {
      // No more frames; a new session on what was stored.
      Game::LevelServices::DeInit();
      engine.reset();
      Purchases::PurchaseManager::ResetForTests();
      Platform::EngineConfig cfg;
      cfg.assetsRoot = Platform::DefaultAssetsRoot();
      engine = std::make_unique<Platform::Engine>(cfg);
      Game::LevelServices::Init(false);
      Purchases::BindStoreLink();
      OpenStore();
    }
    Step(4);
    EXPECT_EQ(Var::GetOwnedWeapons(), (std::vector<int32_t>{1, 5})) << "the gun pinned at purchase";
    EXPECT_EQ(Var::ShieldBoosterCount(), 20);
    EXPECT_TRUE(Var::ShieldBoosterOfferShown());
    EXPECT_FALSE(prefs.HasKey(UI::PurchaseContextStore::Key(pack)));
    Purchases::PurchaseRewardLogic::TryRestore();
    EXPECT_EQ(Var::ShieldBoosterCount(), 20) << "once";
    if (killed) shop = nullptr;  // gone with the old engine
  }
}

// The extended gun offer: its outfit, helicopter and renewal mark come with
// the weapon's grant; a purchase just made selects them, once.
TEST_F(PurchaseWrapperTest, TheExtendedGunOffersExtrasComeWithTheWeaponOnce) {
  const std::string product = "in.app.pistol_prem.5.default";  // gun 11's own
  std::ifstream in(std::string(Platform::DefaultAssetsRoot()) + "/Configs/WeaponCustomizationConfig.json");
  auto weapons = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
  nlohmann::json::parse(in).get_to(*weapons);
  Game::GlobalSettings::SetWeaponConfig(weapons);
  OpenStore();
  Var::SetOwnedWeapon(1);
  Game::DataStorage::Data::Preferences().SetGunOfferExtendedSlotNeedUpdate(false);
  UI::PurchaseExtras extras;
  extras.screen = UI::PurchaseExtras::kGunOfferExtendedScreen;
  extras.helicopter = 3;
  shop->Buy(product, extras);
  Step(4);
  EXPECT_EQ(shop->completed, 1);
  EXPECT_TRUE(Game::GlobalSettings::IsWeaponSkinOpen(11));
  EXPECT_TRUE(Game::GlobalSettings::IsHelicopterSkinOpen(3));
  EXPECT_EQ(Var::HelicopterSkinInfoId(), 3) << "bought now: selected";
  EXPECT_TRUE(Game::DataStorage::Data::Preferences().GunOfferExtendedSlotNeedUpdate()) << "the next offer renews";
  EXPECT_EQ(Var::ShieldBoosterCount(), 0) << "outfit or helicopter without shields: none asked";
  EXPECT_FALSE(prefs.HasKey(UI::PurchaseContextStore::Key(product)));
  Purchases::PurchaseRewardLogic::TryRestore();
  Step(2);
  const auto owned = Var::GetOwnedHelicopters();
  ASSERT_TRUE(owned);
  EXPECT_EQ(std::count(owned->begin(), owned->end(), 3), 1)
      << "granted once";
  Game::GlobalSettings::ResetForTests();
}

}  // namespace
}  // namespace PurchaseTests
