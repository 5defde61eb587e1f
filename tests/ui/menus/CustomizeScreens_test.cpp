// The customization popups: grid order, scroll, camera moves by aspect, the
// weapon purchase (paid first, all or nothing) and the rewarded unlock.
#include <gtest/gtest.h>

#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"
#include "ui/ScreenFixture.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "platform/animation/Animator.h"
#include "shooting/player/Player.h"
#include "shooting/player/PlayerTemplate.h"
#include "shooting/weapons/WeaponTemplates.h"
#include "skins/SkinContainer.h"
#include "skins/content/SkinTemplates.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "ui/customize/CustomizeScreens.h"

namespace UiTests {
namespace {

using Game::GlobalSettings;
using Game::UIScreens;
using Game::Var;
using namespace UI::Customize;
using State = CustomizeGridElementState;

// Checks the rules for scrolling, aspect and order as plain static calls, then opens the weapon,
// outfit and helicopter screens through the screen manager. Those tests put item lists into
// GlobalSettings, and ownership and remote values into place, before showing a screen, because the
// grid is built from them. A purchase or a watched video goes from a cell through its screen into
// Var and comes back as the cell's new state. TearDown resets the global settings, which outlive
// the screens.
TEST(CustomizeGridTest, TheGridScrollsOnlyPastTheViewport) {
  // Both heights fit rows = n / 3 + 1 in whole numbers: 7 items give 3 rows and 12 give 5. A
  // height of 645 needs no scrolling, so there is no offset at all rather than an offset of 0.
  EXPECT_EQ(CustomizeGridScreen::ScrollY(7), std::nullopt) << "30 + 3 x 205 = 645";
  EXPECT_EQ(CustomizeGridScreen::ScrollY(0), std::nullopt);
  ASSERT_TRUE(CustomizeGridScreen::ScrollY(12).has_value());
  EXPECT_FLOAT_EQ(*CustomizeGridScreen::ScrollY(12), 167) << "30 + 5 x 205 = 1055";
}

TEST(CustomizeGridTest, ShortScreensTakeTheirOwnCameraMoves) {
  // Height over width decides, not the number of pixels: 1.33 and 1.51 are short, while 2.17 and
  // 1.78 are not. The limit lies between 1.51 and 1.78, and 540 x 960 is not short though it has
  // the fewest pixels.
  EXPECT_TRUE(CustomizeGridScreen::IsShortScreen(1440, 1920));
  EXPECT_TRUE(CustomizeGridScreen::IsShortScreen(1000, 1510));
  EXPECT_FALSE(CustomizeGridScreen::IsShortScreen(1080, 2340));
  EXPECT_FALSE(CustomizeGridScreen::IsShortScreen(540, 960));
}

TEST(CustomizeGridTest, OutfitsAndHelicoptersSortTheirFirstItemsAhead) {
  // The key is the id's index in this order: 9 gives 0 and 5 gives 1. Id 8 is not in it and takes
  // the largest 32-bit value, which sorts it last. First items get -1 to come before index 0: ids
  // 1 and 3 for outfits, but only 1 for helicopters.
  const std::vector<int32_t> order{9, 5, 7};
  struct Case {
    int id, outfitKey, helicopterKey;
  };
  for (Case c : {Case{1, -1, -1}, Case{3, -1, 2147483647}, Case{5, 1, 1}, Case{9, 0, 0}, Case{8, 2147483647, 2147483647}}) {
    EXPECT_EQ(CharactersScreen::SortKey(c.id, order), c.outfitKey) << c.id;
    EXPECT_EQ(HelicopterCustomiseScreen::SortKey(c.id, order), c.helicopterKey) << c.id;
  }
}

class CustomizeScreensTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    // Reset on both sides of a test, so that prices set through Remote by one do not reach
    // another.
    Game::Configs::WeaponCostConfigs::ResetForTests();
    auto weapons = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
    // Type 100 is the Special, 0 a pistol and 2 the shotgun. Ids 4 and 6 are not sold in the shop,
    // so they can be listed only when owned; a test below owns 4 and leaves 6 out.
    nlohmann::json{{"defaultSkinId", 1},
                   {"skinInfos",
                    {{{"id", 1}, {"gunType", 2}, {"name", "S1"}, {"gunLevel", 1}},
                     {{"id", 2}, {"gunType", 0}, {"name", "P1"}, {"gunLevel", 1}},
                     {{"id", 3}, {"gunType", 100}, {"name", "X1"}, {"gunLevel", 1}},
                     {{"id", 4}, {"gunType", 0}, {"name", "P0"}, {"gunLevel", 0}, {"availableInShop", false}},
                     {{"id", 5}, {"gunType", 0}, {"name", "P2"}, {"gunLevel", 2}},
                     {{"id", 6}, {"gunType", 0}, {"name", "Hidden"}, {"gunLevel", 0}, {"availableInShop", false}}}}}
        .get_to(*weapons);
    GlobalSettings::SetWeaponConfig(weapons);
  }
  void TearDown() override {
    GlobalSettings::ResetForTests();
    Game::Configs::WeaponCostConfigs::ResetForTests();
    ContentScreenTest::TearDown();
  }
  static std::vector<int> Ids(const std::vector<CustomizeScreen::WeaponSkin>& skins) {
    std::vector<int> ids;
    for (const auto& s : skins) ids.push_back(s->Id);
    return ids;
  }
};

