/*
 * Spawns the catalogue's guns with their pooled bullets, then shoots a bolt and a cat at box walls
 * and follows what stays behind. Projectiles come out of the pool at a start point, receive their
 * velocity from Init and move as Tick runs frames, so the checks read positions and flags after a
 * set number of ticks. The pool and the level services they rely on are set up by the fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "WeaponsFixture.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Resources.h"
#include "shooting/projectiles/BoltController.h"
#include "shooting/projectiles/BulletController.h"
#include "shooting/projectiles/BulletControllerCat.h"
#include "shooting/projectiles/BulletEvents.h"
#include "shooting/weapons/WeaponData.h"

using namespace Game;

namespace {

class WeaponContentTest : public WeaponsTest::WeaponsFixture {};

TEST_F(WeaponContentTest, EveryGunOfTheCatalogueIsBuiltAndFiresAPooledBullet) {
  auto config = engine->GetResources().Load<Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig");
  ASSERT_TRUE(config);
  // A set, so skins that share a prefab count once towards the 19 expected at the end.
  std::set<std::string> models;
  for (const auto& skin : config->SkinInfos()) {
    const Platform::Template t = skin->Prefab();
    SCOPED_TRACE(t.path);
    models.insert(t.path);
    Platform::GameObject* gun = engine->Instantiate(t);
    ASSERT_TRUE(gun);
    auto* data = gun->GetComponent<WeaponData>();
    ASSERT_TRUE(data);
    EXPECT_GT(data->BulletSpeed(), 0);
    EXPECT_GE(data->FirstShotInTapDirectionRate(), 1);
    Platform::GameObject* bullet = PoolManager::SpawnObject(data->BulletPrefab(), {0, 0, 0}, Platform::QuatIdentity);
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(bullet->GetComponent<BulletController>());
  }
  EXPECT_EQ(models.size(), 19u);
}

TEST_F(WeaponContentTest, ABoltSticksInTheWallVisiblyAndStays) {
  // The wall is 0.3 thick around x 3, so its near face is at 3 - 0.15 = 2.85, where the bolt has
  // to stop.
  Platform::GameObject* wall = Wall({3, 0, 0}, {0.3f, 4, 4});
  Platform::GameObject* go = PoolManager::SpawnObject(PoolItemType::BulletCrossbowBolt01, {0, 0, 0}, Platform::QuatIdentity);
  auto* bolt = go->GetComponent<BoltController>();
  ASSERT_TRUE(bolt);
  int deaths = 0;
  GlobalEventDispatcher::Instance().AddListener<BulletDieEvent>(
      Handler<const BulletDieEvent&>::Bind(*wall, [&deaths](const BulletDieEvent&) { ++deaths; }));
  bolt->Init({90, 0, 0}, 1, 150, false, 0, 0, 1, false);
  Tick(3);
  EXPECT_TRUE(bolt->IsDead());
  // A stuck bolt reports itself dead without raising BulletDieEvent, so a listener cannot use that
  // event to learn that it has landed.
  EXPECT_EQ(deaths, 0);
  EXPECT_NEAR(go->GetTransform().Position().x, 2.85f, 0.05f);
  GlobalSettings::Switches.ForceHideBullets = true;
  Tick(120);
  EXPECT_TRUE(go->ActiveSelf()) << "a stuck bolt stays for the scene";
  // The switch is global and would reach later tests. EXPECT does not leave the test on failure,
  // so this line is still run then.
  GlobalSettings::Switches.ForceHideBullets = false;
}

TEST_F(WeaponContentTest, ACatFallsAtAWallAndLiesOnTheFloor) {
  Wall({3, 2, 0}, {0.3f, 4, 4});
  // The floor's centre is at -0.1 and it is 0.2 thick, so its top is at y 0. The cat starts two
  // metres above it and should lie with its centre about 0.2 up.
  Wall({0, -0.1f, 0}, {20, 0.2f, 20}, Layers::Hard, Tags::Floor);
  Platform::GameObject* go = PoolManager::SpawnObject(PoolItemType::BulletCat, {0, 2, 0}, Platform::QuatIdentity);
  auto* cat = go->GetComponent<BulletControllerCat>();
  ASSERT_TRUE(cat);
  cat->Init({40, 0, 0}, 1, 100, false, 0, 0, 1, false);
  Tick(10);
  EXPECT_TRUE(cat->IsDead());
  EXPECT_EQ(go->Layer(), LayerIndex(Layers::Hard)) << "later bullets stop at the lying cat";
  Tick(120);
  EXPECT_TRUE(go->ActiveSelf()) << "no life time";
  const Platform::Vector3 lying = go->GetTransform().Position();
  EXPECT_NEAR(lying.y, 0.2f, 0.05f) << "fallen two metres onto the floor, not through it";
  EXPECT_NEAR(lying.x, 2.6f, 0.3f) << "below where it met the wall";
  // A bullet along the floor stops at it: its hit effect sits on the cat.
  const size_t children = go->GetTransform().ChildCount();
  // The bullet starts at the cat's resting height and depth, so its straight path along x meets
  // the cat before the wall.
  Platform::GameObject* b = PoolManager::SpawnObject(PoolItemType::PlayerPistolBullet, {0, lying.y, lying.z},
                                                     Platform::QuatIdentity);
  auto* bullet = b->GetComponent<BulletController>();
  bullet->Init({60, 0, 0}, 1, 100, false, 0, 0, 1, false);
  Tick(5);
  EXPECT_TRUE(bullet->IsDead());
  EXPECT_EQ(go->GetTransform().ChildCount(), children + 1);
}

}  // namespace
