// The offer screens and banners on their own: the extended gun offer's
// layouts and what each hands to the purchase, the extended starter pack's
// parts, the banner's once-only opening, and offers the screens cannot show.
#include <gtest/gtest.h>

#include <fstream>

#include "core/catalogs/CharacterCustomizationConfig.h"
#include "core/data/PlayerPreferences.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "flow/level/GameServiceFactories.h"
#include "platform/engine/Clock.h"
#include "skins/content/SkinTemplates.h"
#include "support/CountingAllocator.h"
#include "ui/ScreenFixture.h"
#include "ui/framework/PriceTextWrapper.h"
#include "ui/framework/PurchaseWrapper.h"
#include "ui/menus/MainMenu.h"
#include "ui/offers/GunOfferExtendedScreen.h"
#include "ui/offers/GunOfferScreen.h"
#include "ui/offers/OfferBanners.h"
#include "ui/offers/StarterPackExtendedScreen.h"
#include "ui/offers/StarterPackScreen.h"

namespace UiTests {
namespace {

using Game::LastChanceState;
using Game::OfferPopupState;
using Game::UIScreens;
using Game::Var;

// A fixed moment in seconds. The manual clock stands on it and the offers' start times are written
// as offsets from it, so countdown texts can be compared exactly.
constexpr int64_t kNow = 1'800'000'000;

// Parses a packed config from the default assets into a new object. A missing file leaves the
// stream unreadable, so the parser throws and the test fails here instead of running on an empty
// config.
template <typename Config>
std::shared_ptr<Config> Load(const char* file) {
  std::ifstream in(std::string(Platform::DefaultAssetsRoot()) + "/Configs/" + file);
  auto config = std::make_shared<Config>();
  nlohmann::json::parse(in).get_to(*config);
  return config;
}

// Puts a player who owns gun 1 in front of two offers, both for gun 11 and both started a minute
// ago. The tests then change single values and open the real screens through the manager.
class OfferScreensTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    // The time is set before the clock is installed, so no code under test reads another moment.
    // Rendering frames does not move this clock; only SetUtc and Advance do.
    clock.SetUtc(kNow);
    Platform::Clock::Set(&clock);
    // The switches are static and would otherwise carry over from an earlier test, for example a
    // popup already marked as shown.
    Game::GlobalSettings::Switches = {};
    Game::GlobalSettings::SetWeaponConfig(Load<Game::Configs::WeaponCustomizationConfig>("WeaponCustomizationConfig.json"));
    Game::GlobalSettings::SetCharactersConfig(
        Load<Game::Configs::CharacterCustomizationConfig>("CharacterCustomizationConfig.json"));
    UI::PriceTextHelper::ResetForTests();
    Game::Skins::SkinTemplates::EnsureRegistered();
    Game::InstallGameServiceFactories();
    Game::DataStorage::Data::Init();
    Game::LevelServices::Init(true);
    // The offer values are written once the data storage is up. A test that wipes the preferences
    // has to write them again.
    Var::SetOwnedWeapon(1);
    Var::SetGunOfferInitTimestamp(kNow - 60);
    Var::SetGunOfferGunId(11);
    Var::SetStarterPackInitTimestamp(kNow - 60);
    Var::SetStarterPackGunId(11);
  }
  void TearDown() override {
    // Services go down before the data storage, the reverse of SetUp.
    Game::LevelServices::DeInit();
    Game::DataStorage::Data::DeInit();
    Game::GlobalSettings::ResetForTests();
    UI::PriceTextHelper::ResetForTests();
    // The clock is a member of this fixture, so the global pointer has to be dropped before the
    // fixture is destroyed.
    Platform::Clock::Set(nullptr);
    ContentScreenTest::TearDown();
  }
  static Game::DataStorage::PlayerPreferences& Prefs() { return Game::DataStorage::Data::Preferences(); }
  // True only for a living object whose parents are active too, so a part under a hidden layout
  // counts as not shown.
  static bool On(const Platform::Handle<Platform::GameObject>& h) { return h.GetAlive() && h->ActiveInHierarchy(); }
  Platform::ManualClock clock;
};

