// The win screen's chain, driven headless through its real widgets, taps and
// the back key: which steps run, what is paid, and how the screen closes.
#include <gtest/gtest.h>

#include <fstream>

#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/levels/LevelChoice.h"
#include "core/settings/GlobalSettings.h"
#include "flow/level/LevelConfigWrapper.h"
#include "platform/engine/Random.h"
#include "ui/ScreenFixture.h"
#include "ui/hud/LevelProgressScreen.h"
#include "meta/economy/GunShopResolver.h"
#include "meta/events/EventUtils.h"
#include "ui/results/ChestOffer.h"
#include "ui/results/GearsPlates.h"
#include "ui/results/MoneyPlate.h"
#include "ui/results/Progress.h"
#include "ui/results/WeaponShop.h"
#include "ui/map/MapGpsScreen.h"
#include "ui/results/WinScreen.h"
#include "platform/ui/UiSystem.h"
#include "support/LogLines.h"
#include "ui/economy/BankScreen.h"
#include "ui/economy/GearsTutorialScreen.h"
#include "ui/economy/NotEnoughGearsScreen.h"
#include "platform/engine/DefaultAssets.h"

namespace UiTests {
namespace {

using Game::LevelType;
using Game::UIScreens;
using Game::Var;
using Game::WinResultData;
using UI::WinScreen;
using Type = UI::WinScreen::ScreenType;
namespace W = UI::WinScreenElements;

// Reads a config from the default assets' Configs folder into a new object. A file that cannot be
// opened leaves nothing to parse, and the parser then throws, so the test fails here and not later
// on an empty catalogue.
template <typename T>
std::shared_ptr<T> Catalogue(const char* file) {
  std::ifstream in(std::string(Platform::DefaultAssetsRoot()) + "/Configs/" + file);
  auto c = std::make_shared<T>();
  nlohmann::json::parse(in).get_to(*c);
  return c;
}

// Answers one level type for every level.
class FixedLevelChoice final : public Game::ILevelChoice {
 public:
  // Public and mutable, so a test can change the answer between two calls without installing
  // another choice.
  LevelType type = LevelType::Simple;
  LevelType GetLevelType(int32_t, bool) override { return type; }
  std::shared_ptr<const Game::TutorialPatternsConfig> GetTutorialLevel(int32_t) override { return nullptr; }
};

// As a classic level these counts pay 45. Eight simple enemies alone pay 40 further down, 5 each,
// so 15 of the 45 come from the three simple ones and 30 from the armored enemy and the hostages.
const WinResultData kCounts{3, 1, 0, 2, 1, false};  // 3 simple, 1 armored, 2 hostages, 1 big enemy

// For the static rules, which are asked without showing a win screen. The global level choice
// points at this fixture's member, so TearDown has to put the game's own choice back before the
// member is destroyed.
class WinRulesTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Game::LevelChoice::Install(&choice);
  }
  void TearDown() override {
    Game::InstallLevelChoice();
    ScreenTest::TearDown();
  }
  FixedLevelChoice choice;
};

TEST_F(WinRulesTest, TheExtraStepFollowsTheSequenceFromItsStartAndItsUnlockLevels) {
  struct Case {
    const char* sequence;  // nullptr: the default
    int level, eventWins;
    Type expected;
  };
  // The default rows fit the index (C - 4 + event wins) mod 7: level 3 wraps round to 6, and level
  // 6 with one event win gives 3. Own sequences wrap by their own length, so at level 6 " , "
  // gives 2 mod 2 = 0, an empty entry that means the gun shop. An unknown word gives None.
  const Case cases[] = {
      {nullptr, 3, 0, Type::None},      // index 6, "x3", locked until the third level is won
      {nullptr, 4, 0, Type::MoneyX3},   // index 0
      {nullptr, 6, 0, Type::Chests},    // index 2, unlocked at 5
      {nullptr, 6, 1, Type::MoneyX3},   // an event win moves the sequence on (index 3)
      {"", 6, 0, Type::None},
      {" , ", 6, 0, Type::GunShop},     // blanks removed: two empty entries
      {"x3, ,chests", 5, 0, Type::GunShop},
      {"x3,bogus,chests", 5, 0, Type::None},
      {"chests", 5, 0, Type::None},     // C - 1 below "chests_start_level"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.sequence ? c.sequence : "(default)") << " at C " << c.level);
    // A null sequence sends no key, which leaves the default in force, while an empty string is
    // sent as a value and yields no extra step.
    Remote(c.sequence ? nlohmann::json{{"winscreen_sequence", c.sequence}} : nlohmann::json::object());
    Var::SetCurrentLevel(c.level);
    Var::SetTotalEventLevelsWon(c.eventWins);
    EXPECT_EQ(WinScreen::GetCurrentScreenType(), c.expected);
  }
}

