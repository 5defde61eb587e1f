// The starter pack drawn by the OpenGL renderer off screen at 540x960: its
// countdown, the price label in its buy button and the gun in its slot.
#include <gtest/gtest.h>

#include <fstream>

#include "GlScreenPictures.h"
#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "flow/level/GameServiceFactories.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DefaultAssets.h"
#include "shooting/weapons/WeaponTemplates.h"
#include "skins/content/SkinTemplates.h"
#include "ui/framework/PriceTextWrapper.h"
#include "ui/offers/StarterPackScreen.h"

namespace UiTests {
namespace {

using Platform::PixelImage;
using Platform::Rect;

// Sets up the globals the starter pack draws on, among them the weapon config, the templates, the
// level services and a hand-set clock. TearDown takes them down again.
class OfferPictureTest : public GlScreenPictureTest {
 protected:
  void SetUp() override {
    GlScreenPictureTest::SetUp();
    // GTEST_SKIP in the base SetUp leaves only that function, so this one has to stop by itself;
    // the steps below would otherwise run without a renderer.
    if (IsSkipped()) return;
    std::ifstream in(std::string(Platform::DefaultAssetsRoot()) + "/Configs/WeaponCustomizationConfig.json");
    auto weapons = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
    nlohmann::json::parse(in).get_to(*weapons);
    Game::GlobalSettings::SetWeaponConfig(weapons);
    Game::Configs::WeaponCostConfigs::ResetForTests();
    Game::RegisterWeaponTemplates();
    Game::Skins::SkinTemplates::EnsureRegistered();
    UI::PriceTextHelper::ResetForTests();
    Game::InstallGameServiceFactories();
    Game::DataStorage::Data::Init();
    Game::LevelServices::Init(true);
    clock.SetUtc(1'800'000'000);
    Platform::Clock::Set(&clock);
  }
  void TearDown() override {
    // The clock is a member of this fixture, so the global pointer to it must go before the
    // fixture does. GoogleTest calls TearDown after a skipped SetUp too, so these lines also run
    // when nothing was installed.
    Platform::Clock::Set(nullptr);
    Game::LevelServices::DeInit();
    Game::DataStorage::Data::DeInit();
    Game::GlobalSettings::ResetForTests();
    Game::Configs::WeaponCostConfigs::ResetForTests();
    UI::PriceTextHelper::ResetForTests();
    GlScreenPictureTest::TearDown();
  }
  static Rect RectOf(const Platform::GameObject& go) { return Platform::RectTransform::Of(go)->ScreenRect(); }
  // Counts near-white pixels, with red, green and blue all above 200. Rect edges are cut to whole
  // pixels: x 10.6 with width 5 reads columns 10 to 14.
  static int InkIn(const PixelImage& img, const Rect& r) {
    int ink = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (auto p = img.At(x, y); p[0] > 200 && p[1] > 200 && p[2] > 200) ++ink;
    return ink;
  }
  // Counts pixels whose red, green and blue differences add up to 30 or more, on the side of `r`
  // that `inside` picks. Differences of 10, 10 and 10 count; 10, 10 and 9 do not. The loops follow
  // a's size, so b must be at least as large.
  static int Changed(const PixelImage& a, const PixelImage& b, const Rect& r, bool inside) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const bool in = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        if (in != inside) continue;
        const auto p = a.At(x, y), q = b.At(x, y);
        if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= 30) ++n;
      }
    return n;
  }
  Platform::ManualClock clock;
};

TEST_F(OfferPictureTest, TheStarterPackShowsItsCountdownItsPriceLabelInTheButtonAndItsGun) {
  Game::Var::SetOwnedWeapon(1);
  // A minute of the offer is gone, so the 07:59:00 expected below is eight hours less 60 seconds.
  Game::Var::SetStarterPackInitTimestamp(clock.UtcNowSeconds() - 60);
  Game::Var::SetStarterPackGunId(11);
  auto* pack = ShowAs<UI::StarterPackScreen>(Game::UIScreens::StarterPackScreen);
  ASSERT_NE(pack, nullptr);
  Seconds(1.0f);
  const PixelImage img = Picture("vantage-starter-pack.png");
  EXPECT_EQ(pack->_timerText->GetText(), "07:59:00");
  EXPECT_GT(InkIn(img, RectOf(pack->_timerText->GetGameObject())), 100) << "the countdown is written";
  const Rect buy = RectOf(pack->_buyButton->GetGameObject());
  const Rect price = RectOf(pack->_priceText->GetGameObject());
  EXPECT_EQ(UI::PriceTextHelper::WaitingCount(), 1u) << "the label waits for the store's price";
  EXPECT_TRUE(price.x >= buy.x && price.x + price.width <= buy.x + buy.width && price.y >= buy.y &&
              price.y + price.height <= buy.y + buy.height)
      << "inside the buy button";
  Platform::GameObject* slot = pack->_gunParent.GetAlive();
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(slot->GetTransform().ChildCount(), 1u);
  Platform::GameObject& gun = slot->GetTransform().Children()[0]->GetGameObject();
  // Hiding the gun alone makes it the one wanted difference between the two pictures; anything
  // else that moved between them would fail the outside count.
  gun.SetActive(false);
  const PixelImage without = Picture("vantage-starter-pack-without-gun.png");
  EXPECT_GT(Changed(img, without, RectOf(*slot), true), 800) << "the gun is seen in its slot";
  EXPECT_EQ(Changed(img, without, RectOf(*slot), false), 0) << "and nowhere else";
}

}  // namespace
}  // namespace UiTests
