#include <gtest/gtest.h>

#include "SkinsFixture.h"
#include "core/data/Var.h"
#include "meta/economy/RewardResolver.h"
#include "skins/adapters/CustomizationHooks.h"
#include "skins/adapters/SkinInfoCustomizeAdapters.h"
#include "skins/links/CharacterPreviews.h"

using namespace Game;
using namespace Game::Skins;
using Weapon = Configs::WeaponCustomizationConfig::SkinInfo;

namespace {

class AdaptersTest : public SkinsTest::SkinsFixture {
 protected:
  static std::shared_ptr<Weapon> MakeWeapon(int id, const char* name, Configs::GunType type, int level) {
    auto w = std::make_shared<Weapon>();
    w->Id = id;
    w->Name = name;
    w->Type = type;
    w->GunLevel = level;
    return w;
  }
};

TEST_F(AdaptersTest, CoinPrices) {
  auto weapons = GlobalSettings::GetWeaponInfos();
  ASSERT_FALSE(weapons.empty());
  auto owned = weapons.front();
  Var::SetOwnedWeapon(owned->Id);
  struct Case {
    std::shared_ptr<Weapon> weapon;
    bool soft;
  };
  const Case cases[] = {
      {MakeWeapon(900, "Nope", owned->Type, owned->GunLevel - 1), true},   // below the best owned of its family
      {MakeWeapon(901, "Nope", owned->Type, owned->GunLevel), false},      // not strictly below
      {MakeWeapon(902, "Nope", owned->Type, owned->GunLevel + 1), false},  // above
      {MakeWeapon(903, "Nope", Configs::GunType::Special, 0), false},      // a family with nothing owned: 0
      {owned, false},                                                      // owned
  };
  for (const Case& c : cases) {
    WeaponSkinInfoCustomizeAdapter adapter(c.weapon);
    EXPECT_EQ(adapter.IsAvailableForSoft(), c.soft) << c.weapon->Id;
  }
  WeaponSkinInfoCustomizeAdapter unlisted(MakeWeapon(904, "NotInTheTable", owned->Type, 0));
  EXPECT_EQ(unlisted.GetPrice(), 0);
  EXPECT_EQ(unlisted.GetGearsPrice(), 0);

  CharacterSkinInfoCustomizeAdapter outfit(GlobalSettings::GetCharacterSkinInfo(4));
  HelicopterSkinInfoCustomizeAdapter heli(GlobalSettings::GetHelicopterInfos().front());
  for (ISkinInfoCustomizeAdapter* a : {static_cast<ISkinInfoCustomizeAdapter*>(&outfit), static_cast<ISkinInfoCustomizeAdapter*>(&heli)}) {
    EXPECT_EQ(a->GetPrice(), 2147483647);
    EXPECT_EQ(a->GetGearsPrice(), 0);
    EXPECT_FALSE(a->IsAvailableForSoft());
  }
  EXPECT_EQ(outfit.GetAdsZone(), "ad_rewarded_customize_get_clothes");
  EXPECT_EQ(heli.GetAdsZone(), "ad_rewarded_customize_get_helicopter");
}

TEST_F(AdaptersTest, OwnershipGoesThroughTheInstalledResolver) {
  auto part = GlobalSettings::GetCharacterSkinInfo(7);
  CharacterSkinInfoCustomizeAdapter outfit(part);
  Var::SetSkipCharacter(7);
  EXPECT_TRUE(outfit.IsAvailableForAds());
  CustomizationHooks::Installed() = {};
  outfit.SetOwned(ItemSourceType::Ads, "test");
  EXPECT_FALSE(outfit.IsOpen()) << "no resolver installed: nothing recorded";
  RewardResolver::Install();
  outfit.SetOwned(ItemSourceType::Ads, "test");
  EXPECT_TRUE(outfit.IsOpen());
  EXPECT_FALSE(outfit.IsAvailableForAds()) << "owned is no longer skipped";
  CustomizationHooks::Installed() = {};
}

TEST_F(AdaptersTest, UiParamsPlaceThenInitThenMask) {
  HelicopterSkinInfoCustomizeAdapter heli(GlobalSettings::GetHelicopterInfos().front());
  auto params = heli.Get3dUiParams();
  Platform::GameObject* preview = engine->Instantiate(heli.Get3DObject());
  ASSERT_TRUE(preview);
  params->SetParams(*preview, false);
  EXPECT_EQ(preview->GetTransform().LocalPosition(), Platform::Vector3(-41, -30, 0));
  EXPECT_EQ(preview->GetTransform().LocalScale(), Platform::Vector3(17.5f, 17.5f, 17.5f));
  EXPECT_FALSE(params->HasInit());

  CharacterSkinInfoCustomizeAdapter outfit(GlobalSettings::GetCharacterSkinInfo(5));
  Platform::GameObject* dummy = engine->Instantiate(outfit.Get3DObject());
  ASSERT_TRUE(dummy);
  outfit.Get3dUiParams()->SetParams(*dummy, true);
  auto* adapter = dummy->GetComponent<CharacterSkinObjectAdapter>();
  ASSERT_TRUE(adapter && adapter->SkinLink());
  EXPECT_EQ(adapter->SkinLink()->Renderer()->material->name, "Soldier_masked") << "masked after the init";
}

}  // namespace
