// The home screen's offer popup, headless from start-up with the real
// screens: which offer opens, that only one does, and what closing it leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelRunFixture.h"
#include "core/data/PlayerPreferences.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "meta/offers/StarterPackService.h"
#include "platform/engine/Clock.h"
#include "platform/store/StoreService.h"
#include "platform/support/ServiceTestSupport.h"
#include "ui/offers/GunOfferExtendedScreen.h"
#include "ui/offers/GunOfferScreen.h"
#include "ui/offers/OfferBanners.h"
#include "ui/offers/StarterPackScreen.h"

using namespace Game;
using FlowTest::LevelRunTest;

namespace {

// The time the manual clock shows. Offer start times are set relative to it, which makes the
// countdown texts exact.
constexpr int64_t kNow = 1'800'000'000;
constexpr int kStarterGun = 11;  // has its own product
constexpr int kOfferGun = 9;

// Adds a store and a clock of its own to the level fixture. The base SetUp comes first because the
// store is added to its engine; in TearDown the clock is taken out first, before the base ends the
// run.
class OfferPopupTest : public LevelRunTest {
 protected:
  void SetUp() override {
    LevelRunTest::SetUp();
    // The store's ledger of this test only: a pack bought is not bought again.
    Platform::StoreSettings store;
    store.dataFolder = storeData.Path();
    engine->AddSubsystem(std::make_unique<Platform::StoreService>(store));
    clock.SetUtc(kNow);
    Platform::Clock::Set(&clock);
    // The first home screen holds back the offers that would open by themselves. With the flag off
    // they may open; two tests switch it on again to check that rule.
    GlobalSettings::Switches.IsFirstHomeScreen = false;
  }
  void TearDown() override {
    Platform::Clock::Set(nullptr);
    LevelRunTest::TearDown();
  }
  static void StarterPack() {
    // Begun a minute ago, so the countdown is running and 60 s are already used up.
    Var::SetStarterPackInitTimestamp(kNow - 60);
    Var::SetStarterPackGunId(kStarterGun);
  }
  static void GunOffer() {
    Var::SetGunOfferInitTimestamp(kNow - 60);
    Var::SetGunOfferGunId(kOfferGun);
  }
  // The offer screens open over the home screen once it is up.
  int OpenOffers() const {
    int n = 0;
    for (UIScreens id : {UIScreens::StarterPackScreen, UIScreens::StarterPackExtendedScreen, UIScreens::GunOfferScreen,
                         UIScreens::GunOfferExtendedScreen})
      if (Screen(id)) ++n;
    return n;
  }
  // Counts the analytics records whose JSON text holds both strings, wherever in the record they
  // stand.
  int OfferEvents(const std::string& type, const std::string& offer) const {
    int n = 0;
    for (const auto& r : sdk->AnalyticsRecords()) {
      const std::string dump = r.ToJson().dump();
      if (dump.find(type) != std::string::npos && dump.find(offer) != std::string::npos) ++n;
    }
    return n;
  }
  // From the loading scene to the home screen, the previous one gone first.
  bool Open() {
    if (!engine->LoadScene(kLoadingScene)) return false;
    // The old scene needs these frames to go. Without them Menu() could still find the previous
    // home screen and the wait would end at once.
    Frames(3);
    return Until([&] { return Menu() != nullptr; }, 6);
  }
  // For tests that expect a popup: false when none opens within 1.5 s of the menu. Tests that
  // expect none, or a later one, call Open.
  bool Home() { return Open() && Until([&] { return OpenOffers() > 0; }, 1.5); }
  Platform::ManualClock clock;
  TestSupport::TempFolder storeData;
};

TEST_F(OfferPopupTest, TheWinLogicsStarterPackOpensOnceNotFromAButton) {
  StarterPack();
  // The win logic leaves this flag for the next home screen. Opening the pack uses it up, which is
  // why it is expected to be false further down.
  GlobalSettings::Switches.ShowStarterPackOnLevelStart = true;
  GlobalSettings::Switches.IsFirstHomeScreen = true;  // the win logic's flag opens it even on the first home
  ASSERT_TRUE(Home());
  auto* pack = dynamic_cast<UI::StarterPackScreen*>(Screen(UIScreens::StarterPackScreen));
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(OpenOffers(), 1) << "one offer popup per home visit";
  EXPECT_FALSE(pack->OpenFromButton());
  EXPECT_EQ(OfferEvents("iap_offer_show", "starterpack"), 1);
  EXPECT_FALSE(GlobalSettings::Switches.ShowStarterPackOnLevelStart);
  EXPECT_EQ(GlobalSettings::Switches.OfferPopupShownOnHomeScreen, OfferPopupState::Shown);
  ASSERT_NE(pack->SkinInfo(), nullptr);
  EXPECT_EQ(pack->SkinInfo()->Id, kStarterGun);
  Frames(2);
  EXPECT_EQ(pack->_subtitleText->GetText(), "LIMITED OFFER");
  // Eight hours less the 60 s since the start leave 07:59:00. The frames run in between do not
  // count, as the manual clock stands still.
  EXPECT_EQ(pack->_timerText->GetText(), "07:59:00");
  EXPECT_NE(pack->_priceText->GetText(), "") << "the store's price, or its waiting dots";
  EXPECT_EQ(pack->_gunParent->GetTransform().ChildCount(), 1u) << "the gun's model in its slot";
  pack->_buttonClose->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return OpenOffers() == 0; }, 2));
  EXPECT_TRUE(Offers::StarterPackService::IsStarterPackActive()) << "closing a running offer keeps it";
}