TEST_F(WinRulesTest, CoinsFollowTheLevelTypeOrTheStartedBonus) {
  Var::SetCurrentLevel(4);
  choice.type = LevelType::CoverMode;
  EXPECT_EQ(WinScreen::MoneyToAdd(kCounts, nullptr), 11);
  choice.type = LevelType::Simple;
  EXPECT_EQ(WinScreen::MoneyToAdd(kCounts, nullptr), 45) << "big enemies earn nothing in classic levels";
  auto bonus = std::make_shared<Game::Configs::BonusLevel>();
  bonus->reward = 500;
  EXPECT_EQ(WinScreen::MoneyToAdd(kCounts, bonus), 45) << "a bonus not started pays by the counts";
  // The same bonus object is used again, so the started flag alone decides. The bonus replaces the
  // pay by counts and is not added to it: 500, not 545.
  bonus->levelStarted = true;
  EXPECT_EQ(WinScreen::MoneyToAdd(kCounts, bonus), 500);
}

TEST_F(WinRulesTest, BossRewardLevelsAndTheirGoldenTurns) {
  struct Case {
    int level;
    bool boss, golden, map;
  };
  // The levels are one past the level won, so 21 means level 20 was won. Winning 10 brings the map
  // without a boss reward, and 141 is a boss level after the first golden one that is not golden
  // itself.
  for (Case c : {Case{11, false, false, true}, Case{21, true, false, true}, Case{131, true, true, true},
                 Case{251, true, true, true}, Case{141, true, false, true}, Case{10, false, false, false}}) {
    Var::SetCurrentLevel(c.level);
    EXPECT_EQ(WinScreen::ShouldShowBossReward(), c.boss) << c.level;
    // The golden rule is asked only where a boss reward shows; the false in the other rows is not
    // checked.
    if (c.boss) {
      EXPECT_EQ(WinScreen::IsGoldenBossLevel(), c.golden) << c.level;
    }
    EXPECT_EQ(WinScreen::ShouldShowMap(), c.map) << c.level;
  }
}

