// Our screens drawn by the OpenGL renderer off screen at 540x960; the
// pictures are kept as PNGs in the temporary folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/data/Var.h"
#include "platform/render/ImageFile.h"
#include "GlScreenPictures.h"
#include "ui/ScreenFixture.h"
#include "ui/hud/LevelBar.h"
#include "core/services/LevelServices.h"
#include "platform/engine/Clock.h"
#include "platform/store/StoreService.h"
#include "services/purchases/PurchaseManager.h"
#include "services/purchases/StoreLinkBinding.h"
#include "ui/economy/BankScreen.h"
#include "ui/economy/EconomyOpeners.h"
#include "ui/framework/PriceTextWrapper.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/results/LoseScreen.h"
#include "core/configs/WeaponCostConfigs.h"
#include "core/settings/GlobalSettings.h"
#include "ui/customize/CustomizeScreens.h"
#include "ui/results/ChestOffer.h"
#include "ui/results/MoneyPlate.h"
#include "ui/results/Progress.h"
#include "shooting/weapons/WeaponTemplates.h"
#include "skins/content/SkinTemplates.h"
#include "ui/customize/CustomizeGridElement.h"
#include "ui/results/WeaponShop.h"
#include "ui/results/WinScreen.h"
#include "ui/map/MapScreens.h"
#include "platform/engine/DefaultAssets.h"
#include "core/scene/Data.h"
#include "core/services/LevelServices.h"
#include "flow/level/GameServiceFactories.h"
#include "meta/boosters/BoosterManager.h"
#include "ui/boosters/BoosterTemplates.h"
#include "ui/boosters/BuyBoosterScreen.h"