TEST_F(CustomizeScreensTest, WeaponsAreListedByLevelThenFamily) {
  Var::SetOwnedWeapon(4);
  // Id 5 is for sale and at level 2 would come last, so only this list keeps it out. What remains
  // is 4 at level 0, then 3, 2 and 1, all at level 1 and ordered by family.
  Remote({{"excluded_wepons", "5"}});
  EXPECT_EQ(Ids(CustomizeScreen::ListedWeapons()), (std::vector<int>{4, 3, 2, 1}))
      << "owned though not sold; Special before the pistol before the shotgun; excluded and unsold left out";
}

TEST_F(CustomizeScreensTest, AWeaponIsPaidFirstAndBoughtWholeOrNotAtAll) {
  Var::SetOwnedWeapon(5);  // the best pistol: the weaker one is for sale
  // The selection starts on 5, so the loop at the end can show that it moved and was not just
  // added to.
  Var::SetWeaponSkinInfoId(5);
  // The cost entry names the weapon rather than its id: "P1" is id 2, at 300 coins and 5 gears.
  Remote({{"weapon_cost_config",
           nlohmann::json{{"config", {{{"name", "P1"}, {"cost", 300}, {"gears", 5}}}}}.dump()}});
  auto* screen = ShowAs<CustomizeScreen>(UIScreens::GunsScreen);
  ASSERT_NE(screen, nullptr);
  CustomizeGridElement* cell = nullptr;
  for (const auto& h : screen->GridElements())
    if (h.GetAlive() && h->SkinInfo()->GetName() == "P1") cell = h.GetAlive();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetState(), State::AvailableForSoft);
  EXPECT_TRUE(cell->_gearsAndMoneyPlate->ActiveSelf());
  EXPECT_EQ(cell->_gearsLabel->GetText(), "5");

  // The coins suffice and the gears do not. This is the case in which taking the coins before
  // checking the gears would lose 300 coins for nothing.
  Var::SetCoins(300);
  Var::SetGears(4);
  screen->OnPurchaseAttempted(*cell);
  EXPECT_EQ(Var::Coins(), 300) << "one gear short: coins untouched";
  EXPECT_FALSE(GlobalSettings::IsWeaponSkinOpen(2));
  UI::BaseScreen* popup = manager->TryGetScreen(UIScreens::NotEnoughGears);
  ASSERT_NE(popup, nullptr) << "the shortage points to where gears are won";
  // The shortage popup lies over the grid, so it is closed and given a few frames to go before the
  // cell is tapped.
  popup->Close();
  Frames(3);

  Var::SetGears(5);
  Frame();
  Tap(*cell->_softButton.GetAlive());
  EXPECT_EQ(Var::Coins(), 0);
  EXPECT_EQ(Var::Gears(), 0);
  EXPECT_TRUE(GlobalSettings::IsWeaponSkinOpen(2));
  EXPECT_EQ(cell->GetState(), State::Selected);
  EXPECT_EQ(Var::WeaponSkinInfoId(), 2) << "selected on purchase";
  // Weapon 5 has to give up its selected state, leaving the new purchase as the only selected
  // cell.
  for (const auto& h : screen->GridElements())
    if (h.GetAlive() && h.GetAlive() != cell) {
      EXPECT_NE(h->GetState(), State::Selected);
    }
}