TEST_F(OfferPopupTest, BothOffersActiveOpenTheGunOfferAsAOneTimeOfferRefusedOnClose) {
  for (const bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "extended" : "plain");
    StarterPack();
    GunOffer();
    // The first pass ends with the offer refused, the slot flag written and the popup marked as
    // shown. These three are set back so that the second pass can open its own popup and be judged
    // by its own results.
    Var::SetGunOfferLastChanceState(LastChanceState::TimeNotExceeded);
    DataStorage::Data::Preferences().SetGunOfferExtendedSlotNeedUpdate(false);
    GlobalSettings::Switches.OfferPopupShownOnHomeScreen = OfferPopupState::NotClarified;
    Set({{"start_pack_extended", extended ? 1 : 0}});
    ASSERT_TRUE(Home());
    const UIScreens id = extended ? UIScreens::GunOfferExtendedScreen : UIScreens::GunOfferScreen;
    UI::BaseScreen* offer = Screen(id);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(OpenOffers(), 1);
    Frames(2);
    EXPECT_EQ(Var::GunOfferLastChanceState(), LastChanceState::Showed) << "the one-time offer was seen";
    // The plain and the extended screen are different classes, each with a subtitle of its own, so
    // the cast has to follow the variant.
    Platform::Text* subtitle = extended ? dynamic_cast<UI::GunOfferExtendedScreen*>(offer)->_subtitleText.GetAlive()
                                        : dynamic_cast<UI::GunOfferScreen*>(offer)->_subtitleText.GetAlive();
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->GetText(), "ONE-TIME OFFER");
    offer->Close();
    ASSERT_TRUE(Until([&] { return OpenOffers() == 0; }, 2));
    // Closing a one-time offer without buying refuses it for good, while the running starter pack
    // above survives its closing.
    EXPECT_EQ(Var::GunOfferLastChanceState(), LastChanceState::Refused);
    // Only the extended offer asks for its slot to be renewed when it is refused.
    EXPECT_EQ(DataStorage::Data::Preferences().GunOfferExtendedSlotNeedUpdate(), extended);
  }
}

TEST_F(OfferPopupTest, TheGunOfferOpensWithANewCountdownWhenTheWinLogicAsks) {
  GunOffer();
  GlobalSettings::Switches.ShowGunOfferOnLevelStart = true;
  ASSERT_TRUE(Home());
  auto* offer = dynamic_cast<UI::GunOfferScreen*>(Screen(UIScreens::GunOfferScreen));
  ASSERT_NE(offer, nullptr);
  // It was kNow - 60 before the popup opened. The restart gives back the used minute, so the timer
  // below shows the full 00:15:00 and not 00:14:00.
  EXPECT_EQ(Var::GunOfferInitTimestamp(), kNow) << "the countdown starts again";
  EXPECT_TRUE(GlobalSettings::Switches.GunOfferShownOnce);
  EXPECT_EQ(OfferEvents("iap_offer_show", "gunoffer"), 1);
  Frames(2);
  EXPECT_EQ(offer->_timerText->GetText(), "00:15:00");
}

TEST_F(OfferPopupTest, TheFirstHomeScreenOpensNoOfferOfItsOwn) {
  StarterPack();
  GunOffer();
  GlobalSettings::Switches.IsFirstHomeScreen = true;
  ASSERT_TRUE(Open());
  // Time enough for a popup to open if one were going to. The home screen itself is already up
  // when Open returns.
  Frames(30);
  EXPECT_EQ(OpenOffers(), 0);
  EXPECT_TRUE(Menu()->StarterPackShown()) << "the banner shows all the same";
}