namespace UiTests {
namespace {

using Game::UIScreens;
using Platform::PixelImage;
using Platform::Rect;

// Screens are shown, advanced until their animations settle, then drawn into an image whose pixels
// are sampled inside the rectangles of live widgets. Saved state, configs and remote values go in
// before a screen is shown, and the picture is taken last. The checks read colour classes at
// chosen points and count ink of one colour inside a rectangle. Later fixtures build on this one,
// adding services or configs in SetUp and resetting that shared static state in TearDown. Preview
// tests draw the same screen twice, with and without one model, and compare the two pictures.
class ScreenPictureTest : public GlScreenPictureTest {
 protected:
  // The rectangle is used directly as pixel coordinates of the picture. The object must carry a
  // RectTransform, since the result of Of is dereferenced without a check.
  static Rect ScreenRectOf(const Platform::GameObject& go) { return Platform::RectTransform::Of(go)->ScreenRect(); }
  // The middle is truncated to a whole pixel: x 100 with width 31 gives 115.5 and samples column
  // 115.
  static std::array<uint8_t, 4> Centre(const PixelImage& img, const Rect& r) {
    return img.At(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
  }
  // Near-white pixels inside a rectangle: the label's ink.
  static int InkIn(const PixelImage& img, const Rect& r) {
    int ink = 0;
    // The bounds are truncated and the end is exclusive, so x 10.5 with width 20 covers columns 10
    // to 29. Nothing is clipped to the picture here.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (auto p = img.At(x, y); p[0] > 200 && p[1] > 200 && p[2] > 200) ++ink;
    return ink;
  }
  // Green must lead both other channels by more than 40, so white, grey and yellow fail: (60, 180,
  // 70) passes, (230, 200, 40) does not. The bytes are promoted to int, so adding 40 cannot wrap.
  static bool Greenish(std::array<uint8_t, 4> p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; }
  // The lead asked of red is larger, more than 60 over both other channels, so (230, 38, 38)
  // passes and a white label pixel fails.
  static bool Reddish(std::array<uint8_t, 4> p) { return p[0] > p[1] + 60 && p[0] > p[2] + 60; }
};

TEST_F(ScreenPictureTest, TheHomeScreenHasAGreenStartButtonWithItsLabel) {
  manager->Show(UIScreens::LevelBar);
  auto* menu = ShowAs<UI::MainMenu>(UIScreens::MainMenu);
  Frames(3);
  PixelImage img = Picture("vantage-main-menu.png");
  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);
  const Rect start = ScreenRectOf(menu->_startButton->GetGameObject());
  // The picture has half a pixel per reference unit, so 160 units become 80 pixels.
  EXPECT_GE(start.width, 160 / 2) << "at least 160 reference units wide";
  // Ink is counted in the label's own rectangle, so white pixels elsewhere on the button cannot
  // make up for missing text.
  const Rect label = ScreenRectOf(*UI::BaseScreen::FindChild(menu->_startButton->GetGameObject(), "Label"));
  EXPECT_GT(InkIn(img, label), 100) << "PLAY is written on the button";
  // Six pixels in from the corner lies on the button's background. The centre could land on a
  // white letter of the label and fail the green test.
  EXPECT_TRUE(Greenish(img.At(static_cast<int>(start.x + 6), static_cast<int>(start.y + 6))));
  EXPECT_GT(start.y, 100) << "clear of the banner strip";
}

TEST_F(ScreenPictureTest, TheLevelStartMapZoomsOntoTheDistrictWithTheLevelYellowAndThosePassedGreen) {
  // The level is set before the screen is shown, because the map chooses its district and point
  // colours from it.
  Game::Var::SetCurrentLevel(25);  // stage 3, index 4
  auto* screen = ShowAs<UI::MapMainMenuScreen>(UIScreens::MapGpsScreen);
  ASSERT_NE(screen, nullptr);
  // The zoom needs time to finish, otherwise the points would still be small and their centres
  // elsewhere.
  Seconds(0.6f);
  PixelImage img = Picture("vantage-map-district.png");
  UI::MapDistrict& district = *screen->_mapGps->Districts()[1].GetAlive();
  const auto& points = district.GetMapPoints();
  // Red above 180 together with low blue marks yellow. White fails on blue, and a green point with
  // little red fails on red.
  const auto yellowish = [](std::array<uint8_t, 4> p) { return p[0] > 180 && p[1] > 150 && p[2] < 100; };
  const Rect current = ScreenRectOf(points[4]->_pointImage->GetGameObject());
  EXPECT_GT(current.width, 30) << "zoomed in: a point is large on screen";
  EXPECT_TRUE(yellowish(Centre(img, current))) << "the level to play";
  // Index 4 is the level to play, so the points at 0 to 3 are the passed ones and have to be
  // green.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Greenish(Centre(img, ScreenRectOf(points[i]->_pointImage->GetGameObject())))) << i;
}

TEST_F(ScreenPictureTest, TheLevelBarShowsItsLevelAndThreeOfFiveDotsLit) {
  // The level is marked as started before the bar is shown, so the bar appears in its in-level
  // state.
  Game::DataStorage::Data::LevelState().LevelStarted = true;
  auto* bar = ShowAs<UI::LevelBar>(UIScreens::LevelBar);
  bar->SetLevel(7);
  // The number of dots is set before the progress, so that 3 is applied to a row of five.
  bar->SetFloors(5);
  bar->EnableProgress(true);
  bar->SetProgress(3);
  // Thirty frames pass before the picture so that the dots have their final colours.
  Frames(30);
  PixelImage img = Picture("vantage-level-bar.png");
  EXPECT_GT(InkIn(img, ScreenRectOf(bar->levelLabel->GetGameObject())), 100) << "LEVEL 7 is written";
  for (int i = 0; i < 5; ++i) {
    const Rect dot = ScreenRectOf(bar->ProgressComponent()->Point(i)->GetGameObject());
    const auto p = Centre(img, dot);
    // Comparing with i < 3 checks both directions: dots 0 to 2 must be green, and dots 3 and 4
    // must not be. A bar with every dot lit would fail at dot 3.
    EXPECT_EQ(Greenish(p), i < 3) << "dot " << i << " rgb " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  }
}

TEST_F(ScreenPictureTest, TheSettingsSwitchesShowGreenForOnAndRedForOff) {
  // Just the sound is switched off. Music is left at its default, which the test expects to be on,
  // so one picture shows both states.
  Game::Var::SetSoundEnabled(false);
  auto* settings = ShowAs<UI::SettingsScreen>(UIScreens::SettingsScreen);
  Frames(30);
  PixelImage img = Picture("vantage-settings.png");
  const auto music = Centre(img, ScreenRectOf(settings->_musicSwitchButton->GetGameObject()));
  const auto sound = Centre(img, ScreenRectOf(settings->_soundsSwitchButton->GetGameObject()));
  EXPECT_TRUE(Greenish(music)) << "music on";
  EXPECT_TRUE(Reddish(sound)) << "sound off";
  // The whole switch is searched for ink here, and the threshold is low because the word has two
  // letters.
  EXPECT_GT(InkIn(img, ScreenRectOf(settings->_musicSwitchButton->GetGameObject())), 30) << "\"on\" is written";
}

TEST_F(ScreenPictureTest, TheLoseScreenShowsItsHeaderAndRestartButton) {
  Game::Var::SetCurrentLevel(7);
  auto* lose = ShowAs<UI::LoseScreen>(UIScreens::GameOverScreen);
  // The details of the defeat are handed over after the screen is shown, and the time that follows
  // lets the layout chosen from them finish its animation.
  lose->SetGameOverInfo({7, 2, 5, Game::GameOverReason::PlayerKilled, UI::LoseScreen::GameOverLevelType::Simple});
  Seconds(1.2f);
  PixelImage img = Picture("vantage-lose-screen.png");
  // Entry 1 is the restart button of the layout without a skip option, the one a simple level gets
  // after this defeat.
  const Rect restart = ScreenRectOf(lose->_restartButtons[1]->GetGameObject());
  EXPECT_TRUE(Greenish(img.At(static_cast<int>(restart.x + 6), static_cast<int>(restart.y + 6))));
  EXPECT_GT(InkIn(img, restart), 100) << "RESTART is written";
  const Rect header = ScreenRectOf(*lose->_normalState.GetAlive());
  // The sample is taken near the left edge at half height, away from the title's white letters and
  // from the corners.
  EXPECT_TRUE(Reddish(img.At(static_cast<int>(header.x + 6), static_cast<int>(header.y + header.height / 2))))
      << "the failed header";
  EXPECT_GT(InkIn(img, ScreenRectOf(*UI::BaseScreen::FindChild(*lose->_normalState.GetAlive(), "Title"))), 100)
      << "LEVEL FAILED is written";
  // The text object exists on a regular level too, so its visibility in the hierarchy is what has
  // to be checked.
  EXPECT_FALSE(lose->_energyCountText->GetGameObject().ActiveInHierarchy()) << "no energy price on a regular level";
}

// Gold ink (the coin amounts and the best-prize title).
int GoldIn(const PixelImage& img, const Rect& r) {
  // Blue below 120 keeps white out, while InkIn needs blue above 200, so no pixel counts as both
  // gold and white ink.
  int ink = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
      if (auto p = img.At(x, y); p[0] > 200 && p[1] > 150 && p[2] < 120) ++ink;
  return ink;
}

// The bank opened by a shortage, with the store stand-in pricing its packs.
class BankPictureTest : public ScreenPictureTest {
 protected:
  void SetUp() override {
    ScreenPictureTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so each derived SetUp has to stop
    // by itself before it touches the engine.
    if (IsSkipped()) return;
    // The clock is replaced before the services start, so that they read the fixed time from the
    // beginning.
    Platform::Clock::Set(&clock);
    // The purchase manager and the price helper keep static state, so leftovers of an earlier test
    // are dropped before anything is bound to them.
    Purchases::PurchaseManager::ResetForTests();
    UI::PriceTextHelper::ResetForTests();
    Purchases::BindStoreLink();
    Game::LevelServices::Init(false);
    Platform::StoreSettings s;
    // The store keeps its data in a temporary folder of this fixture, so purchases do not carry
    // over between tests.
    s.dataFolder = storeData.Path();
    engine->AddSubsystem(std::make_unique<Platform::StoreService>(s));
    // Setup comes last, when the link is bound and the store is part of the engine, because it
    // needs both to get prices.
    Purchases::PurchaseManager::Instance().Setup();
  }
  void TearDown() override {
    // After a skip none of these services were started, so there is nothing to shut down.
    if (!IsSkipped()) {
      Game::LevelServices::DeInit();
      Purchases::PurchaseManager::ResetForTests();
      UI::PriceTextHelper::ResetForTests();
      // The global clock points at a member of this fixture and must be detached before the
      // fixture is destroyed.
      Platform::Clock::Set(nullptr);
    }
    ScreenPictureTest::TearDown();
  }
  // Level services are updated before each frame, so what they change is drawn in that same frame.
  // A remainder shorter than one frame is dropped.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Game::LevelServices::Update();
      Frame();
    }
  }
  Platform::ManualClock clock{1'893'499'200};
  TestSupport::TempFolder storeData;
};

TEST_F(BankPictureTest, TheShortfallPlateAndThePricesAreWritten) {
  Game::Var::SetCoins(100);
  // The price is 300 and the player holds 100 coins, so the plate has to show the missing 200.
  UI::EconomyOpeners::OpenShortage(UIScreens::BankScreen, 300, 0);
  // The time covers both the opening animation and the arrival of the store's prices, which
  // replace the placeholder text.
  Run(1.5f);
  auto* bank = dynamic_cast<UI::BankScreen*>(manager->TryGetScreen(UIScreens::BankScreen));
  ASSERT_NE(bank, nullptr);
  PixelImage img = Picture("vantage-bank.png");
  // The text is checked before its ink, so a wrong sum is told apart from a drawing failure.
  ASSERT_EQ(bank->_notEnoughMoneyText->GetText(), "200");
  EXPECT_GT(InkIn(img, ScreenRectOf(bank->_notEnoughMoneyText->GetGameObject())), 40) << "200 is written on the plate";
  // The first button of each pack size stands for its group.
  for (const auto* buttons : {&bank->_smallMoneyButtons, &bank->_bigMoneyButtons, &bank->_hugeMoneyButtons}) {
    Platform::Text* price = UI::BaseScreen::GetTextByPath((*buttons)[0]->GetGameObject(), "Price");
    ASSERT_NE(price, nullptr);
    EXPECT_NE(price->GetText().find('.'), std::string::npos) << "a store price: " << price->GetText();
    // The placeholder of three dots also contains a '.', so the check above would accept it and
    // this one is needed to prove that a price arrived.
    EXPECT_NE(price->GetText(), "...");
    EXPECT_GT(InkIn(img, ScreenRectOf(price->GetGameObject())), 40) << price->GetText();
  }
  EXPECT_GT(GoldIn(img, ScreenRectOf(bank->_smallRewardCountTexts[0]->GetGameObject())), 40) << "the amount is written in gold";
}


class WinPictureTest : public ScreenPictureTest {
 protected:
  void SetUp() override {
    ScreenPictureTest::SetUp();
    if (IsSkipped()) return;
    // The real weapon config is read from the assets. A missing or broken file makes the parse
    // throw, which fails the test in SetUp.
    std::ifstream in(std::string(Platform::DefaultAssetsRoot()) + "/Configs/WeaponCustomizationConfig.json");
    auto weapons = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
    nlohmann::json::parse(in).get_to(*weapons);
    Game::GlobalSettings::SetWeaponConfig(weapons);
    // Cost data kept from an earlier test is dropped, so prices are not taken from another weapon
    // config.
    Game::Configs::WeaponCostConfigs::ResetForTests();
  }
  void TearDown() override {
    // These resets touch static state and not the engine, so they run without a skip check.
    Game::GlobalSettings::ResetForTests();
    Game::Configs::WeaponCostConfigs::ResetForTests();
    ScreenPictureTest::TearDown();
  }
  UI::WinScreen* Win(int level, Game::LevelType type = Game::LevelType::Simple) {
    Game::Var::SetCurrentLevel(level);
    auto* win = ShowAs<UI::WinScreen>(UIScreens::LevelCompleteScreen);
    // The current level has already moved on when the screen appears, so the finished one is level
    // - 1: Win(3) reports level 2 as won. The result data is the same for each test, which keeps
    // the reward predictable.
    win->Init(level - 1, type, Game::WinResultData{3, 1, 0, 2, 1, false}, nullptr, false);
    // The win screen reveals its parts one after another, and the picture has to wait until the
    // last of them is in place.
    Seconds(3.5f);
    return win;
  }
};

TEST_F(WinPictureTest, TheWinScreenShowsTheCoinsAndAGreenContinue) {
  UI::WinScreen* win = Win(3);
  PixelImage img = Picture("vantage-win-screen.png");
  ASSERT_EQ(img.width, 540);
  const Rect amount = ScreenRectOf(win->_moneyPlate->_defaultTextField->GetGameObject());
  // A wrong amount fails here, while missing or wrongly coloured digits fail in the gold count
  // below.
  EXPECT_EQ(win->_moneyPlate->_defaultTextField->GetText(), "+45");
  EXPECT_GT(GoldIn(img, amount), 60) << "+45 is written on the money plate";
  const Rect next = ScreenRectOf(win->_continueButton->GetGameObject());
  EXPECT_TRUE(Greenish(img.At(static_cast<int>(next.x + 6), static_cast<int>(next.y + 6))));
  EXPECT_GT(InkIn(img, ScreenRectOf(*UI::BaseScreen::FindChild(win->_continueButton->GetGameObject(), "Label"))), 60);
}

TEST_F(WinPictureTest, TheChestOfferNamesItsBestPrize) {
  UI::WinScreen* win = Win(6);
  PixelImage img = Picture("vantage-chest-offer.png");
  // The offer is reached by finishing level 5, since Win takes the level that comes next.
  const Rect title = ScreenRectOf(win->_chestOffer->_bestOfferTitle->GetGameObject());
  EXPECT_GT(GoldIn(img, title), 80) << "Best Prize: is written";
  const Rect chest = ScreenRectOf(*win->_chestOffer->_chests[1].GetAlive());
  EXPECT_GT(chest.width, 100) << "three chests of readable size";
}

// Level 130 is a golden boss level: its chests are the golden set, drawn over
// the blue one, and the coins a chest pays are written on the chest shown.
TEST_F(WinPictureTest, AGoldenBossChestShowsItsCoinsOnTheGoldenChest) {
  // A single entry leaves no choice of config, and zero chances for the best reward in all three
  // chests mean that the opened one must pay the 150 coins.
  const nlohmann::json onlyCoins = {
      {"p", 1}, {"default_reward_type", "money"}, {"chests", {150}},
      {"best_reward", {{"type", "money"}, {"value", 1000}, {"chests_p", {0, 0, 0}}}}};
  // The remote value is itself JSON text, so the object is dumped to a string. It has to be in
  // place before the win screen picks its rewards.
  Remote({{"winscreen_boss_golden_chests_rewards", nlohmann::json{{"config", {onlyCoins}}}.dump()}});
  // Passing 131 makes 130 the finished level, which is the golden boss level this test needs.
  UI::WinScreen* win = Win(131, Game::LevelType::Boss);
  UI::WinScreenElements::BossChestOffer* boss = win->_bossChestOffer.GetAlive();
  ASSERT_TRUE(boss && boss->GetGameObject().ActiveInHierarchy());
  // The open callback is called directly, so no tap or key has to be arranged for the chest.
  boss->OnChestOpenedFree(0);
  Seconds(1.5f);  // past the opening animation's reward moment
  PixelImage img = Picture("vantage-golden-boss-chest.png");
  Platform::GameObject* coins = UI::BaseScreen::FindChild(*boss->_chests[0].GetAlive(), "IconMoney");
  ASSERT_NE(coins, nullptr);
  const Rect plate = ScreenRectOf(*coins);
  // Pixels with all three channels below 90 belong to the dark plate. A golden lid drawn over it
  // has high red and would not count.
  int dark = 0;
  for (int y = static_cast<int>(plate.y); y < static_cast<int>(plate.y + plate.height); ++y)
    for (int x = static_cast<int>(plate.x); x < static_cast<int>(plate.x + plate.width); ++x)
      if (auto p = img.At(x, y); p[0] < 90 && p[1] < 90 && p[2] < 90) ++dark;
  // A third of the area is enough, because the icon and digits cover part of the plate: 90 by 40
  // pixels would need more than 1200 dark ones.
  EXPECT_GT(dark, static_cast<int>(plate.width * plate.height / 3)) << "the coin plate is seen, not the golden lid";
  EXPECT_GT(GoldIn(img, plate), 40) << "150 is written on it";
}

TEST_F(WinPictureTest, TheGunShopWritesThePriceOnTheBuyButton) {
  Game::Var::SetOwnedWeapon(1);
  UI::WinScreen* win = Win(4);
  PixelImage img = Picture("vantage-gun-shop.png");
  // With one gun on offer the shop uses its one-slot plate, whose first slot holds that gun.
  UI::WinScreenElements::WeaponShopSlot* slot = win->_weaponShop->_oneSlotPlate->_slots[0].GetAlive();
  ASSERT_NE(slot, nullptr);
  const Rect price = ScreenRectOf(slot->_buyTextFields[0]->GetGameObject());
  // An empty text would also give no ink, so this check shows whether the price is missing or just
  // not drawn.
  EXPECT_FALSE(slot->_buyTextFields[0]->GetText().empty());
  EXPECT_GT(InkIn(img, price), 40) << "the price is written";
  const Rect buy = ScreenRectOf(slot->_buyButton->GetGameObject());
  EXPECT_TRUE(Greenish(img.At(static_cast<int>(buy.x + 6), static_cast<int>(buy.y + 6))));
}

TEST_F(ScreenPictureTest, TheOutfitGridHasThreeCellsARowAndTheSelectedOneGreen) {
  // A small config of five outfits is built by hand, so the number of cells and their order do not
  // depend on the shipped assets.
  auto outfits = std::make_shared<Game::Configs::CharacterCustomizationConfig>();
  nlohmann::json infos = nlohmann::json::array();
  for (int id = 1; id <= 5; ++id) infos.push_back({{"id", id}, {"name", "H" + std::to_string(id)}, {"type", 0}});
  nlohmann::json{{"skinInfos", infos}}.get_to(*outfits);
  Game::GlobalSettings::SetCharactersConfig(outfits);
  // All five are owned, so each gets a cell that can be worn, and none stands in the grid as
  // locked.
  for (int id = 1; id <= 5; ++id) Game::Var::SetOwnedCharacter(id);
  // Outfit 2 is the one worn. Ids start at 1 and cells at 0, so the selected cell is number 1.
  Game::Var::SetCharacterHeadSkinInfoId(2);
  auto* screen = ShowAs<UI::Customize::CharactersScreen>(UIScreens::CharactersScreen);
  Frames(30);
  PixelImage img = Picture("vantage-outfit-grid.png");
  const auto& cells = screen->GridElements();
  ASSERT_EQ(cells.size(), 5u);
  std::vector<Rect> r;
  for (const auto& c : cells) r.push_back(ScreenRectOf(c->GetGameObject()));
  // Equal heights of cells 0 and 2 put three cells in the first row, with one pixel allowed for
  // rounding.
  EXPECT_NEAR(r[0].y, r[2].y, 1);
  EXPECT_LT(r[0].x, r[1].x);
  EXPECT_LT(r[1].x, r[2].x);
  // The absolute distance is used, so the check does not depend on which way y grows.
  EXPECT_GT(std::abs(r[3].y - r[0].y), 80) << "the fourth cell opens the second row";
  EXPECT_NEAR(r[3].x, r[0].x, 1);
  EXPECT_EQ(cells[1]->GetState(), UI::Customize::CustomizeGridElementState::Selected);
  EXPECT_TRUE(Greenish(img.At(static_cast<int>(r[1].x + 6), static_cast<int>(r[1].y + 6))));
  // A neighbour that is not green shows that the colour marks the selection and is not the look of
  // each cell.
  EXPECT_FALSE(Greenish(img.At(static_cast<int>(r[0].x + 6), static_cast<int>(r[0].y + 6))));
  // The base fixture is used directly here, so the config set above is dropped by the test itself
  // and does not reach the next one.
  Game::GlobalSettings::ResetForTests();
}

// --- 3D previews ----------------------------------------------------------------

// The pixels a preview adds: the same screen drawn with and without it,
// counted inside its slot and outside it.
struct PreviewInk {
  int inside = 0, outside = 0;
};
// Both pictures must have the same size, since the loops follow the first one and read the second
// at the same coordinates.
PreviewInk Difference(const PixelImage& with, const PixelImage& without, const Rect& slot) {
  PreviewInk ink;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      const auto a = with.At(x, y), b = without.At(x, y);
      // The three channel differences are summed and small ones ignored: 10 + 9 + 10 = 29 is
      // skipped, 10 + 10 + 10 = 30 counts. Slight changes in shading therefore do not count as
      // part of the model.
      if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 30) continue;
      const bool in = x >= slot.x && x < slot.x + slot.width && y >= slot.y && y < slot.y + slot.height;
      (in ? ink.inside : ink.outside)++;
    }
  return ink;
}

