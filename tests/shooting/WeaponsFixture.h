/*
 * SetUp builds the level on top of the settings fixture, tests advance it with Tick, and TearDown
 * takes it apart in reverse order. Shots and blasts reach FakeKillable through IKillable; it
 * records them and lowers its health, so a test fires, ticks and then compares the records. Wall
 * and Character sync physics themselves, which lets a projectile meet them without a frame in
 * between.
 */
#pragma once
// A gameplay scene as the shooting code sees it: level services (pool, time,
// the manual tween clock), the real pool configuration and the shooting
// templates, plus small builders for walls and stand-in characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/settings/SettingsFixture.h"
#include "core/audio/AudioManager.h"
#include "core/contracts/IKillable.h"
#include "core/pool/PoolConfig.h"
#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "services/analytics/LogAnalytics.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/SkinContainer.h"

namespace WeaponsTest {

// A character as bullets and blasts see it: health, and what hit it.
class FakeKillable final : public Platform::Component, public Game::IKillable {
 public:
  FakeKillable() { SetFrameHooks(0); }
  struct Shot {
    int damage;
    Game::DamageCause cause;
    bool secondary;
  };
  struct Blast {
    float impulse;
    Platform::Vector3 direction;
    int damage;
    float upImpulse;
  };
  // Health is not clamped: a hit of 150 on 100 leaves -50, so a test can see the full damage
  // taken. Character may set another start value, while MaxHealth still answers 100.
  int health = 100;
  bool active = true;
  // Records stay in call order, and hits that land after health has run out are added too.
  std::vector<Shot> shots;
  std::vector<Blast> blasts;

  Game::HandlerList<>& Damaged() override { return _damaged; }
  Platform::GameObject& CharacterObject() const override { return GetGameObject(); }
  // An inactive character is neither killed nor alive, whatever its health, so a false IsAlive
  // does not mean a kill.
  bool IsKilled() const override { return active && health <= 0; }
  bool IsAlive() const override { return active && health > 0; }
  Platform::Vector3 Center() const override { return GetTransform().Position(); }
  Game::HealthType GetHealthType() const override { return Game::HealthType::Simple; }
  int32_t CurrentHealth() const override { return health; }
  int32_t MaxHealth() const override { return 100; }
  float HealthBarHeight() const override { return 0; }
  void SetHealthBarHeight(float) override {}
  void SetExternalHealth(int32_t h) override { health = h; }
  void Activate() override { active = true; }
  void Deactivate() override { active = false; }
  // Only damage, cause and the secondary flag are kept; position, direction and force are dropped.
  // Damage is taken even when inactive, and the Damaged list is not called.
  void Shoot(float, const Platform::Vector3&, const Platform::Vector3&, float, float, Platform::Collider*,
             int32_t damage, bool, const Game::PlayerBulletEffect&, bool secondary,
             Game::DamageCause cause) override {
    shots.push_back({damage, cause, secondary});
    health -= damage;
  }
  void MakeInvincible() override {}
  void SetFullDamage(Game::DamageCause) override {}
  // Agrees with IsKilled: at health 100, damage of 100 brings it to 0 and kills, while 99 leaves
  // 1.
  bool CanKill(int32_t damage) const override { return damage >= health; }
  // Blasts go to their own list, so a test can tell them from shots. The cause is not recorded
  // here.
  void Explode(Game::DamageCause, float impulse, const Platform::Vector3& direction, int32_t damage,
               float upImpulse) override {
    blasts.push_back({impulse, direction, damage, upImpulse});
    health -= damage;
  }
  // Empties the health without adding a record, so the shot and blast lists do not show it.
  void Annihilate(bool, Game::DamageCause) override { health = 0; }

 private:
  Game::HandlerList<> _damaged;
};

class WeaponsFixture : public SettingsTest::SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    Game::RegisterShootingTemplates();
    auto& res = engine->GetResources();
    Game::PoolManager::SetPoolConfig(res.Load<Game::PoolConfig>("Configs/PoolConfig"));
    Game::AudioManager::Create();
    // The gameplay flag and the mode are set before Data::Init and LevelServices::Init, so both
    // start up with a gameplay scene in place.
    Make("SceneLinks")->AddComponent<Game::DataStorage::SceneLinksAdapter>()->_isGameplayScene = true;
    Game::DataStorage::Data::LevelState().Mode = Game::GameMode::AroundTower;
    Game::DataStorage::Data::Init();
    Game::LevelServices::Init(true);
    // Comes last, so events logged by an earlier test or by this setup do not count in the test's
    // own checks.
    Analytics::LogAnalytics::ResetForTests();
  }
  void TearDown() override {
    // The services go before the data that was set up ahead of them, and the base fixture goes
    // last.
    Game::LevelServices::DeInit();
    Game::DataStorage::Data::DeInit();
    SettingsFixture::TearDown();
  }
  // Frames with the level services ticked, as the scene driver does.
  void Tick(int n = 1, float dt = TestSupport::kFrame) {
    for (int i = 0; i < n; ++i) {
      // The engine's frame comes first, so the services update on what that frame has already
      // moved.
      engine->Step(dt);
      Game::LevelServices::Update();
    }
  }
  // A box of solid level geometry.
  Platform::GameObject* Wall(const Platform::Vector3& at, const Platform::Vector3& size,
                             Game::Layers layer = Game::Layers::Hard, const char* tag = nullptr) {
    Platform::GameObject* go = Make("Wall");
    go->SetLayer(Game::LayerIndex(layer));
    if (tag) go->SetTag(tag);
    go->GetTransform().SetPosition(at);
    go->AddComponent<Platform::BoxCollider>()->SetSize(size);
    // Hands the new position and size to the physics at once; otherwise a query made before the
    // next step could miss the wall.
    Platform::Physics::SyncTransforms();
    return go;
  }
  // A standing character (capsule 1.8 high, feet at `at`) tagged for blasts.
  FakeKillable* Character(const Platform::Vector3& at, Game::Layers layer = Game::Layers::Enemy, int health = 100) {
    Platform::GameObject* go = Make(layer == Game::Layers::Hostage ? "Hostage" : "Enemy");
    go->SetLayer(Game::LayerIndex(layer));
    go->SetTag(Game::Tags::KillableRagdoll);
    go->GetTransform().SetPosition(at);
    auto* capsule = go->AddComponent<Platform::CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    // Half of the height, which puts the capsule between 0 and 1.8 above the object.
    // FakeKillable's Center still returns the object's position, at the feet, so blast directions
    // are measured to there.
    capsule->SetCenter({0, 0.9f, 0});
    auto* k = go->AddComponent<FakeKillable>();
    k->health = health;
    (void)go->AddComponent<Game::Skins::SkinContainer>()->Init(*k);  // no roles: only the owner is kept
    Platform::Physics::SyncTransforms();
    return k;
  }
};

}  // namespace WeaponsTest