// Runs the whole screen on the real weapon catalogue with a fixed level choice. The config, the
// costs, the level choice and the progress screen's flag are global, so each test starts from
// known values and TearDown undoes the installed ones.
class WinScreenTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    Game::GlobalSettings::SetWeaponConfig(Catalogue<Game::Configs::WeaponCustomizationConfig>("WeaponCustomizationConfig.json"));
    Game::Configs::WeaponCostConfigs::ResetForTests();
    Game::LevelChoice::Install(&choice);
    UI::LevelProgressScreen::IsShowed = false;
    // A fixed seed makes the random draws the same on every run.
    Platform::Random::InitState(7);
  }
  void TearDown() override {
    Game::InstallLevelChoice();
    Game::GlobalSettings::ResetForTests();
    Game::Configs::WeaponCostConfigs::ResetForTests();
    ContentScreenTest::TearDown();
  }
  // Shows the screen for the win of level currentLevel - 1 and starts its chain. The close handler
  // is added before Init, so a close during the start would be counted too. The returned pointer
  // is valid only while the screen lives; after a close, ask `handle`.
  WinScreen* Win(int currentLevel, LevelType type = LevelType::Simple, bool isEvent = false,
                 WinScreen::Bonus bonus = nullptr, const WinResultData& counts = kCounts) {
    Var::SetCurrentLevel(currentLevel);
    auto* win = ShowAs<WinScreen>(UIScreens::LevelCompleteScreen);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and null is returned.
    EXPECT_NE(win, nullptr);
    if (!win) return nullptr;
    handle = win;
    win->onClose.Add(Game::Handler<UI::BaseScreen&>::Bind(owner, [this](UI::BaseScreen&) { ++closes; }));
    win->Init(currentLevel - 1, type, counts, std::move(bonus), isEvent);
    return win;
  }
  // Frames until the last step ran (at most `seconds`).
  bool UntilLastStep(float seconds = 8) {
    // The steps are looked at before a frame is run, so a chain that has already ended costs no
    // time. False means that the time ran out or that the screen was destroyed on the way.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      WinScreen* w = handle.GetAlive();
      if (!w) return false;
      const auto& steps = w->Steps();
      if (std::find(steps.begin(), steps.end(), "last") != steps.end()) return true;
      Frame();
    }
    return false;
  }
  static bool On(const Platform::GameObject* g) { return g && g->ActiveInHierarchy(); }
  template <typename T>
  static bool On(const Platform::Handle<T>& h) {
    // A game object is tested directly and a component through its object. The branch is chosen at
    // compile time because a game object handle need not have GetGameObject. A dead handle counts
    // as off in both.
    if constexpr (std::is_same_v<T, Platform::GameObject>) return On(h.GetAlive());
    else return h.GetAlive() && On(&h->GetGameObject());
  }
  FixedLevelChoice choice;
  Platform::Handle<WinScreen> handle;
  // Counts closes over the whole test, and Win does not reset it, so a test that opens several
  // screens must clear it itself.
  int closes = 0;
};

TEST_F(WinScreenTest, AfterTheSecondLevelOnlyTheMoneyPlateAndContinueShow) {
  WinScreen* win = Win(3);
  ASSERT_TRUE(UntilLastStep());
  EXPECT_EQ(win->LastStepType(), Type::None);
  EXPECT_TRUE(On(win->_moneyPlate->_defaultPlate));
  EXPECT_FALSE(On(win->_moneyPlate->_triplePlate));
  EXPECT_EQ(win->_moneyPlate->_defaultTextField->GetText(), "+45");
  EXPECT_FALSE(On(win->_weaponShop));
  EXPECT_FALSE(On(win->_chestOffer));
  // The last step has run but the plate has not paid yet; this second takes it to the state in
  // which it does.
  Seconds(1.0f);
  EXPECT_EQ(Var::Coins(), 45) << "paid at the plate's idle state";
  ASSERT_TRUE(On(win->_continueButton));
  Tap(*win->_continueButton.GetAlive());
  Seconds(0.5f);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(handle.GetAlive(), nullptr);
  EXPECT_EQ(Var::Coins(), 45) << "paid once";
}

