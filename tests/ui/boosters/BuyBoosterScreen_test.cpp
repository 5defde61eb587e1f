// The booster offer before a level: shield counts and price, the try gun
// with and without the free switch, the no-thanks delay, the latched first
// choice, and offers the screen cannot show.
#include <gtest/gtest.h>

#include <fstream>

#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "flow/level/GameServiceFactories.h"
#include "meta/boosters/BoosterManager.h"
#include "support/LogLines.h"
#include "ui/framework/PriceTextWrapper.h"
#include "ui/ScreenFixture.h"
#include "ui/boosters/BoosterTemplates.h"
#include "ui/boosters/BuyBoosterScreen.h"

namespace UiTests {
namespace {

using Game::UIScreens;
using Game::Var;
using UI::BuyBoosterScreen;

// Opens the offer for a chosen level and counts in closes how often the screen has closed. A test
// that opens more than one offer sets closes back to 0 itself.
class BuyBoosterScreenTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    Game::BoosterManager::ResetForTests();
    Game::GlobalSettings::Switches = {};
    // The tests run on the weapon config in the assets folder. If the file cannot be read, parse
    // throws and the test fails here, before a screen is opened.
    std::ifstream in(std::string(Platform::DefaultAssetsRoot()) + "/Configs/WeaponCustomizationConfig.json");
    auto weapons = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
    nlohmann::json::parse(in).get_to(*weapons);
    Game::GlobalSettings::SetWeaponConfig(weapons);
    UI::PriceTextHelper::ResetForTests();
    // The factories are installed before the services are started, and the data is initialised
    // between the two. TearDown goes the other way: services, then data, then the static resets.
    Game::InstallGameServiceFactories();
    Game::DataStorage::Data::Init();
    Game::LevelServices::Init(true);
  }
  void TearDown() override {
    Game::LevelServices::DeInit();
    Game::DataStorage::Data::DeInit();
    Game::BoosterManager::ResetForTests();
    Game::GlobalSettings::ResetForTests();
    UI::PriceTextHelper::ResetForTests();
    ContentScreenTest::TearDown();
  }
  // The level is set first because it decides which offer the screen picks: 2 gives the try gun, 6
  // the shields. The close handler is added after Show has returned, so a close during Show itself
  // would not be counted.
  BuyBoosterScreen* Open(int level) {
    Var::SetCurrentLevel(level);
    auto* screen = ShowAs<BuyBoosterScreen>(UIScreens::BuyBoosterScreen);
    if (!screen) return nullptr;
    handle = screen;
    screen->onClose.Add(Game::Handler<UI::BaseScreen&>::Bind(owner, [this](UI::BaseScreen&) { ++closes; }));
    return screen;
  }
  // False for an object that is gone as well as for one hidden by itself or a parent, so an
  // EXPECT_FALSE does not tell these cases apart.
  template <typename T>
  static bool On(const Platform::Handle<T>& h) {
    return h.GetAlive() && h->GetGameObject().ActiveInHierarchy();
  }
  static const Platform::Button& VideoOf(const Platform::Handle<UI::SimpleRewardedButtonHandler>& h) {
    return *h->GetButton();
  }
  // Walks the records to the end, so the latest one wins; null if the call was never recorded.
  const Platform::AnalyticsRecord* Last(const std::string& call) const {
    const Platform::AnalyticsRecord* found = nullptr;
    for (const auto& r : sdk->AnalyticsRecords())
      if (r.call == call) found = &r;
    return found;
  }
  // Two pointers, ids 0 and 1, go down in one frame and up in the next. The events for a are
  // queued first, so a test picks by argument order which button is handled first.
  void TapBoth(const Platform::Button& a, const Platform::Button& b) {
    auto centre = [](const Platform::Button& button) {
      Platform::Rect r = Platform::RectTransform::Of(button.GetGameObject())->ScreenRect();
      return Platform::Vector2{r.x + r.width / 2, r.y + r.height / 2};
    };
    for (auto type : {Platform::PointerEventType::Down, Platform::PointerEventType::Up}) {
      engine->GetInput().PushPointer({0, type, centre(a)});
      engine->GetInput().PushPointer({1, type, centre(b)});
      Frame();
    }
  }
  Platform::Handle<BuyBoosterScreen> handle;
  int closes = 0;
};