// The fixture is a template parameter because the class with Shot is declared further down. The
// screen must be at rest, as anything that moves between the two shots is counted as part of the
// preview.
template <typename Fixture>
PreviewInk PreviewIn(Fixture& test, Platform::GameObject& preview, const Rect& slot, const std::string& file) {
  PixelImage with = test.Shot(file);
  // Hiding just the model leaves the rest of the screen as it was, so the difference is the
  // model's own pixels.
  preview.SetActive(false);
  PixelImage without = test.Shot("without-" + file);
  // The preview is shown again so that a later picture in the same test still contains it.
  preview.SetActive(true);
  return Difference(with, without, slot);
}

// The first model put under a holder.
Platform::GameObject* FirstModelUnder(Platform::GameObject* holder) {
  // A null holder is accepted, so the result of a failed FindChild can be passed in directly and
  // the caller needs one check.
  if (!holder) return nullptr;
  // A child without a RectTransform is taken for a model, since interface elements have one.
  // Nested levels are not searched.
  for (Platform::Transform* t : holder->GetTransform().Children())
    if (t && !Platform::RectTransform::Of(t->GetGameObject())) return &t->GetGameObject();
  return nullptr;
}

class PreviewPictureTest : public WinPictureTest {
 public:
  // This public way to Picture lets the free function PreviewIn take its two shots from outside
  // the class.
  PixelImage Shot(const std::string& file) { return Picture(file); }