TEST_F(WinScreenTest, AfterTheThirdLevelTheX3PlateComesWithTheGunShopAndAGunIsBoughtOnce) {
  // The number of owned weapons decides how many guns are offered, and one gives a single slot.
  // The coins are well above its price, so the purchase cannot fail for lack of money.
  Var::SetOwnedWeapon(1);
  Var::SetCoins(5000);
  WinScreen* win = Win(4);
  ASSERT_TRUE(UntilLastStep());
  EXPECT_EQ(win->LastStepType(), Type::MoneyX3);
  EXPECT_TRUE(On(win->_moneyPlate->_triplePlate));
  ASSERT_TRUE(On(win->_weaponShop));
  W::WeaponShop* shop = win->_weaponShop.GetAlive();
  ASSERT_EQ(shop->OfferedSkins().size(), 1u) << "one weapon owned: one soft gun";
  W::WeaponShopSlot* slot = shop->_oneSlotPlate->_slots[0].GetAlive();
  ASSERT_TRUE(On(slot->_buyButton));
  const int price = Game::Configs::WeaponCostConfigs::Instance().GetCost(slot->Skin()->Name);
  ASSERT_GT(price, 0);
  // Lets the level's own coins arrive before the balance is noted. Otherwise they could land after
  // the purchase and hide part of the price.
  Seconds(1.0f);
  const int before = Var::Coins();
  Tap(*slot->_buyButton.GetAlive());
  EXPECT_TRUE(slot->Bought());
  EXPECT_EQ(Var::Coins(), before - price);
  EXPECT_EQ(Var::WeaponSkinInfoId(), slot->Skin()->Id) << "equipped";
  EXPECT_TRUE(Game::GlobalSettings::IsWeaponSkinOpen(slot->Skin()->Id));
  EXPECT_FALSE(On(slot->_buyButton));
  // Called directly because the button is hidden by now. The slot itself has to refuse a second
  // payment, not just its button.
  slot->TryBuy();
  EXPECT_EQ(Var::Coins(), before - price) << "a bought slot is paid once";
  EXPECT_EQ(closes, 0);
  PressBack();
  EXPECT_EQ(closes, 0) << "the back key waits for the no-thanks button";
  Seconds(2.0f);
  ASSERT_TRUE(shop->NoThanksShown());
  PressBack();
  Seconds(0.5f);
  EXPECT_EQ(closes, 1);
}

TEST_F(WinScreenTest, AShortPurchaseChangesNothing) {
  Var::SetOwnedWeapon(1);
  WinScreen* win = Win(4);
  ASSERT_TRUE(UntilLastStep());
  W::WeaponShopSlot* slot = win->_weaponShop->_oneSlotPlate->_slots[0].GetAlive();
  ASSERT_NE(slot, nullptr);
  Seconds(1.0f);
  const int price = Game::Configs::WeaponCostConfigs::Instance().GetCost(slot->Skin()->Name);
  // Set after the wait, so the level's coins cannot make up the difference. One coin is missing,
  // and that is the "1" the bank shows.
  Var::SetCoins(price - 1);
  slot->TryBuy();
  EXPECT_FALSE(slot->Bought());
  EXPECT_EQ(Var::Coins(), price - 1);
  EXPECT_FALSE(Game::GlobalSettings::IsWeaponSkinOpen(slot->Skin()->Id));
  // The shortfall opens the bank over the win screen, with what is missing.
  auto* bank = dynamic_cast<UI::BankScreen*>(manager->TryGetScreen(UIScreens::BankScreen));
  ASSERT_NE(bank, nullptr);
  EXPECT_FALSE(bank->OpenFromButton());
  EXPECT_TRUE(bank->_resourcesPlate->ActiveInHierarchy());
  EXPECT_EQ(bank->_notEnoughMoneyText->GetText(), "1");
  EXPECT_FALSE(bank->_notEnoughGearsGO->ActiveInHierarchy());
}

