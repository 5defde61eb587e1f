/*
 * Checks the adapters that let the customisation screen treat weapons, outfits and helicopters
 * alike: prices, ownership, selection and the placing of 3D previews. An adapter wraps one entry,
 * reads and writes the saved state through Var, and leaves recording ownership and refreshing the
 * weapon to globally installed hooks. Its UI parameters are applied to an instantiated preview in
 * a fixed order: place, initialise, mask. Since the hooks are shared, tests that replace them also
 * clean up after themselves. The last test follows a selection through to the helicopter model in
 * the scene.
 */
#include <gtest/gtest.h>

#include "SkinsFixture.h"
#include "core/data/Var.h"
#include "meta/economy/RewardResolver.h"
#include "skins/adapters/CustomizationHooks.h"
#include "skins/adapters/SkinInfoCustomizeAdapters.h"
#include "skins/links/CharacterPreviews.h"
#include "skins/links/HelicopterSkinChanger.h"
#include "skins/weapons/ISkinGun.h"

using namespace Game;
using namespace Game::Skins;
using Weapon = Configs::WeaponCustomizationConfig::SkinInfo;

namespace {

class AdaptersTest : public SkinsTest::SkinsFixture {
 protected:
  // Builds an entry that is not in the settings table, so a test can choose the family and level
  // freely.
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
  // Owning this entry sets the best level of its family, and the cases below sit one level under
  // it, on it and one above. Only the lower one may be bought for coins.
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
  // A name the price table does not hold gives zero for both prices instead of failing.
  WeaponSkinInfoCustomizeAdapter unlisted(MakeWeapon(904, "NotInTheTable", owned->Type, 0));
  EXPECT_EQ(unlisted.GetPrice(), 0);
  EXPECT_EQ(unlisted.GetGearsPrice(), 0);