// The weapon screen holds the gun up in the player's hands and writes its
// bullets and damage, read off the gun's own model.
TEST_F(CustomizeScreensTest, TheWeaponScreenPosesThePlayerAndShowsTheGunsFigures) {
  // Templates are looked up by name when objects are made, so weapons, skins and the player are
  // registered before the player is instantiated.
  Game::RegisterWeaponTemplates();
  Game::Skins::SkinTemplates::EnsureRegistered();
  Game::RegisterPlayerTemplates();
  // Replaces the list from SetUp, whose entries have no prefab link. The figures come from the
  // gun's model, so each entry here needs one.
  auto weapons = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
  nlohmann::json{{"defaultSkinId", 1},
                 {"skinInfos",
                  {{{"id", 1}, {"name", "Pistol"}, {"skinPrefabLink", "Assets/Resources/Weapons/pistol.prefab"}},
                   {{"id", 2}, {"name", "Smg"}, {"gunHandleType", 1}, {"skinPrefabLink", "Assets/Resources/Weapons/smg.prefab"}},
                   {{"id", 3},
                    {"name", "Pair"},
                    {"doubleHanded", true},
                    {"skinPrefabLink", "Assets/Resources/Weapons/pistol.prefab"}}}}}
      .get_to(*weapons);
  GlobalSettings::SetWeaponConfig(weapons);
  Platform::GameObject* go = engine->Instantiate(Platform::Template{Game::kPlayerTemplate});
  ASSERT_NE(go, nullptr);
  // The screen is not handed a player; it reaches this one through the scene links, so the link is
  // set before any screen is shown.
  Game::DataStorage::Data::SceneLinks().PlayerRef = go->GetComponent<Game::Player>();
  Platform::Animator* animator = go->GetComponent<Game::Player>()->SkinContainer()->SkinAnimator()->Animator();
  Frames(2);

  // Entries 1 and 3 share the pistol prefab. Holding two doubles the bullets from 1 to 2, while
  // the damage of each bullet stays 100 and the pose changes to Show3.
  const struct {
    int id;
    const char* bullets;
    const char* damage;
    const char* pose;
  } cases[] = {{1, "1", "100", "Show1"}, {2, "3", "45", "Show2"}, {3, "2", "100", "Show3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Var::SetOwnedWeapon(c.id);
    // The screen shows the selected weapon, so the selection is written before the screen opens.
    Var::SetWeaponSkinInfoId(c.id);
    auto* screen = ShowAs<CustomizeScreen>(UIScreens::GunsScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_bulletCountText->GetText(), c.bullets);
    EXPECT_EQ(screen->_bulletDamageText->GetText(), c.damage);
    Frames(12);  // past the cross-fade
    EXPECT_EQ(animator->CurrentStateName(0), c.pose);
    screen->Close();
    // Gives the screen time to close and the animator time to fade out of the show pose.
    Frames(30);
    EXPECT_EQ(animator->CurrentStateName(0), "Stay") << "back to the menu pose";
  }
}

TEST_F(CustomizeScreensTest, ASkippedOutfitPartIsOwnedAfterItsVideo) {
  auto outfits = std::make_shared<Game::Configs::CharacterCustomizationConfig>();
  nlohmann::json{{"skinInfos",
                  {{{"id", 1}, {"name", "H1"}, {"type", 0}},
                   {{"id", 7}, {"name", "H7"}, {"type", 0}},
                   {{"id", 8}, {"name", "H8"}, {"type", 0}},
                   {{"id", 9}, {"name", "B9"}, {"type", 1}}}}}
      .get_to(*outfits);
  GlobalSettings::SetCharactersConfig(outfits);
  // Head 1 is a first item with key -1, 8 has index 0 and 7 has index 1, which gives H1, H8, H7.
  // B9 is of type 1, a body, and does not belong on the opening tab.
  Remote({{"heads_customize_order", "8,7"}, {"bodies_customize_order", ""}});
  Var::SetOwnedCharacter(1);
  // The skip mark is what puts a video on the cell of head 7. It is gone again once the head is
  // owned.
  Var::SetSkipCharacter(7);
  auto* screen = ShowAs<CharactersScreen>(UIScreens::CharactersScreen);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->GridElements().size(), 3u) << "heads only: owned or in the order";
  std::vector<std::string> names;
  for (const auto& h : screen->GridElements()) names.push_back(h->SkinInfo()->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"H1", "H8", "H7"}));
  CustomizeGridElement* skipped = screen->GridElements()[2].GetAlive();
  ASSERT_EQ(skipped->GetState(), State::AvailableForAds);
  Frame();
  Tap(*skipped->_adsButton->_button.GetAlive());
  Seconds(0.5f);
  EXPECT_TRUE(GlobalSettings::IsCharacterSkinOpen(7));
  EXPECT_EQ(skipped->GetState(), State::Selected);
  EXPECT_TRUE(Var::GetSkipCharacters().empty());

  // Changing the tab empties the grid of the old cells, so the pointer to the skipped one is not
  // used from here on.
  screen->OnTabClick(1);
  ASSERT_EQ(screen->GridElements().size(), 0u) << "no body owned or ordered";
  // The open tab hides its own button, so only the button that leads back to the heads remains.
  EXPECT_TRUE(screen->_tabButtons[0]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(screen->_tabButtons[1]->GetGameObject().ActiveSelf());
}

TEST_F(CustomizeScreensTest, TheFirstHelicopterLeadsItsGrid) {
  // Helicopter 1 is missing from this order and still comes first through its key of -1. Number 3
  // follows with index 0.
  Remote({{"helicopter_skins_order", "3,2"}});
  auto* screen = ShowAs<HelicopterCustomiseScreen>(UIScreens::HelicopterCustomiseScreen);
  ASSERT_NE(screen, nullptr);
  // At least three, not exactly: this test sets no helicopter list of its own and checks names
  // against whatever GlobalSettings holds.
  ASSERT_GE(screen->GridElements().size(), 3u);
  EXPECT_EQ(screen->GridElements()[0]->SkinInfo()->GetName(), GlobalSettings::GetHelicopterSkinInfo(1)->Name);
  EXPECT_EQ(screen->GridElements()[1]->SkinInfo()->GetName(), GlobalSettings::GetHelicopterSkinInfo(3)->Name);
}

}  // namespace
}  // namespace UiTests