TEST_F(WinScreenTest, TheFirstGearsGunOnOfferShowsTheGearsTutorialThenWhereGearsAreWon) {
  // Owning these guns moves the shop on to one that costs gears, which the assertion on the shop's
  // slots confirms before the tutorial is looked for.
  for (int id : {1, 2, 3, 19, 4, 10}) Var::SetOwnedWeapon(id);
  // Created before the screen, so that errors logged while the screens load are caught as well.
  TestSupport::LogLines log;
  WinScreen* win = Win(4);
  ASSERT_TRUE(UntilLastStep());
  W::WeaponShop* shop = win->_weaponShop.GetAlive();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(Game::Meta::GunShopResolver::AnyShopSlotContainsGears());
  auto* tutorial = dynamic_cast<UI::GearsTutorialScreen*>(manager->TryGetScreen(UIScreens::GearsTutorialScreen));
  ASSERT_NE(tutorial, nullptr);
  // The tutorial counts as complete as soon as it is shown, before its button is tapped. The popup
  // about gears waits until the tutorial has closed.
  EXPECT_TRUE(Var::IsTutorialComplete(CoverMode::TutorialType::GearsTutorial));
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::NotEnoughGears));
  Seconds(0.5f);
  Tap(*tutorial->_continueButton.GetAlive());
  Seconds(1.0f);
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::GearsTutorialScreen));
  auto* popup = dynamic_cast<UI::NotEnoughGearsScreen*>(manager->TryGetScreen(UIScreens::NotEnoughGears));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsTutorial());
  EXPECT_TRUE(popup->_tutorialButton->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(popup->_playEventButton->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(popup->_timerGO->ActiveInHierarchy());
  EXPECT_TRUE(Var::GearsOfferUnlocked());
  EXPECT_EQ(log.Errors().find("could not open"), std::string::npos) << log.Errors();
}

TEST_F(WinScreenTest, AfterTheFifthLevelTheChestsOpenAndTheOfferEndsTheScreen) {
  WinScreen* win = Win(6);
  ASSERT_TRUE(UntilLastStep());
  EXPECT_EQ(win->LastStepType(), Type::Chests);
  W::ChestOffer* offer = win->_chestOffer.GetAlive();
  ASSERT_TRUE(On(win->_chestOffer));
  EXPECT_EQ(offer->_bestOfferTitle->GetText(), "Best Prize:");
  Seconds(1.5f);
  PressBack();
  EXPECT_EQ(closes, 0) << "no back before the first chest";
  const int coins = Var::Coins();
  // Opening the free chest changes the others: their free button goes and the video button takes
  // its place. It also brings up the continue button, which is what lets the back key end the
  // screen afterwards.
  Tap(*offer->_openFreeButtons[0].GetAlive());
  ASSERT_EQ(offer->SelectedChests().size(), 1u);
  EXPECT_FALSE(On(offer->_openFreeButtons[1])) << "the free chest is taken";
  EXPECT_TRUE(On(offer->_rewardedButtons[1]));
  EXPECT_EQ(offer->_rewardedButtons[1]->Placement(), "ad_rewarded_winscreen_chest");
  EXPECT_TRUE(On(offer->_continueButton));
  Seconds(1.0f);
  EXPECT_GT(Var::Coins(), coins) << "the chest and the level's coins are paid";
  PressBack();
  Seconds(0.5f);
  EXPECT_EQ(closes, 1);
}

TEST_F(WinScreenTest, BossLevelsShowTheirChestsFirstInTheirColour) {
  struct Case {
    int level;
    bool golden;
  };
  for (Case c : {Case{21, false}, Case{131, true}}) {
    SCOPED_TRACE(c.level);
    // Both cases run in one fixture, so the count of closes from the first must not reach the
    // second.
    closes = 0;
    WinScreen* win = Win(c.level, LevelType::Boss);
    Seconds(0.5f);
    ASSERT_TRUE(On(win->_bossChestOffer));
    W::BossChestOffer* boss = win->_bossChestOffer.GetAlive();
    // Two sets of chests exist and the level picks one. Slot 0 of the offer must point at the
    // chosen set, or the animations would play on hidden chests.
    Platform::Animator* shown = (c.golden ? boss->_goldenChests : boss->_blueChests)[0].GetAlive();
    EXPECT_EQ(boss->_chestAnimators[0].GetAlive(), shown);
    // The chain stands still at the boss offer: the next step is not recorded until the offer is
    // ended.
    EXPECT_TRUE(win->Steps().size() == 1 && win->Steps()[0] == "boss_chests");
    Seconds(1.5f);
    Tap(*boss->_openFreeButtons[0].GetAlive());
    EXPECT_EQ(boss->_rewardedButtons[1]->Placement(), "ad_rewarded_winscreen_boss_chest");
    Seconds(1.0f);
    // The payout shows on the chest of the set in use, not under it.
    ASSERT_EQ(boss->_chests[0].GetAlive(), &shown->GetGameObject());
    Platform::GameObject* back = UI::BaseScreen::FindChild(shown->GetGameObject(), "BackOrange");
    EXPECT_TRUE(back && back->ActiveInHierarchy());
    // Ends the boss offer alone. The chain then moves on to the map, which is why the count of
    // closes is still zero at the end of the case.
    PressBack();
    EXPECT_FALSE(On(win->_bossChestOffer)) << "the boss offer ends its step, not the screen";
    // A boss won: the map plays its district show (131: the world show) and waits for the tap.
    Seconds(1.0f);
    ASSERT_EQ(win->Steps().size(), 2u);
    EXPECT_EQ(win->Steps()[1], "map");
    // Held as handles, so they can still be asked after the tap, when the map may be gone.
    Platform::Handle<UI::MapGpsScreen> map = win->_mapGps;
    ASSERT_TRUE(On(map));
    Platform::Handle<Platform::Button> tap = map->_tapToContinueButton;
    // The length of the show differs between the cases, so the wait is for the button, with 600
    // frames as the limit. The assertion after the loop reports a button that did not come.
    for (int i = 0; i < 600 && !On(tap); ++i) Frame();
    ASSERT_TRUE(On(tap));
    Frame();
    Tap(*tap.GetAlive());
    ASSERT_TRUE(UntilLastStep(10));
    EXPECT_FALSE(On(map));
    EXPECT_EQ(win->Steps()[2], "progress") << "the map's step goes on to the reward progress";
    EXPECT_EQ(closes, 0);
    // This screen must be gone before the next case opens its own.
    win->Close();
    Seconds(0.5f);
  }
}

TEST_F(WinScreenTest, EventLevelsGoStraightToTheLastStepUnlessTheyPayGears) {
  WinScreen* win = Win(4, LevelType::Simple, true);
  Seconds(0.4f);
  ASSERT_FALSE(win->Steps().empty());
  EXPECT_EQ(win->Steps()[0], "last") << "no boss chests, map or progress on event levels";
  win->Close();
  Seconds(0.5f);
}

TEST_F(WinScreenTest, AGearsEventLevelPaysItsGearsBeforeTheLastStep) {
  // The total index has already moved past the level just won, so the setting has to name the one
  // before it.
  const int played = Game::Meta::EventUtils::GetTotalLevelIndex() - 1;
  Remote({{"event_gears_levels", std::to_string(played)}, {"event_level_gears_reward", 3}});
  Var::SetCanShowGearsHeader(true);
  WinScreen* win = Win(4, LevelType::Simple, true);
  Seconds(0.5f);
  ASSERT_FALSE(win->Steps().empty());
  EXPECT_EQ(win->Steps()[0], "gears_plate");
  EXPECT_TRUE(On(win->_gearsPlate));
  EXPECT_EQ(win->_gearsPlate->_gearsCountText->GetText(), "+3");
  ASSERT_TRUE(UntilLastStep());
  // The gears are already in the balance when the last step is reached, and the plate has hidden
  // itself without a tap.
  EXPECT_EQ(Var::Gears(), 3);
  EXPECT_FALSE(On(win->_gearsPlate)) << "the plate plays itself out";
  win->Close();
  Seconds(0.5f);
}

TEST_F(WinScreenTest, ChestsOpenedWhenTheOfferEndsArePaidOnce) {
  WinScreen* win = Win(6);
  ASSERT_TRUE(UntilLastStep());
  W::ChestOffer* offer = win->_chestOffer.GetAlive();
  Seconds(1.5f);
  const int coins = Var::Coins();
  // Both calls are made directly with no frame between them, so the chest is open but its
  // animation has not reached the point where it pays.
  offer->OnChestOpenedFree(0);
  offer->OnContinueButton();  // before the opening animation reaches the reward moment
  // Ending the offer pays the opened chest at once. The second that follows lets the animation
  // reach its own reward moment, and the total must stay the same.
  const int paid = Var::Coins() - coins;
  EXPECT_GT(paid, 0);
  Seconds(1.0f);
  EXPECT_EQ(Var::Coins() - coins, paid) << "the reward moment after the end pays nothing more";
}

TEST_F(WinScreenTest, CoinsArePaidEvenWhenTheScreenClosesBeforeThePlateShows) {
  WinScreen* win = Win(3);
  ASSERT_TRUE(UntilLastStep());
  // Closed right at the last step, before the plate has had time to pay. The close has to pay the
  // 45 itself.
  win->Close();
  Seconds(0.5f);
  EXPECT_EQ(Var::Coins(), 45);
  EXPECT_EQ(closes, 1);
}

// Owed from the win's frame, so a kill before the plate pays cannot lose them.
TEST_F(WinScreenTest, TheLevelsCoinsAreOwedFromTheWinUntilThePlatePaysThem) {
  WinScreen* win = Win(4, LevelType::Simple, false, nullptr, WinResultData{8, 0, 0, 0, 0, false});
  EXPECT_EQ(Var::OwedLevelCoins(), 40) << "owed at once";
  EXPECT_EQ(Var::Coins(), 0);
  ASSERT_TRUE(UntilLastStep());
  W::MoneyPlate* plate = win->_moneyPlate.GetAlive();
  // The order matters here: the video is watched while the level's own 40 coins are still owed.
  // Once the plate had paid, the test would no longer show that the two payments are separate.
  ASSERT_FALSE(plate->MoneyGranted());
  Tap(*plate->_tripleButton->_button.GetAlive());
  Frames(2);
  // Twice the level's 40 coins is 80. The plate adds the 40 still owed afterwards, which makes
  // 120, three times the level's pay.
  EXPECT_EQ(Var::Coins(), 80) << "the x3 video pays its part at once";
  EXPECT_EQ(Var::OwedLevelCoins(), 40) << "and leaves the level's own coins owed";
  Seconds(2.0f);
  ASSERT_TRUE(plate->MoneyGranted());
  EXPECT_EQ(Var::Coins(), 120);
  EXPECT_EQ(Var::OwedLevelCoins(), 0);
  EXPECT_FALSE(Platform::PreferencesStore::Current().HasKey("OwedLevelCoins")) << "no key while nothing is owed";
}

TEST_F(WinScreenTest, TheX3VideoTriplesTheLevelsCoins) {
  WinScreen* win = Win(4, LevelType::Simple, false, nullptr, WinResultData{8, 0, 0, 0, 0, false});
  ASSERT_TRUE(UntilLastStep());
  W::MoneyPlate* plate = win->_moneyPlate.GetAlive();
  EXPECT_EQ(plate->_tripleTextField->GetText(), "+40");
  Seconds(1.0f);
  EXPECT_EQ(Var::Coins(), 40);
  // Here the plate has paid its 40 first and the video adds 80. The total is the same 120 as when
  // the video comes before the plate's payment.
  Tap(*plate->_tripleButton->_button.GetAlive());
  Seconds(1.0f);
  EXPECT_EQ(plate->_defaultTextField->GetText(), "+120");
  EXPECT_TRUE(On(plate->_defaultPlate));
  EXPECT_FALSE(On(plate->_triplePlate));
  EXPECT_EQ(Var::Coins(), 120) << "80 more under Level_Mult";
}

TEST_F(WinScreenTest, TheX3ButtonPulsesByWeaponsOwnedAndTheFirstShopPrice) {
  Var::SetOwnedWeapon(1);
  const auto slots = Game::Meta::GunShopResolver::GetShopSlots();
  ASSERT_FALSE(slots.empty());
  const int price = Game::Configs::WeaponCostConfigs::Instance().GetCost(slots[0]->Name);
  // Exactly the price is enough: the button is still at this balance and pulses with one coin
  // less.
  Var::SetCoins(price);
  EXPECT_FALSE(W::MoneyPlate::ShouldX3Pump()) << "one weapon and enough coins";
  Var::SetCoins(price - 1);
  EXPECT_TRUE(W::MoneyPlate::ShouldX3Pump());
  Var::SetCoins(price);
  Var::SetOwnedWeapon(2);
  EXPECT_TRUE(W::MoneyPlate::ShouldX3Pump()) << "more than one weapon owned";
  // Both orders now list nothing but guns that are already owned, so the shop has no slot and no
  // price to compare with.
  Remote({{"guns_order_soft", "1"}, {"guns_order_gears_and_soft", "2"}});
  ASSERT_TRUE(Game::Meta::GunShopResolver::GetShopSlots().empty());
  EXPECT_TRUE(W::MoneyPlate::ShouldX3Pump()) << "empty shop: pulses only with more than one weapon";
  // Wiping the preferences is how the second weapon is taken away again; the first has to be given
  // back after it.
  prefs.DeleteAll();
  Var::SetOwnedWeapon(1);
  EXPECT_FALSE(W::MoneyPlate::ShouldX3Pump());
}

TEST_F(WinScreenTest, TheBackKeyBeforeAnyWidgetDoesNothing) {
  Win(3);
  // No frame has run since Init, so no widget is there to take the key. It must neither close the
  // screen nor break the chain.
  PressBack();
  Frames(3);
  EXPECT_NE(handle.GetAlive(), nullptr);
  EXPECT_EQ(closes, 0);
}

// The gun shop comes mid-screen with its plate popping in: the first frame
// its buy button shows, can be tapped and meets a touch at its centre, a tap
// there buys, as a finger that lands on it would.
TEST_F(WinScreenTest, TheGunShopsBuyButtonTakesATapFromTheFrameItShows) {
  Var::SetOwnedWeapon(1);
  Var::SetCoins(5000);
  WinScreen* win = Win(4);
  ASSERT_NE(win, nullptr);
  W::WeaponShopSlot* slot = nullptr;
  // Looks at every frame for the first one in which the button is active, interactable and hit by
  // a ray at its centre. The loop stops in that frame, and the limit of 600 keeps a missing button
  // from hanging the test.
  for (int i = 0; i < 600 && !slot; ++i) {
    Frame();
    W::WeaponShop* shop = win->_weaponShop.GetAlive();
    if (!shop || !shop->GetGameObject().ActiveInHierarchy()) continue;
    W::WeaponShopSlot* s = shop->_oneSlotPlate->_slots[0].GetAlive();
    Platform::Button* b = s ? s->_buyButton.GetAlive() : nullptr;
    if (!b || !b->IsInteractable() || !b->GetGameObject().ActiveInHierarchy()) continue;
    const Platform::Rect r = Platform::RectTransform::Of(b->GetGameObject())->ScreenRect();
    const Platform::GameObject* hit = Platform::UiSystem::Find()->Raycast({r.x + r.width / 2, r.y + r.height / 2});
    // The ray may hit a child of the button, such as its label, so the search climbs the parents.
    // Something else lying over the button leaves the slot unset, and the next frame is tried.
    for (const Platform::Transform* t = hit ? &hit->GetTransform() : nullptr; t && !slot; t = t->Parent())
      if (&t->GetGameObject() == &b->GetGameObject()) slot = s;
  }
  ASSERT_NE(slot, nullptr) << "the buy button never showed";
  const int price = Game::Configs::WeaponCostConfigs::Instance().GetCost(slot->Skin()->Name);
  // Noted right before the tap with no wait in between, since waiting would lose the very frame
  // under test.
  const int before = Var::Coins();
  Tap(*slot->_buyButton.GetAlive());
  EXPECT_TRUE(slot->Bought());
  EXPECT_EQ(Var::Coins(), before - price);
}

}  // namespace
}  // namespace UiTests