 protected:
  void SetUp() override {
    WinPictureTest::SetUp();
    if (IsSkipped()) return;
    // Gun and skin templates are registered before a screen is shown, because the previews are
    // instantiated from them.
    Game::RegisterWeaponTemplates();
    Game::Skins::SkinTemplates::EnsureRegistered();
    std::ifstream in(std::string(Platform::DefaultAssetsRoot()) + "/Configs/CharacterCustomizationConfig.json");
    auto outfits = std::make_shared<Game::Configs::CharacterCustomizationConfig>();
    nlohmann::json::parse(in).get_to(*outfits);
    Game::GlobalSettings::SetCharactersConfig(outfits);
  }
};

TEST_F(PreviewPictureTest, TheGunShopSlotShowsItsGun) {
  Game::Var::SetOwnedWeapon(1);
  UI::WinScreen* win = Win(4);
  UI::WinScreenElements::WeaponShopSlot* slot = win->_weaponShop->_oneSlotPlate->_slots[0].GetAlive();
  ASSERT_TRUE(slot && slot->Preview());
  // The whole card is the slot, so the gun may fill it but must not reach beyond its edges.
  const PreviewInk ink = PreviewIn(*this, *slot->Preview(), ScreenRectOf(slot->GetGameObject()), "vantage-gun-shop-slot.png");
  EXPECT_GT(ink.inside, 1500) << "the gun is seen on its card";
  EXPECT_EQ(ink.outside, 0) << "and nowhere else";
}