TEST_F(OfferPopupTest, AnOfferWhoseCountdownRanOutIsOpenedByItsBannerOnceAndRefusedAtTheNextStart) {
  StarterPack();
  // Eight hours are 28,800 s, so at 30,000 s the countdown has been over for 20 minutes.
  Var::SetStarterPackInitTimestamp(kNow - 30'000);  // past the 8 hours
  GlobalSettings::Switches.GunOfferShownOnce = true;  // no popup of the level start
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Until([&] { return OpenOffers() > 0; }, 2)) << "the banner opens the last chance";
  auto* pack = dynamic_cast<UI::StarterPackScreen*>(Screen(UIScreens::StarterPackScreen));
  ASSERT_NE(pack, nullptr);
  Frames(2);
  EXPECT_EQ(pack->_subtitleText->GetText(), "ONE-TIME OFFER");
  EXPECT_EQ(Var::StarterPackLastChanceState(), LastChanceState::Showed);
  pack->Close();
  ASSERT_TRUE(Until([&] { return OpenOffers() == 0; }, 2));
  Frames(30);
  EXPECT_EQ(OpenOffers(), 0) << "once only";
  // Going through the loading scene again stands for the next level start. The offer was seen and
  // not bought, so it is now refused and its banner is gone.
  ASSERT_TRUE(Open()) << "the next level start";
  EXPECT_EQ(Var::StarterPackLastChanceState(), LastChanceState::Refused);
  EXPECT_FALSE(Menu()->StarterPackShown());
  // This is 10,000 s before the offer's own start time. Judged by the clock alone the countdown
  // would not be over, so the refusal has to hold by its saved state.
  clock.SetUtc(kNow - 40'000);  // the clock set back does not revive it
  Offers::StarterPackService::UpdateStarterPackState();
  EXPECT_EQ(Var::StarterPackLastChanceState(), LastChanceState::Refused);
}

TEST_F(OfferPopupTest, BuyingTheStarterPackGrantsItsGunOnceAndTheExtendedOneItsExtras) {
  for (const bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "extended" : "plain");
    // The first pass has bought the pack. Without the wipe the gun and the purchase would already
    // be there and the second pass would prove nothing.
    prefs.DeleteAll();
    Var::SetOwnedWeapon(1);
    StarterPack();
    GlobalSettings::Switches.ShowStarterPackOnLevelStart = true;
    GlobalSettings::Switches.OfferPopupShownOnHomeScreen = OfferPopupState::NotClarified;
    // Parts the catalogue holds, and a pack of its own so the store's ledger starts afresh.
    Set({{"start_pack_extended", extended ? 1 : 0},
         {"start_pack_extended_skin", "5,6"},
         {"starter_pack_inapp_id", extended ? "in.app.starter.usd4" : "in.app.starter.usd3"}});
    ASSERT_TRUE(Home());
    // One cast serves both ids, since the extended screen is a StarterPackScreen too.
    auto* pack = dynamic_cast<UI::StarterPackScreen*>(
        Screen(extended ? UIScreens::StarterPackExtendedScreen : UIScreens::StarterPackScreen));
    ASSERT_NE(pack, nullptr);
    Frames(2);
    pack->_buyButton->onClick.Invoke();
    ASSERT_TRUE(Until([&] { return Var::StarterPackPurchased(); }, 4)) << "the purchase was not granted";
    ASSERT_TRUE(Until([&] { return OpenOffers() == 0; }, 2)) << "a completed purchase closes the screen";
    const auto owned = Var::GetOwnedWeapons();
    ASSERT_TRUE(owned);
    // Counted and not just looked up: a gun granted twice would stand in the list twice.
    EXPECT_EQ(std::count(owned->begin(), owned->end(), kStarterGun), 1);
    // The plain pack gives the gun alone. The 20 shield boosters and the skins 5 and 6 named in
    // the settings above come only with the extended one.
    EXPECT_EQ(Var::ShieldBoosterCount(), extended ? 20 : 0);
    EXPECT_EQ(GlobalSettings::IsCharacterSkinOpen(5), extended);
    EXPECT_EQ(GlobalSettings::IsCharacterSkinOpen(6), extended);
    EXPECT_FALSE(Offers::StarterPackService::IsStarterPackActive()) << "bought: the offer ends";
  }
}

}  // namespace