  // Neither kind can be bought with coins or gears: the price is the largest 32-bit signed
  // integer, the gears price is 0 and the soft offer is refused.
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
  // Skipping the part is what opens the ad offer, and owning it closes the offer again at the end.
  Var::SetSkipCharacter(7);
  EXPECT_TRUE(outfit.IsAvailableForAds());
  // Assigning an empty value drops the hooks at once. SetOwned() must then do nothing, and the
  // same call has to work after the install below, which shows that the record is made by the hook
  // and not by the adapter.
  CustomizationHooks::Installed() = {};
  outfit.SetOwned(ItemSourceType::Ads, "test");
  EXPECT_FALSE(outfit.IsOpen()) << "no resolver installed: nothing recorded";
  RewardResolver::Install();
  outfit.SetOwned(ItemSourceType::Ads, "test");
  EXPECT_TRUE(outfit.IsOpen());
  EXPECT_FALSE(outfit.IsAvailableForAds()) << "owned is no longer skipped";
  // The hooks outlive the test object, so they are emptied again here.
  CustomizationHooks::Installed() = {};
}

TEST_F(AdaptersTest, UiParamsPlaceThenInitThenMask) {
  HelicopterSkinInfoCustomizeAdapter heli(GlobalSettings::GetHelicopterInfos().front());
  auto params = heli.Get3dUiParams();
  Platform::GameObject* preview = engine->Instantiate(heli.Get3DObject());
  ASSERT_TRUE(preview);
  // With false as the second argument the preview is only placed; a helicopter has no init step of
  // its own.
  params->SetParams(*preview, false);
  EXPECT_EQ(preview->GetTransform().LocalPosition(), Platform::Vector3(-41, -30, 0));
  EXPECT_EQ(preview->GetTransform().LocalScale(), Platform::Vector3(17.5f, 17.5f, 17.5f));
  EXPECT_FALSE(params->HasInit());

  CharacterSkinInfoCustomizeAdapter outfit(GlobalSettings::GetCharacterSkinInfo(5));
  Platform::GameObject* dummy = engine->Instantiate(outfit.Get3DObject());
  ASSERT_TRUE(dummy);
  // With true the mask is applied too. It has to follow the init, because the init is what gives
  // the dummy the "Soldier" material that the masked name is built on.
  outfit.Get3dUiParams()->SetParams(*dummy, true);
  auto* adapter = dummy->GetComponent<CharacterSkinObjectAdapter>();
  ASSERT_TRUE(adapter && adapter->SkinLink());
  EXPECT_EQ(adapter->SkinLink()->Renderer()->material->name, "Soldier_masked") << "masked after the init";
}

// A gun preview's component, as the shooting code will provide it.
class PreviewGun final : public Platform::Component, public ISkinGun {
 public:
  // Asks for no per-frame calls, since this component only counts what is done to it.
  PreviewGun() { SetFrameHooks(0); }
  void ShootEffects() override {}
  void Shoot() override {}
  Platform::Transform* ShootPoint() const override { return &GetTransform(); }
  PoolItemType BulletPrefab() const override { return PoolItemType::None; }
  int BurstCount() const override { return 1; }
  float BurstRate() const override { return 0; }
  float Dispersion() const override { return 0; }
  float BulletImpulse() const override { return 0; }
  void EnableUiMaterial() override { ++ui; }
  void EnableMasking() override { ++masked; }
  // Counters and not flags, so a gun that is reached twice shows 2 and fails the check for 1.
  int ui = 0, masked = 0;
};

TEST_F(AdaptersTest, ADoubleHandedPreviewGetsAMirroredCopyFiftyBackMaskedWithIt) {
  // Registered without "Assets/Resources/" and ".prefab", the form to which the link below must be
  // reduced for the preview to be found.
  Platform::Registry::Instance().RegisterTemplate("Tests/PreviewGun", [] {
    auto* go = Platform::Engine::Current().CreateGameObject("PreviewGun");
    go->AddComponent<PreviewGun>();
    return go;
  });
  auto weapon = MakeWeapon(950, "Dual", Configs::GunType::Pistol, 1);
  weapon->SkinPrefabLink = ChunkSaveSystem::GameObjectLink("Assets/Resources/Tests/PreviewGun.prefab");
  weapon->DoubleHanded = true;
  weapon->Ui3dPosition = {2, 1, 3};
  weapon->Ui3dRotationEuler = {10, 20, 30};
  WeaponSkinInfoCustomizeAdapter adapter(weapon);
  Platform::GameObject* cell = Make("Cell");
  Platform::GameObject* preview = engine->Instantiate(adapter.Get3DObject(), &cell->GetTransform());
  ASSERT_TRUE(preview);
  adapter.Get3dUiParams()->SetParams(*preview, true);
  ASSERT_EQ(preview->GetTransform().Children().size(), 1u) << "the copy hangs under the preview";
  Platform::GameObject& copy = preview->GetTransform().Children()[0]->GetGameObject();
  // Measured in the cell and not in the preview, because the preview's own rotation would turn the
  // axes. From {2, 1, 3} the mirrored copy has x = -2, keeps y = 1 and lies at z = 3 - 50 = -47.
  Platform::Vector3 copyInCell = cell->GetTransform().InverseTransformPoint(copy.GetTransform().Position());
  EXPECT_NEAR(copyInCell.x, -2, 1e-4f);
  EXPECT_NEAR(copyInCell.y, 1, 1e-4f);
  EXPECT_NEAR(copyInCell.z, 3 - 50, 1e-3f);
  // The original and the copy must both be reached, and just once, even though the copy was made
  // from the original.
  for (auto* gun : {preview->GetComponent<PreviewGun>(), copy.GetComponent<PreviewGun>()}) {
    EXPECT_EQ(gun->ui, 1);
    EXPECT_EQ(gun->masked, 1) << "masked together";
  }

  int updates = 0;
  // Select() has two effects: it stores the id and calls this hook a single time.
  CustomizationHooks::Installed().UpdateWeapon = [&] { ++updates; };
  adapter.Select();
  EXPECT_EQ(Var::WeaponSkinInfoId(), 950);
  EXPECT_EQ(updates, 1);
  // The hook refers to the local counter, so it must be gone before the test returns; the usual
  // resolver is then installed again.
  CustomizationHooks::Installed() = {};
  RewardResolver::Install();
}

TEST_F(AdaptersTest, TheHelicopterChangerKeepsOneModelOfTheSelectedSkin) {
  auto helicopters = GlobalSettings::GetHelicopterInfos();
  ASSERT_GE(helicopters.size(), 2u);
  Platform::GameObject* parent = Make("HelicopterParent");
  auto* changer = Make("Changer")->AddComponent<HelicopterSkinChanger>();
  changer->SetModelParent(parent);
  // Components added after the changer was created: rebuild on the first event.
  HelicopterSkinInfoCustomizeAdapter second(helicopters[1]);
  // The same skin is selected twice, with a frame after each for the changer to react. The second
  // event must replace the model or keep it, but not add another beside it.
  second.Select();
  engine->Step(TestSupport::kFrame);
  second.Select();
  engine->Step(TestSupport::kFrame);
  // A replaced model can still hang under the parent while it waits to be destroyed, so such
  // children are left out of the count.
  std::vector<Platform::GameObject*> alive;
  for (Platform::Transform* child : parent->GetTransform().Children())
    if (!child->GetGameObject().IsDestroying()) alive.push_back(&child->GetGameObject());
  ASSERT_EQ(alive.size(), 1u);
  // Instances carry the prefab's name plus "(Clone)", which ties the remaining model to the
  // selected entry.
  EXPECT_EQ(alive[0]->Name(), helicopters[1]->HelicopterPrefabLink.GetName() + "(Clone)");
  EXPECT_TRUE(second.IsSelected());
}

}  // namespace