TEST_F(PreviewPictureTest, AnOutfitGridCellShowsItsPart) {
  // The remote order names heads 4 and 7, and head 1 is the one worn. With all three owned, the
  // grid has at least three cells.
  Remote({{"heads_customize_order", "4,7"}});
  for (int id : {1, 4, 7}) Game::Var::SetOwnedCharacter(id);
  Game::Var::SetCharacterHeadSkinInfoId(1);
  auto* screen = ShowAs<UI::Customize::CharactersScreen>(UIScreens::CharactersScreen);
  Frames(30);
  ASSERT_GE(screen->GridElements().size(), 3u);
  UI::Customize::CustomizeGridElement* cell = screen->GridElements()[1].GetAlive();
  // The worn head is in another cell, so this one is open. The selected look is not what is being
  // tested here.
  EXPECT_EQ(cell->GetState(), UI::Customize::CustomizeGridElementState::Open);
  Platform::GameObject* head = FirstModelUnder(cell->_skinParent.GetAlive());
  ASSERT_NE(head, nullptr);
  const PreviewInk ink = PreviewIn(*this, *head, ScreenRectOf(cell->GetGameObject()), "vantage-outfit-cell.png");
  EXPECT_GT(ink.inside, 600) << "the head is seen in its cell";
  EXPECT_EQ(ink.outside, 0);
}

