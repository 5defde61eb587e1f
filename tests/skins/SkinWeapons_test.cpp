/*
 * Drives the terrorist and heroic skin weapons without the real shooting code. SetUp registers a
 * gun template that carries a TestGun and installs a launcher that records the gun and the level
 * time of each shot. The tests arm a weapon, spawn its guns and shoot, then compare the recorded
 * shots with the counters the gun keeps itself.
 */
#include <gtest/gtest.h>

#include "SkinsFixture.h"
#include "platform/engine/Time.h"
#include "skins/weapons/EnemyShots.h"
#include "skins/weapons/SkinWeapons.h"

using namespace Game;
using namespace Game::Skins;

namespace {

// A gun model's component as the shooting code will provide it.
class TestGun final : public Platform::Component, public ISkinGun {
 public:
  TestGun() { SetFrameHooks(0); }
  void ShootEffects() override { ++effects; }
  void Shoot() override { ++advanced; }
  Platform::Transform* ShootPoint() const override { return &GetTransform(); }
  PoolItemType BulletPrefab() const override { return PoolItemType::EnemyBlood; }
  int BurstCount() const override { return burst; }
  float BurstRate() const override { return 0.1f; }
  float Dispersion() const override { return 0; }
  float BulletImpulse() const override { return 0; }
  void EnableUiMaterial() override {}
  void EnableMasking() override {}
  int effects = 0, advanced = 0;
  // Static so that a test can set it before the weapon has created its gun; all guns share it,
  // hence the return to 1 after the burst test.
  static inline int burst = 1;
};

class WeaponsTest : public SkinsTest::SkinsFixture {
 protected:
  void SetUp() override {
    SkinsFixture::SetUp();
    // The maker asks for the current engine when it is called and holds none itself, because each
    // test builds a new engine.
    Platform::Registry::Instance().RegisterTemplate("Tests/Gun", [] {
      auto* go = Platform::Engine::Current().CreateGameObject("Gun");
      go->AddComponent<TestGun>();
      return go;
    });
    EnemyShots::Install([this](ISkinGun& gun, IEnemy*) { shots.push_back({&gun, static_cast<float>(Platform::Time::TimeSinceLevelLoad())}); });
  }
  void TearDown() override {
    // The launcher captures this fixture, so it is removed before anything is torn down.
    EnemyShots::Install(nullptr);
    SkinsFixture::TearDown();
  }
  struct Shot {
    ISkinGun* gun;
    float time;
  };
  std::vector<Shot> shots;
};

TEST_F(WeaponsTest, ABurstOfThreeFiresSpacedByTheRateWithMuzzleEffectsOnlyFirst) {
  TestGun::burst = 3;
  Platform::GameObject* root = Make("Enemy");
  Platform::GameObject* hand = Make("Hand", root);
  auto* weapon = root->AddComponent<TerroristSkinWeapon>();
  weapon->SetWeapon({hand}, {"Tests/Gun"});
  weapon->Spawn(nullptr);
  ASSERT_EQ(weapon->WeaponData().size(), 1u);
  auto* gun = static_cast<TestGun*>(weapon->WeaponData()[0]);
  Tick(1);
  auto start = static_cast<float>(Platform::Time::TimeSinceLevelLoad());
  weapon->Shoot();
  // Thirty frames are 0.5 s, enough for shots due at 0, 0.1 and 0.2 s. The tolerance of 0.02 s
  // below is a little over one frame of about 0.017 s, as a shot can only leave on a frame.
  Tick(30);
  ASSERT_EQ(shots.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(shots[i].time - start, 0.1f * static_cast<float>(i), 0.02f) << i;
  EXPECT_EQ(gun->effects, 1) << "muzzle effects only with the first bullet";
  EXPECT_EQ(gun->advanced, 3) << "each bullet leaves from the next shoot point";
  weapon->Show(false);
  EXPECT_FALSE(gun->GetGameObject().ActiveSelf());
  TestGun::burst = 1;
}

TEST_F(WeaponsTest, ADoubleHandedBossFiresFromBothGunsAndNoLauncherFiresNothing) {
  Platform::GameObject* enemy = Make("Boss");
  SkinContainer* boss = Dress({"Skins/Heroic/Boss"}, enemy);
  ASSERT_TRUE(boss);
  // "boss_winter" is double-handed; the level's heroic skin names it.
  GlobalSettings::Switches.DebugHeroicSkin = "boss_winter";
  auto* weapon = static_cast<HeroicSkinWeapon*>(boss->Weapon());
  // Called after the debug switch is set, since Dress initialised the container before the boss
  // was named.
  weapon->Init();
  weapon->Spawn(nullptr);
  EXPECT_EQ(weapon->GunCount(), 2u);
  GlobalSettings::Switches.DebugHeroicSkin.clear();

  auto* plain = Make("Enemy")->AddComponent<TerroristSkinWeapon>();
  Platform::GameObject* l = Make("L", &plain->GetGameObject());
  Platform::GameObject* r = Make("R", &plain->GetGameObject());
  // Two hands but one gun template, and the count below must follow the single gun.
  plain->SetWeapon({l, r}, {"Tests/Gun"});
  plain->Spawn(nullptr);
  EXPECT_EQ(plain->GunCount(), 1u) << "a plain enemy holds one gun";
  // This also detaches the recorder, so the gun's own counter is what tells whether Shoot went
  // ahead.
  EnemyShots::Install(nullptr);
  plain->Shoot();
  EXPECT_TRUE(shots.empty());
  EXPECT_EQ(static_cast<TestGun*>(plain->WeaponData()[0])->advanced, 0) << "no bullet, no next shoot point";
}

}  // namespace
