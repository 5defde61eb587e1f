// The novelty guns and their projectiles on real characters: the cat that
// grows back on the cat gun, the crossbow's string, the sheep that replaces
// the character the sheep bullet kills, the colour of each colour ball, and a
// bolt's pinned body part freed when it is switched off.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShootingFixture.h"
#include "core/pool/PoolManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Render.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "shooting/projectiles/BoltController.h"
#include "shooting/projectiles/BulletController.h"
#include "shooting/projectiles/CallbackOnDisable.h"
#include "shooting/projectiles/ColorSphereBulletController.h"
#include "shooting/weapons/WeaponDataCat.h"
#include "shooting/weapons/WeaponDataCrossbow.h"
#include "skins/roles/BaseSkinBody.h"

using namespace ShootingTest;
using Game::PoolItemType;

namespace {

class NoveltyWeaponsTest : public ShootingFixture {
 protected:
  void SetUp() override {
    ShootingFixture::SetUp();
    SetHealth({{Game::HealthType::Simple, 100}});
  }
  Game::Enemy* Target(Platform::Vector3 at = {0, 0, 0}) {
    Game::Enemy* enemy = Spawn("Prefabs/Chunk/SimpleEnemy", at);
    enemy->SetAttentionPercent(2);  // stands still and never shoots
    enemy->SetShootPercent(2);
    enemy->Activate();
    Platform::Physics::SyncTransforms();
    return enemy;
  }
  // A hard wall 1.2 m behind a target at the origin, across the shots' way.
  Platform::GameObject* WallBehind() {
    Platform::GameObject* wall = Make("Wall");
    wall->SetLayer(Game::LayerIndex(Game::Layers::Hard));
    wall->GetTransform().SetPosition({0, 1, 1.2f});
    wall->AddComponent<Platform::BoxCollider>()->SetSize({4, 4, 0.2f});
    Platform::Physics::SyncTransforms();
    return wall;
  }
  // A pooled bullet of `kind` fired from `from` along +z.
  Game::BulletController* Fire(PoolItemType kind, Platform::Vector3 from, int damage, float speed = 40) {
    Platform::GameObject* go = Game::PoolManager::SpawnObject(kind, from, Platform::QuatIdentity);
    auto* bullet = go ? go->GetComponent<Game::BulletController>() : nullptr;
    if (bullet) bullet->Init({0, 0, speed}, 1, damage, false, 0, 0, 1, false);
    return bullet;
  }
  // Objects named from `prefix` on that carry a T.
  template <typename T>
  std::vector<Platform::GameObject*> Named(const std::string& prefix) const {
    std::vector<T*> all;
    engine->FindObjectsOfType(all, true);
    std::vector<Platform::GameObject*> out;
    for (auto* c : all)
      if (c->GetGameObject().Name().starts_with(prefix)) out.push_back(&c->GetGameObject());
    return out;
  }
  static int Shown(Platform::GameObject& character) {
    std::vector<Platform::SkinnedMeshRenderer*> skinned;
    character.GetComponentsInChildren(skinned);
    std::vector<Platform::MeshRenderer*> meshes;
    character.GetComponentsInChildren(meshes);
    int n = 0;
    for (auto* r : skinned) n += r->IsEnabled();
    for (auto* r : meshes) n += r->IsEnabled();
    return n;
  }
};

TEST_F(NoveltyWeaponsTest, TheCatOnTheCatGunLeavesWithEachShotAndGrowsBack) {
  Platform::GameObject* gun = engine->Instantiate(Platform::Template{"Weapons/fungun"});
  auto* data = gun ? gun->GetComponent<Game::WeaponDataCat>() : nullptr;
  ASSERT_TRUE(data);
  Platform::Transform* cat = gun->GetTransform().Find("Cat");
  ASSERT_TRUE(cat);
  data->ShootEffects();
  EXPECT_FLOAT_EQ(cat->LocalScale().x, Game::WeaponDataCat::kShotScale);
  Tick(12);  // 0.2 s of its 0.4 s
  EXPECT_NEAR(cat->LocalScale().x, 0.5f, 0.05f);
  data->ShootEffects();  // a shot before it is back starts it again
  EXPECT_FLOAT_EQ(cat->LocalScale().x, Game::WeaponDataCat::kShotScale);
  Tick(30);
  EXPECT_FLOAT_EQ(cat->LocalScale().x, 1);
}

TEST_F(NoveltyWeaponsTest, TheCrossbowDrawsItsStringWithEachShot) {
  LogLines log;
  Platform::GameObject* gun = engine->Instantiate(Platform::Template{"Weapons/crossbow"});
  auto* data = gun ? gun->GetComponent<Game::WeaponDataCrossbow>() : nullptr;
  ASSERT_TRUE(data);
  auto* animator = gun->GetComponent<Platform::Animator>();
  ASSERT_TRUE(animator);
  Tick(1);
  EXPECT_EQ(animator->CurrentStateName(), "Loaded");
  data->ShootEffects();
  Tick(3);
  EXPECT_EQ(animator->CurrentStateName(), "Shoot");
  Tick(40);
  EXPECT_EQ(animator->CurrentStateName(), "Loaded");
  EXPECT_EQ(log.Warnings() + log.Errors(), "");
}

TEST_F(NoveltyWeaponsTest, ASheepBulletTurnsOnlyTheCharacterItKillsIntoASheep) {
  Game::Enemy* enemy = Target({0, 0, 0});
  Game::Enemy* dead = Target({3, 0, 0});
  Hit(*dead, 1000);
  Tick(2);
  const int shownBefore = Shown(enemy->GetGameObject());
  ASSERT_GT(shownBefore, 0);

  ASSERT_TRUE(Fire(PoolItemType::BulletOvtsevatel, {0, 1.2f, -3}, 30));
  ASSERT_TRUE(Fire(PoolItemType::BulletOvtsevatel, {3, 1.2f, -3}, 30));
  Tick(20);
  EXPECT_TRUE(enemy->IsAlive());
  EXPECT_TRUE(Named<Platform::Rigidbody>("Sheep").empty()) << "a wound and a body already dead make no sheep";

  ASSERT_TRUE(Fire(PoolItemType::BulletOvtsevatel, {0, 1.2f, -3}, 100));
  Tick(20);
  EXPECT_FALSE(enemy->IsAlive());
  const auto sheep = Named<Platform::Rigidbody>("Sheep");
  ASSERT_EQ(sheep.size(), 1u);
  EXPECT_EQ(sheep[0]->GetTransform().Parent(), enemy->GetTransform().Parent());
  EXPECT_GT(sheep[0]->GetTransform().Position().y, 0.2f) << "thrown up";
  EXPECT_EQ(Shown(enemy->GetGameObject()), 0) << "the character stays, unseen";
  std::vector<Platform::Collider*> colliders;
  enemy->GetGameObject().GetComponentsInChildren(colliders);
  for (auto* c : colliders) EXPECT_FALSE(c->IsEnabled()) << c->Name();
}

TEST_F(NoveltyWeaponsTest, EachColourBallCarriesOneColourToItsParticlesItsKillsAndItsSplash) {
  std::set<int> picked;
  for (int i = 0; i < 8; ++i) {
    Platform::GameObject* go = Game::PoolManager::SpawnObject(PoolItemType::BulletColorBall, {0, 5, 0}, Platform::QuatIdentity);
    auto* ball = go ? go->GetComponent<Game::ColorSphereBulletController>() : nullptr;
    ASSERT_TRUE(ball);
    const Platform::Color color = go->GetComponent<Platform::ParticleSystem>()->startColor;
    EXPECT_EQ(ball->Effects().TargetColor, color) << "the death look of its kills";
    picked.insert(ball->SelectedColorIndex());
  }
  EXPECT_GT(picked.size(), 1u) << "balls in flight can differ";

  Platform::GameObject* wall = Make("Wall");
  wall->SetLayer(Game::LayerIndex(Game::Layers::Hard));
  wall->GetTransform().SetPosition({0, 1, 3});
  wall->AddComponent<Platform::BoxCollider>()->SetSize({4, 4, 0.3f});
  Platform::Physics::SyncTransforms();
  auto* ball = dynamic_cast<Game::ColorSphereBulletController*>(Fire(PoolItemType::BulletColorBall, {0, 1, 0}, 10));
  ASSERT_TRUE(ball);
  const Platform::Color color = ball->Effects().TargetColor;
  Tick(10);
  EXPECT_TRUE(ball->IsDead());
  const auto splashes = Named<Platform::ParticleSystem>("ColorExplosion");
  ASSERT_FALSE(splashes.empty());
  for (auto* splash : splashes) {
    EXPECT_EQ(splash->GetTransform().Parent(), nullptr) << "stays where it was spawned";
    EXPECT_EQ(splash->GetComponentInChildren<Platform::ParticleSystem>(true)->startColor, color);
  }
}

TEST_F(NoveltyWeaponsTest, ABodyPartPinnedToAWallIsFreedWhenItIsSwitchedOffDuringPlay) {
  Game::Enemy* enemy = Target({0, 0, 0});
  Platform::Rigidbody* hips = enemy->SkinContainer()->Body()->BodyRigidbody();
  ASSERT_TRUE(hips);
  Platform::GameObject* wall = WallBehind();

  // The bolt is to meet the hips: the capsules round the whole body stand aside.
  std::vector<Platform::Collider*> colliders;
  enemy->GetGameObject().GetComponentsInChildren(colliders);
  for (auto* c : colliders)
    if (!c->GetGameObject().GetComponentInParent<Platform::Rigidbody>(true)) c->SetEnabled(false);
  // A wound: the bolt stays in the living body.
  const Platform::Vector3 at = hips->GetTransform().Position();
  auto* bolt = dynamic_cast<Game::BoltController*>(Fire(PoolItemType::BulletCrossbowBolt01, {at.x, at.y, -3}, 10));
  ASSERT_TRUE(bolt);
  Tick(10);
  ASSERT_TRUE(enemy->IsAlive());
  ASSERT_TRUE(bolt->GetTransform().IsChildOf(hips->GetTransform())) << "the bolt rides in the hips";

  // Dead, the body part is carried through the wall: the bolt pins it there.
  Platform::Transform* oldParent = hips->GetTransform().Parent();
  Hit(*enemy, 1000);
  Tick(1);
  hips->SetKinematic(true);
  hips->GetTransform().SetPosition(hips->GetTransform().Position() + Platform::Vector3{0, 0, 1.5f});
  Tick(2);
  ASSERT_TRUE(hips->GetTransform().IsChildOf(wall->GetTransform())) << "pinned";

  hips->SetKinematic(true);
  wall->SetActive(false);  // the wall goes while the character is still there
  EXPECT_TRUE(hips->IsKinematic()) << "not before the end of the frame";
  Tick(1);
  EXPECT_FALSE(hips->IsKinematic());
  EXPECT_EQ(hips->GetTransform().Parent(), oldParent);
  EXPECT_TRUE(hips->GetGameObject().ActiveInHierarchy());
}

TEST_F(NoveltyWeaponsTest, ABoltThatMetOnlyTheWholeBodyColliderPinsThePartItRidesIn) {
  Game::Enemy* enemy = Target({0, 0, 0});
  Platform::Rigidbody* hips = enemy->SkinContainer()->Body()->BodyRigidbody();
  ASSERT_TRUE(hips);
  Platform::GameObject* wall = WallBehind();

  // Between the hips and the chest only the capsule round the whole body is
  // there, and the shot kills: the bolt rides on in the hips.
  const float gap = hips->GetTransform().Position().y + 0.17f;
  auto* bolt = dynamic_cast<Game::BoltController*>(Fire(PoolItemType::BulletCrossbowBolt01, {0, gap, -3}, 1000));
  ASSERT_TRUE(bolt);
  Tick(10);
  ASSERT_FALSE(enemy->IsAlive());
  ASSERT_TRUE(bolt->GetTransform().IsChildOf(hips->GetTransform()));

  // The dead body is carried through the wall, a little each frame.
  Platform::Transform* oldParent = hips->GetTransform().Parent();
  hips->SetKinematic(true);
  for (int i = 0; i < 20 && !hips->GetTransform().IsChildOf(wall->GetTransform()); ++i) {
    hips->GetTransform().SetPosition(hips->GetTransform().Position() + Platform::Vector3{0, 0, 0.1f});
    Tick(1);
  }
  ASSERT_TRUE(hips->GetTransform().IsChildOf(wall->GetTransform())) << "pinned";
  EXPECT_TRUE(hips->IsKinematic());
  EXPECT_TRUE(hips->GetComponent<Game::CallbackOnDisable>());
  EXPECT_NEAR(hips->GetTransform().Position().z, 1.2f, 0.35f) << "where it met the wall";

  hips->GetGameObject().SetActive(false);  // the part goes while its character is still there
  Tick(1);
  EXPECT_FALSE(hips->IsKinematic());
  EXPECT_EQ(hips->GetTransform().Parent(), oldParent);
}

}  // namespace
