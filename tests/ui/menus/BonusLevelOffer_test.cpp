// The bonus mission offer: free and video forms, the no-thanks delay, the
// latched choice recorded at the level, and pictures by plain name only.
#include <gtest/gtest.h>

#include "core/configs/BonusLevelsConfig.h"
#include "core/data/Var.h"
#include "ui/ScreenFixture.h"
#include "ui/menus/BonusLevelOffer.h"
#include "platform/engine/DefaultAssets.h"

namespace UiTests {
namespace {

using Game::UIScreens;
using Game::Var;
using UI::BonusLevelOffer;

// Shows the bonus offer with a hand-made mission and checks which buttons appear, when they appear
// and what Var records as the offer closes. The remote value free_bonus_level picks the form and
// is set before Open. Open counts onClose and then hands the mission to Init, which fills in
// reward, title and picture. Skipping, playing free and watching the video each record the level,
// and only skipping sets the skipped flag. The last two tests check the rule for picture names,
// first on samples and then on the bonus levels in the assets.
class BonusLevelOfferTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    // The config is a shared instance, so it is reset before and after each test.
    Game::Configs::BonusLevelsConfig::ResetForTests();
    // Any level but 0 would do: 0 is what LastBonusLevelChoiceLevel gives when no choice was
    // recorded.
    Var::SetCurrentLevel(7);
  }
  void TearDown() override {
    Game::Configs::BonusLevelsConfig::ResetForTests();
    ContentScreenTest::TearDown();
  }
  BonusLevelOffer* Open(const std::string& image = "rocket") {
    auto* offer = ShowAs<BonusLevelOffer>(UIScreens::BonusLevelScreen);
    if (!offer) return nullptr;
    handle = offer;
    // A count, unlike a flag, also shows an offer that closes twice.
    offer->onClose.Add(Game::Handler<UI::BaseScreen&>::Bind(owner, [this](UI::BaseScreen&) { ++closes; }));
    auto level = std::make_shared<Game::Configs::BonusLevel>();
    level->id = "rocket_party";
    level->reward = 500;
    level->title = "bonus_rocket_title";
    level->image = image;
    offer->Init(level);
    return offer;
  }
  // Asks for a living object that is active together with its parents. A destroyed one counts as
  // off and is not dereferenced.
  template <typename T>
  static bool On(const Platform::Handle<T>& h) {
    return h.GetAlive() && h->GetGameObject().ActiveInHierarchy();
  }
  Platform::Handle<BonusLevelOffer> handle;
  int closes = 0;
};

TEST_F(BonusLevelOfferTest, TheVideoFormOffersNoThanksAndTheBackKeyAfterTheDelay) {
  BonusLevelOffer* offer = Open();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->_rewardText->GetText(), "+500");
  EXPECT_EQ(offer->_titleText->GetText(), "ROCKET PARTY");
  EXPECT_EQ(offer->_missionImage->SpriteKey(), "UI/Elements/SpecialMissionPic/rocket");
  EXPECT_TRUE(On(offer->_rewardButton));
  EXPECT_FALSE(On(offer->_playFreeButton));
  // No thanks comes between 1.9 and 2.1 seconds. Until then the back key does nothing either, so
  // both ways out open together.
  Seconds(1.9f);
  EXPECT_FALSE(On(offer->_noThanksButton));
  PressBack();
  EXPECT_EQ(closes, 0);
  Seconds(0.2f);
  EXPECT_TRUE(On(offer->_noThanksButton));
  PressBack();
  Seconds(0.5f);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Var::LastBonusLevelChoiceLevel(), 0) << "back records no choice: the offer comes again";
  EXPECT_FALSE(Var::CurrentBonusLevelSkipped());
}

TEST_F(BonusLevelOfferTest, SkipRecordsTheChoiceAtThisLevelOnce) {
  BonusLevelOffer* offer = Open();
  Seconds(2.1f);
  Tap(*offer->_noThanksButton->GetButton());
  EXPECT_TRUE(Var::CurrentBonusLevelSkipped());
  EXPECT_EQ(Var::LastBonusLevelChoiceLevel(), 7);
  Seconds(0.5f);
  EXPECT_EQ(closes, 1);
}

TEST_F(BonusLevelOfferTest, TheFreeFormPlaysWithoutAVideoOrNoThanks) {
  Remote({{"free_bonus_level", 1}});
  BonusLevelOffer* offer = Open();
  EXPECT_TRUE(On(offer->_playFreeButton));
  EXPECT_FALSE(On(offer->_rewardButton));
  // This is longer than the 2.1 seconds after which the video form shows No thanks, so its absence
  // here is due to the form and not to the delay.
  Seconds(2.5f);
  EXPECT_FALSE(On(offer->_noThanksButton));
  PressBack();
  EXPECT_EQ(closes, 0) << "no back key in the free form";
  Tap(*offer->_playFreeButton.GetAlive());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Var::LastBonusLevelChoiceLevel(), 7);
  EXPECT_FALSE(Var::CurrentBonusLevelSkipped());
}

TEST_F(BonusLevelOfferTest, AWatchedVideoPlaysTheMission) {
  BonusLevelOffer* offer = Open();
  Tap(*offer->_rewardButton->_button.GetAlive());
  Seconds(1.0f);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Var::LastBonusLevelChoiceLevel(), 7);
  EXPECT_FALSE(Var::CurrentBonusLevelSkipped());
}

TEST_F(BonusLevelOfferTest, OnlyPlainPictureNamesAreLoaded) {
  // A slash or a space is enough to turn a name down, and the result is an empty path. The
  // accepted "fun-2_b" below shows that digits, hyphens and underscores pass.
  for (const char* bad : {"../secret", "UI/Bonus/fun", "", "a b"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(BonusLevelOffer::PicturePath(bad), "");
  }
  EXPECT_EQ(BonusLevelOffer::PicturePath("fun-2_b"), "UI/Elements/SpecialMissionPic/fun-2_b");
  // A refused name still lets the offer open; only its picture stays hidden.
  BonusLevelOffer* offer = Open("..");
  EXPECT_FALSE(On(offer->_missionImage)) << "no picture";
}

TEST(BonusLevelsContentTest, EveryBonusPictureIsAPlainName) {
  // There is no fixture here, so the test sets up its own engine. Preferences are installed before
  // the engine is built, and the config is reset so that it loads under this engine's assets root.
  Platform::MemoryPreferences prefs;
  Platform::PreferencesStore::SetCurrent(&prefs);
  Platform::EngineConfig config;
  config.assetsRoot = Platform::DefaultAssetsRoot();
  Platform::Engine engine(config);
  Game::Configs::BonusLevelsConfig::ResetForTests();
  const auto& levels = Game::Configs::BonusLevelsConfig::Instance().BonusLevels();
  // With an empty list the loop below would check nothing and still pass.
  ASSERT_FALSE(levels.empty());
  for (const auto& level : levels) EXPECT_NE(BonusLevelOffer::PicturePath(level->image), "") << level->id;
  Game::Configs::BonusLevelsConfig::ResetForTests();
  // The store holds a pointer to the local prefs, which must not outlive this function.
  Platform::PreferencesStore::SetCurrent(nullptr);
}

}  // namespace
}  // namespace UiTests