// Checks that what the screen shows and what Extras() passes to the purchase agree. The object and
// text checks follow from the same case values as the extras.
TEST_F(OfferScreensTest, TheExtendedGunOfferLaysOutWhatItFoundAndHandsItToThePurchase) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool outfit, helicopter;
    int shields;  // handed to the purchase
  };
  // The offer has two extra places. One that gets neither an outfit nor a helicopter holds a pack
  // of 20 shields: an outfit alone leaves 20, nothing found leaves 40, and an outfit with a
  // helicopter leaves 0.
  const Case cases[] = {
      {"first showing: a shield pack and an outfit", [] {}, true, false, 20},
      {"part 9 owned: two shield packs", [] { Var::SetOwnedCharacter(9); }, false, false, 40},
      {"index 1: outfit and helicopter", [] { Prefs().SetGunOfferExtendedSlotIndex(1); }, true, true, 0},
      {"index 1 with every helicopter owned",
       [] {
         Prefs().SetGunOfferExtendedSlotIndex(1);
         // With these ids owned there is no helicopter left to offer, so its place falls back to
         // shields and the case expects 20 instead of 0.
         for (int id : {1, 2, 3, 4, 5}) Var::SetOwnedHelicopters(id);
       },
       true, false, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ownership and slot index from the case before must not leak in. The wipe also takes the
    // values from SetUp, so they are written again before the case arranges its own.
    prefs.DeleteAll();
    Var::SetOwnedWeapon(1);
    Var::SetGunOfferInitTimestamp(kNow - 60);
    Var::SetGunOfferGunId(11);
    c.arrange();
    auto* screen = ShowAs<UI::GunOfferExtendedScreen>(UIScreens::GunOfferExtendedScreen);
    ASSERT_NE(screen, nullptr);
    Frames(2);
    EXPECT_EQ(screen->Contents().HasOutfit(), c.outfit);
    EXPECT_EQ(screen->Contents().HasHelicopter(), c.helicopter);
    const UI::PurchaseExtras extras = screen->Extras();
    EXPECT_EQ(extras.shields, c.shields);
    EXPECT_EQ(extras.shieldOfferShown, c.shields > 0);
    // An outfit is handed over as three separate parts; without one the list is empty.
    EXPECT_EQ(extras.outfits.size(), c.outfit ? 3u : 0u);
    // A negative id stands for no helicopter.
    EXPECT_EQ(extras.helicopter >= 0, c.helicopter);
    EXPECT_EQ(extras.screen, "gun_offer_extended");
    EXPECT_EQ(On(screen->_twoShieldsRewardObject), !c.outfit && !c.helicopter);
    EXPECT_EQ(On(screen->_defaultRewardObject), c.outfit || c.helicopter);
    // The single shield pack shows when exactly one of the two finds is there. With both there is
    // no room for it, and with neither the layout with two packs takes over.
    EXPECT_EQ(On(screen->_defaultShieldsObject), c.outfit != c.helicopter);
    if (c.shields == 20) {
      EXPECT_EQ(screen->_defaultShieldsText->GetText(), "+ 20");
    }
    if (c.shields == 40) {
      // Each label names its own pack of 20, not the sum of 40 that goes to the purchase.
      EXPECT_EQ(screen->_twoShieldsText2->GetText(), "+ 20");
    }
    EXPECT_EQ(screen->_subtitleText->GetText(), "LIMITED OFFER");
    // The offer runs 15 minutes and started 60 seconds ago: 900 - 60 = 840 seconds, which is 14
    // minutes.
    EXPECT_EQ(screen->_timerText->GetText(), "00:14:00");
    EXPECT_GE(UI::PriceTextHelper::WaitingCount(), 1u) << "gun 11 has its own product: its price label waits for the store";
    screen->Close();
    // Lets the closing finish, so the next case opens the screen anew.
    Frames(30);
  }
}

// The index is moved when the screen is shown, and only if the update flag is set. From 2 it goes
// back to 0, and the flag is cleared so that one renewal counts once.
TEST_F(OfferScreensTest, ARenewalMovesTheKindsOnAndWrapsRound) {
  Prefs().SetGunOfferExtendedSlotIndex(2);
  Prefs().SetGunOfferExtendedSlotNeedUpdate(true);
  auto* screen = ShowAs<UI::GunOfferExtendedScreen>(UIScreens::GunOfferExtendedScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->Contents().renewed);
  EXPECT_EQ(Prefs().GunOfferExtendedSlotIndex(), 0);
  EXPECT_FALSE(Prefs().GunOfferExtendedSlotNeedUpdate());
}

TEST_F(OfferScreensTest, TheExtendedStarterPackPassesOverPartsThatAreNoNumbersOrHaveNoRecord) {
  // Spaces around a number are accepted, "x" is no number and 4444 has no record, so parts 1 and 3
  // remain in the order of the list.
  Remote({{"start_pack_extended_skin", " 1,x,3 ,4444"}});
  auto* screen = ShowAs<UI::StarterPackExtendedScreen>(UIScreens::StarterPackExtendedScreen);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->Skins().size(), 2u);
  EXPECT_EQ(screen->Skins()[0]->Id, 1);
  EXPECT_EQ(screen->Skins()[1]->Id, 3);
  EXPECT_EQ(screen->_countShieldText->GetText(), "+ 20");
  // Both parts go onto one dummy, so the parent has a single child, not one per part.
  EXPECT_EQ(screen->_dummyParent->GetTransform().ChildCount(), 1u) << "the dressed dummy";
}