TEST_F(PreviewPictureTest, AChestsBestRewardShowsItsGun) {
  // The chances are 1 for each chest, so whichever is opened first gives the gun. The golden boss
  // test uses zeros to force the opposite.
  const nlohmann::json gun = {{"p", 1},
                              {"default_reward_type", "money"},
                              {"chests", {150}},
                              {"best_reward", {{"type", "gun"}, {"value", 10}, {"chests_p", {1, 1, 1}}}}};
  Remote({{"winscreen_chests_rewards", nlohmann::json{{"config", {gun}}}.dump()}});
  UI::WinScreen* win = Win(6);
  UI::WinScreenElements::ChestOffer* offer = win->_chestOffer.GetAlive();
  ASSERT_TRUE(offer && offer->GetGameObject().ActiveInHierarchy());
  offer->OnChestOpenedFree(0);
  Seconds(1.5f);
  Platform::GameObject* chest = offer->_chests[0].GetAlive();
  // FindChild may give null here, which FirstModelUnder passes on, so the assertion below covers
  // both a missing container and a missing model.
  Platform::GameObject* model = FirstModelUnder(UI::BaseScreen::FindChild(*chest, "IconGunContainer"));
  ASSERT_NE(model, nullptr) << "the best reward came out of the first chest";
  const PreviewInk ink = PreviewIn(*this, *model, ScreenRectOf(*chest), "vantage-chest-best-reward.png");
  EXPECT_GT(ink.inside, 1000) << "the gun is seen on its chest";
  EXPECT_EQ(ink.outside, 0);
}