// No remote values are set, so the counts are the defaults: 3 shields for the video and 30 for the
// purchase.
TEST_F(BuyBoosterScreenTest, AShieldOfferShowsBothCountsAndThePriceAndWritesItsKeysAtShow) {
  BuyBoosterScreen* screen = Open(6);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(dynamic_cast<UI::ShieldBoosterTemplate*>(screen->Template()), nullptr);
  Seconds(0.5f);
  EXPECT_EQ(screen->boosterName->GetText(), "SHIELD");
  EXPECT_TRUE(On(screen->adsWithNumbersButton));
  EXPECT_FALSE(On(screen->adsButton));
  EXPECT_TRUE(On(screen->purchaseButton));
  EXPECT_FALSE(On(screen->_getFreeButton));
  EXPECT_EQ(screen->adsCounterText->GetText(), "+3");
  EXPECT_EQ(screen->purchaseCounterText->GetText(), "+30");
  // SetUp has reset the helper, so the one waiting label belongs to this screen.
  EXPECT_EQ(UI::PriceTextHelper::WaitingCount(), 1u) << "the price label waits for the store";
  // The keys are checked before any button is tapped: seeing the offer is enough to write them.
  EXPECT_TRUE(Var::ShieldBoosterOfferShown());
  EXPECT_EQ(Var::ShieldBoosterLevel(), 6);
  EXPECT_EQ(Records("rewarded_placement_shown", "placement", BuyBoosterScreen::kShieldPlacement), 1);
}

// The remote count is granted as it stands when it is positive, with no upper limit, and a
// negative one grants nothing: -5 leaves the count at 0.
TEST_F(BuyBoosterScreenTest, AWatchedVideoGrantsTheRemoteCountOfShieldsInOneWrite) {
  struct Case {
    int maxCount, shieldsAfter;
  };
  for (const Case& c : {Case{3, 3}, Case{1'000'000, 1'000'000}, Case{-5, 0}}) {
    SCOPED_TRACE(c.maxCount);
    // Back to 0 for each case, so the count afterwards is the grant alone and the analytics record
    // must show 0 as the count owned before.
    Var::SetShieldBoosterCount(0);
    Remote({{"shield_booster_maxcount", c.maxCount}});
    closes = 0;
    BuyBoosterScreen* screen = Open(6);
    ASSERT_NE(screen, nullptr);
    Tap(VideoOf(screen->adsWithNumbersButton));
    Seconds(1.0f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Var::ShieldBoosterCount(), c.shieldsAfter);
    const auto* obtained = Last("item_obtained");
    ASSERT_NE(obtained, nullptr);
    EXPECT_EQ(obtained->args["item"], "shield");
    EXPECT_EQ(obtained->args["count"], 0) << "the count owned before the grant";
  }
}

// Brackets the delay from both sides. 2.9 s is 174 frames, the back key takes one more and 0.2 s
// adds 12, so the button has to appear between about 2.9 and 3.1 s.
TEST_F(BuyBoosterScreenTest, NoThanksAndTheBackKeyComeAfterTheDelay) {
  BuyBoosterScreen* screen = Open(6);
  ASSERT_NE(screen, nullptr);
  Seconds(2.9f);
  EXPECT_FALSE(On(screen->continueButton));
  // Pressed while the button is still hidden, when back must not close the offer.
  PressBack();
  EXPECT_EQ(closes, 0);
  Seconds(0.2f);
  ASSERT_TRUE(On(screen->continueButton));
  Tap(*screen->continueButton->GetButton());
  Seconds(0.5f);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Var::ShieldBoosterCount(), 0);
  // Declining is recorded as one lost item and grants nothing.
  EXPECT_EQ(Records("item_lost"), 1);
  EXPECT_EQ(Records("item_obtained"), 0);
}

TEST_F(BuyBoosterScreenTest, TheTryGunOffersAVideoWithoutCountOrPurchase) {
  BuyBoosterScreen* screen = Open(2);
  ASSERT_NE(screen, nullptr);
  auto* gun = dynamic_cast<UI::NewGunBoosterTemplate*>(screen->Template());
  ASSERT_NE(gun, nullptr);
  ASSERT_TRUE(gun->SkinInfo());
  // Copied before the tap, because the template may be gone with its screen by the time the record
  // is checked.
  const std::string item = "try_" + gun->SkinInfo()->Name;
  EXPECT_TRUE(On(screen->adsButton));
  EXPECT_FALSE(On(screen->adsWithNumbersButton));
  EXPECT_FALSE(On(screen->purchaseButton));
  Tap(VideoOf(screen->adsButton));
  Seconds(1.0f);
  EXPECT_EQ(closes, 1);
  // The gun is granted by setting the booster weapon id, not by raising a count.
  EXPECT_EQ(Game::GlobalSettings::BoosterWeaponId(), 11);
  const auto* obtained = Last("item_obtained");
  ASSERT_NE(obtained, nullptr);
  EXPECT_EQ(obtained->args["item"], item);
}