TEST_F(OfferScreensTest, OffersTheScreensCannotShowCloseOrRefuseTheTap) {
  Var::SetGunOfferGunId(9999);
  Var::SetStarterPackGunId(9999);
  for (UIScreens id : {UIScreens::GunOfferScreen, UIScreens::GunOfferExtendedScreen, UIScreens::StarterPackScreen}) {
    SCOPED_TRACE(Game::ToString(id));
    ASSERT_NE(manager->Show(id), nullptr);
    // Show still returns a screen for the unknown gun. It closes by itself, and these frames give
    // it time to leave the manager.
    Frames(30);
    EXPECT_EQ(manager->TryGetScreen(id), nullptr) << "a weapon without a record: logged and closed";
  }
  Var::SetGunOfferGunId(1);  // the default pistol has no product of its own
  Var::SetOwnedWeapon(1);
  auto* plain = ShowAs<UI::GunOfferScreen>(UIScreens::GunOfferScreen);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(UI::PriceLabelOf(plain->_buyButton.GetAlive())->GetText(), "");
  // Calls the purchase directly. The price label is empty, and the call must end without leaving a
  // purchase in progress.
  plain->PurchaseGun();
  EXPECT_FALSE(UI::PurchaseWrapper::IsPurchaseInProgress()) << "no product: the tap is refused";
  plain->Close();
  Frames(30);
  // Gun 11 has a record, so the pack opens this time and only the product id stands in the way of
  // the purchase.
  Var::SetStarterPackGunId(11);
  Remote({{"starter_pack_inapp_id", ""}});
  auto* pack = ShowAs<UI::StarterPackScreen>(UIScreens::StarterPackScreen);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->_priceText->GetText(), "");
  pack->PurchaseGun();
  EXPECT_FALSE(UI::PurchaseWrapper::IsPurchaseInProgress()) << "an empty product id: the tap is refused";
}

// Follows the last-chance state of a run-out starter pack through a home visit. The banner opens
// the pack only if no popup was shown and this is not the first home screen.
TEST_F(OfferScreensTest, TheBannerOpensItsRunOutOfferOnceOnALaterHomeVisit) {
  struct Case {
    OfferPopupState popup;
    bool firstHome;
    bool opens;
    LastChanceState after;
  };
  // The state becomes Showed when the pack opens, but also when another popup took the visit.
  // While the popup state is not clarified, or on the first home screen, it only moves to
  // TimeExceeded.
  const Case cases[] = {
      {OfferPopupState::NotShown, false, true, LastChanceState::Showed},
      {OfferPopupState::Shown, false, false, LastChanceState::Showed},  // another popup on this visit
      {OfferPopupState::NotClarified, false, false, LastChanceState::TimeExceeded},
      {OfferPopupState::NotShown, true, false, LastChanceState::TimeExceeded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "popup " << static_cast<int>(c.popup) << " first " << c.firstHome);
    // The pack lasts 8 hours, or 28,800 seconds, so a start 30,000 seconds ago puts it 1,200
    // seconds past its end.
    Var::SetStarterPackInitTimestamp(kNow - 30'000);
    Var::SetStarterPackLastChanceState(LastChanceState::TimeNotExceeded);
    Game::GlobalSettings::Switches.OfferPopupShownOnHomeScreen = c.popup;
    Game::GlobalSettings::Switches.IsFirstHomeScreen = c.firstHome;
    auto* menu = ShowAs<UI::MainMenu>(UIScreens::MainMenu);
    ASSERT_NE(menu, nullptr);
    // The banner has to be there although the time has run out, as it is what opens the pack.
    ASSERT_TRUE(menu->StarterPackShown());
    Frames(3);
    EXPECT_EQ(manager->TryGetScreen(UIScreens::StarterPackScreen) != nullptr, c.opens);
    if (auto* pack = manager->TryGetScreen(UIScreens::StarterPackScreen)) {
      // Tells an opening by the banner apart from one by a tap on its button.
      EXPECT_FALSE(dynamic_cast<UI::StarterPackScreen*>(pack)->OpenFromButton());
      pack->Close();
      // The menu stays open during these frames, so a banner that did not remember its opening
      // would show the pack again.
      Frames(30);
      EXPECT_EQ(manager->TryGetScreen(UIScreens::StarterPackScreen), nullptr) << "once only";
    }
    EXPECT_EQ(Var::StarterPackLastChanceState(), c.after);
    menu->Close();
    Frames(30);
  }
}

TEST_F(OfferScreensTest, AWarmHomeFrameWithABannerAllocatesNothing) {
  auto* menu = ShowAs<UI::MainMenu>(UIScreens::MainMenu);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->StarterPackShown());
  auto* banner = menu->_starterPackBanner->GetComponent<UI::StarterPackBanner>();
  ASSERT_NE(banner, nullptr);
  Frames(120);  // the price labels and the first texts settle
  // Steady frames within one second of the countdown: the text stays, and
  // the banner's reads and checks allocate nothing.
  EXPECT_EQ(TestSupport::CountAllocations([&] { Frame(); }), 0);
  // The pack is now 60 + 130 = 190 seconds old: 28,800 - 190 = 28,610 seconds, which reads
  // 07:56:50. This also proves that the banner still updates after the steady frames.
  clock.Advance(130);
  Frames(2);
  EXPECT_EQ(banner->_timerText->GetText(), "07:56:50");
}

}  // namespace
}  // namespace UiTests