TEST_F(PreviewPictureTest, TheRewardProgressShowsTheOutfitOnItsFigure) {
  Remote({{"character_skin_order", "5"}});
  // The saved progress is set before the win screen appears, so that finishing level 4 leaves the
  // reward object visible.
  Game::Var::SetLevelRewardProgress(3);
  UI::WinScreen* win = Win(5);
  UI::WinScreenElements::Progress* progress = win->_progress.GetAlive();
  ASSERT_TRUE(progress && progress->_rewardGO->ActiveInHierarchy());
  Platform::GameObject* holder = progress->_dummyHolder.GetAlive();
  Platform::GameObject* figure = FirstModelUnder(holder);
  ASSERT_NE(figure, nullptr) << "the dummy stands in its holder";
  const Rect slot = ScreenRectOf(*holder);
  const PreviewInk ink = PreviewIn(*this, *figure, slot, "vantage-reward-outfit.png");
  EXPECT_GT(ink.inside, 3000) << "the figure is seen in the reward's place";
  // The limit grows with the figure: 3500 pixels inside allow at most 349 outside. The other
  // previews allow none.
  EXPECT_LT(ink.outside, ink.inside / 10) << "a little of the head may stand above it";
}

class BoosterPictureTest : public PreviewPictureTest {
 protected:
  void SetUp() override {
    PreviewPictureTest::SetUp();
    if (IsSkipped()) return;
    // Booster state is static, so it is cleared before the data and services are set up on top of
    // it.
    Game::BoosterManager::ResetForTests();
    Game::InstallGameServiceFactories();
    Game::DataStorage::Data::Init();
    Game::LevelServices::Init(true);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      // The two Init calls are undone in reverse order, so level services shut down while the
      // level data still exists.
      Game::LevelServices::DeInit();
      Game::DataStorage::Data::DeInit();
      Game::BoosterManager::ResetForTests();
    }
    PreviewPictureTest::TearDown();
  }
  // The level decides which booster is offered: level 2 brings the gun and level 6 the shield. It
  // has to be set before the screen is shown.
  UI::BuyBoosterScreen* Offer(int level) {
    Game::Var::SetCurrentLevel(level);
    auto* screen = ShowAs<UI::BuyBoosterScreen>(UIScreens::BuyBoosterScreen);
    Seconds(0.5f);
    return screen;
  }
};