TEST_F(BuyBoosterScreenTest, TheFreeTryGunHasOneButtonAndIgnoresBack) {
  // Set before Open, so the screen already finds the switch on when it lays out its buttons.
  Remote({{"free_try_gun", 1}});
  BuyBoosterScreen* screen = Open(2);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(On(screen->_getFreeButton));
  EXPECT_FALSE(On(screen->adsButton));
  EXPECT_FALSE(On(screen->adsWithNumbersButton));
  EXPECT_FALSE(On(screen->purchaseButton));
  // Well past the three seconds or so after which a shield offer shows no-thanks, so the button is
  // absent and not merely late.
  Seconds(5.0f);
  EXPECT_FALSE(On(screen->continueButton));
  PressBack();
  EXPECT_EQ(closes, 0);
  Tap(*screen->_getFreeButton.GetAlive());
  Seconds(0.5f);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Game::GlobalSettings::BoosterWeaponId(), 11);
  const auto* obtained = Last("item_obtained");
  ASSERT_NE(obtained, nullptr);
  // The free gun is recorded with the ads source, although no video was played.
  EXPECT_EQ(obtained->args["source"], std::string(Platform::ToString(Platform::ItemSource::Ads)));
  EXPECT_EQ(Records("item_obtained"), 1);
}

TEST_F(BuyBoosterScreenTest, TheFirstChoiceIsLatched) {
  {
    // Two fingers in one frame: the video starts, no-thanks wins; the video's late answer grants nothing.
    BuyBoosterScreen* screen = Open(6);
    ASSERT_NE(screen, nullptr);
    // 186 frames, just past the delay, so the video button and no-thanks can both be tapped.
    Seconds(3.1f);
    TapBoth(VideoOf(screen->adsWithNumbersButton), *screen->continueButton->GetButton());
    // Longer than the second the other tests give a video, so its answer has come in by the time
    // the counts are checked.
    Seconds(1.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Var::ShieldBoosterCount(), 0);
    EXPECT_EQ(Records("item_lost"), 1);
    EXPECT_EQ(Records("item_obtained"), 0);
  }
  {
    // Two video answers in one frame: one grant, one close.
    Var::SetShieldBoosterCount(0);
    closes = 0;
    BuyBoosterScreen* screen = Open(6);
    ASSERT_NE(screen, nullptr);
    Seconds(3.1f);
    UI::SimpleRewardedButtonHandler& video = *screen->adsWithNumbersButton.GetAlive();
    // Invoked directly, since taps cannot bring two answers within one frame. The first grants 3
    // and the second must be ignored; a double grant would leave 6.
    video.VideoWatched.Invoke(true);
    video.VideoWatched.Invoke(true);
    Seconds(0.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Var::ShieldBoosterCount(), 3);
    EXPECT_EQ(Records("item_obtained"), 1);
    EXPECT_EQ(Records("item_lost"), 1) << "the first offer's no-thanks only";
  }
}

TEST_F(BuyBoosterScreenTest, OffersItCannotShowCloseAndGrantNothing) {
  {
    TestSupport::LogLines log;
    // The result is not needed. The close is counted, so it came after Open had added its handler
    // and not inside Show.
    Open(1);  // no offer at level 1
    Seconds(0.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_NE(log.Errors().find("no booster offer"), std::string::npos) << log.Errors();
  }
  {
    // The debug menu's try gun on a level without a gun.
    TestSupport::LogLines log;
    closes = 0;
    BuyBoosterScreen* screen = Open(6);
    ASSERT_NE(screen, nullptr);
    // Changed only after the shield offer is up, so the lookup made by ReInit finds a mapping
    // without entries.
    Remote({{"booster_weapon_to_level_mapping", R"({"mappings":[]})"}, {"try_gun_sequence", ""}});
    // Swaps the offer on the screen that is already open, so the close that follows comes from the
    // handler Open added.
    screen->ReInit(Game::BoosterManager::GetDescription(Game::BoosterType::Weapon));
    Seconds(0.5f);
    EXPECT_EQ(closes, 1);
    // -1 means that no booster gun is set.
    EXPECT_EQ(Game::GlobalSettings::BoosterWeaponId(), -1);
    EXPECT_NE(log.Errors().find("without a gun"), std::string::npos) << log.Errors();
  }
}

}  // namespace
}  // namespace UiTests