TEST_F(BoosterPictureTest, TheTryGunOfferShowsItsGunInTheSlot) {
  UI::BuyBoosterScreen* screen = Offer(2);
  ASSERT_NE(screen, nullptr);
  // The cast gives null if the screen offers another booster, so the assertion below also checks
  // the choice of template.
  auto* gun = dynamic_cast<UI::NewGunBoosterTemplate*>(screen->Template());
  ASSERT_TRUE(gun && gun->Model());
  const Rect slot = ScreenRectOf(*screen->boosterTemplateParent.GetAlive());
  const PreviewInk ink = PreviewIn(*this, *gun->Model(), slot, "vantage-booster-try-gun.png");
  EXPECT_GT(ink.inside, 1000) << "the gun is seen in its slot";
  EXPECT_EQ(ink.outside, 0);
  // No flat orange stand-in is left under it.
  const PixelImage img = Picture("vantage-booster-try-gun.png");
  int orange = 0;
  for (int y = static_cast<int>(slot.y); y < static_cast<int>(slot.y + slot.height); ++y)
    for (int x = static_cast<int>(slot.x); x < static_cast<int>(slot.x + slot.width); ++x)
      if (auto p = img.At(x, y); p[0] > 200 && p[1] > 100 && p[1] < 180 && p[2] < 80) ++orange;
  // Some orange is tolerated, since the gun itself may have a few such pixels, but a filled square
  // would exceed 200.
  EXPECT_LT(orange, 200);
}

TEST_F(BoosterPictureTest, TheShieldOfferShowsItsBubbleInTheSlot) {
  UI::BuyBoosterScreen* screen = Offer(6);
  ASSERT_NE(screen, nullptr);
  auto* shield = dynamic_cast<UI::ShieldBoosterTemplate*>(screen->Template());
  ASSERT_TRUE(shield && shield->_shieldSlot.GetAlive());
  // The bubble is looked up by name and hidden alone, so the slot's background does not count
  // towards its pixels.
  Platform::GameObject* bubble = UI::BaseScreen::FindChild(*shield->_shieldSlot.GetAlive(), "Bubble");
  ASSERT_NE(bubble, nullptr);
  const PreviewInk ink = PreviewIn(*this, *bubble, ScreenRectOf(*screen->boosterTemplateParent.GetAlive()), "vantage-booster-shield.png");
  EXPECT_GT(ink.inside, 3000) << "the bubble is seen in its slot";
  EXPECT_EQ(ink.outside, 0);
}

}  // namespace
}  // namespace UiTests
