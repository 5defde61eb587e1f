/*
 * Gives prop tests a ready scene in two steps: a bare engine with global switches reset, and on
 * top of it a running level with configs, data and pooled effects. Helper methods place boxes,
 * bombs and characters in that scene, and the tests then call the props with them. Switches, level
 * data, the event bus and settings are static, so set-up and tear-down restore them around each
 * test. The level variant must be advanced with its own tick, since stepping the engine alone
 * leaves timers and the pool standing still.
 */
#pragma once
// An engine with physics for the level props, and the small stand-ins the
// props meet: a character that counts what is done to it, and bombs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../support/EngineFixture.h"
#include "core/audio/AudioManager.h"
#include "core/contracts/IKillable.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/pool/PoolConfig.h"
#include "core/pool/PoolItemParticleSystem.h"
#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/explosions/Explosive.h"

namespace PropTests {

using Platform::Vector3;

// Layer indices, not mask bits; they go straight to SetLayer. Props that take shots are expected
// on one of these two layers.
constexpr int kLayer20 = Game::LayerIndex(Game::Layers::HardCustomInteraction);
constexpr int kLayer21 = Game::LayerIndex(Game::Layers::SoftCustomInteraction);

// A character: counts explosions and annihilations; dies when told to.
class TestKillable final : public Platform::Component, public Game::IKillable {
 public:
  TestKillable() { SetFrameHooks(0); }
  struct Hit {
    Game::DamageCause cause;
    float impulse;
    Vector3 direction;
    int damage;
  };
  // One entry per Explode call in order of arrival, so tests can compare the first hit with the
  // last.
  std::vector<Hit> hits;
  int annihilations = 0;
  // Tests may set this directly to present a character that was dead before contact.
  bool killed = false;
  // Off by default, so a victim survives and can be struck repeatedly.
  bool dieOnHit = false;

  Game::HandlerList<>& Damaged() override { return _damaged; }
  Platform::GameObject& CharacterObject() const override { return GetGameObject(); }
  bool IsKilled() const override { return killed; }
  bool IsAlive() const override { return !killed; }
  Vector3 Center() const override { return GetTransform().Position(); }
  Game::HealthType GetHealthType() const override { return {}; }
  // Health merely mirrors the killed flag and is not reduced by damage; a hit of 1000 still leaves
  // 1 unless dieOnHit is set.
  int32_t CurrentHealth() const override { return killed ? 0 : 1; }
  int32_t MaxHealth() const override { return 1; }
  float HealthBarHeight() const override { return 0; }
  void SetHealthBarHeight(float) override {}
  void SetExternalHealth(int32_t) override {}
  void Activate() override {}
  void Deactivate() override {}
  // Bullets leave no trace here; only Explode and Annihilate are recorded.
  void Shoot(float, const Vector3&, const Vector3&, float, float, Platform::Collider*, int32_t, bool,
             const Game::PlayerBulletEffect&, bool, Game::DamageCause) override {}
  void MakeInvincible() override {}
  void SetFullDamage(Game::DamageCause) override {}
  bool CanKill(int32_t) const override { return true; }
  // Records the hit even if the character is already dead, so a killer that fails to skip the dead
  // shows up in the list.
  void Explode(Game::DamageCause cause, float impulse, const Vector3& direction, int32_t damage, float) override {
    hits.push_back({cause, impulse, direction, damage});
    if (dieOnHit) killed = true;
  }
  void Annihilate(bool, Game::DamageCause) override {
    ++annihilations;
    killed = true;
  }

 private:
  Game::HandlerList<> _damaged;
};

class PropTest : public TestSupport::EngineTest {
 protected:
  // The switches are global, so they are cleared here as well as afterwards; a test starts from
  // defaults whatever ran before it.
  void SetUp() override {
    EngineTest::SetUp();
    Game::GlobalSettings::Switches = {};
  }
  void TearDown() override {
    Game::GlobalSettings::Switches = {};
    EngineTest::TearDown();
  }

  // A box of `size` at `position` on `layer`, with a body unless `body` is false.
  Platform::GameObject* BoxAt(const char* name, Vector3 position, int layer, bool kinematic = true, bool body = true,
                              Vector3 size = {0.5f, 0.5f, 0.5f}) {
    auto* go = Make(name);
    go->GetTransform().SetPosition(position);
    go->SetLayer(layer);
    go->AddComponent<Platform::BoxCollider>()->SetSize(size);
    // Without a body the box is a plain collider, which is enough for tests that pass colliders to
    // trigger methods by hand.
    if (body) {
      auto* rb = go->AddComponent<Platform::Rigidbody>();
      rb->SetKinematic(kinematic);
      // Gravity is the opposite of kinematic: a frozen box has none and a free one falls unless
      // the caller turns it off.
      rb->SetUseGravity(!kinematic);
    }
    return go;
  }

  // Builds the bomb without setting it off. Tests hand it to a prop's Explode, which reads
  // position, force, radius and flags from it.
  Game::Explosive* Bomb(Vector3 position, float force = 100, float radius = 5, bool bullet = false,
                        bool destroyWalls = true) {
    auto* go = Make("Bomb");
    go->GetTransform().SetPosition(position);
    auto* bomb = go->AddComponent<Game::Explosive>();
    // Settings other than force and radius keep their defaults.
    Game::Explosive::Settings s;
    s.explosionForce = force;
    s.explosionRadius = radius;
    bomb->SetSettings(s);
    bomb->SetBulletExplosion(bullet);
    bomb->SetDestroyWalls(destroyWalls);
    return bomb;
  }

  TestKillable* Character(const char* name, Vector3 position, Game::Layers layer = Game::Layers::Hostage) {
    auto* go = Make(name);
    go->GetTransform().SetPosition(position);
    go->SetLayer(Game::LayerIndex(layer));
    // Has a collider of about a person's height but no body, so it stays where it is put.
    go->AddComponent<Platform::BoxCollider>()->SetSize({0.5f, 1.8f, 0.5f});
    return go->AddComponent<TestKillable>();
  }
};

// A running level: data, level services (timer, pool) and an audio manager.
class LevelPropTest : public PropTest {
 protected:
  // Configs, scene links and the mode are in place before Data and then the level services are
  // initialised on top of them.
  void SetUp() override {
    PropTest::SetUp();
    auto& res = engine->GetResources();
    Game::GlobalSettings::Worlds.SetWorldConfig(res.Load<Game::Configs::WorldsConfig>("Configs/WorldsConfig"));
    Game::PoolManager::SetPoolConfig(res.Load<Game::PoolConfig>("Configs/PoolConfig"));
    Game::AudioManager::Create();
    Make("SceneLinks")->AddComponent<Game::DataStorage::SceneLinksAdapter>()->_isGameplayScene = true;
    Game::DataStorage::Data::LevelState().Mode = Game::GameMode::AroundTower;
    Game::DataStorage::Data::Init();
    Game::LevelServices::Init(true);
  }
  // Undone in the opposite direction: services first, then data, with the engine last because the
  // others were built on it.
  void TearDown() override {
    Game::LevelServices::DeInit();
    Game::DataStorage::Data::DeInit();
    Game::GlobalEventDispatcher::Instance().Clear();
    Game::GlobalSettings::ResetForTests();
    PropTest::TearDown();
  }
  // Frames with the level services ticked, as the scene driver does.
  void Tick(int n, float dt = TestSupport::kFrame) {
    for (int i = 0; i < n; ++i) {
      // The engine moves first, so timers and the pool see the state of the frame just simulated.
      engine->Step(dt);
      Game::LevelServices::Update();
    }
  }
  // Pooled effects out now, by kind name.
  std::vector<std::string> ActiveEffects() const {
    std::vector<Game::PoolItemParticleSystem*> items;
    // Inactive objects are left out, so effects that have returned to the pool do not count.
    engine->FindObjectsOfType(items, false);
    std::vector<std::string> out;
    for (auto* item : items) {
      const std::string& n = item->GetGameObject()->Name();
      // Drops the seven characters that instantiating adds: Papers(Clone) becomes Papers.
      out.push_back(n.ends_with("(Clone)") ? n.substr(0, n.size() - 7) : n);
    }
    // Sorted so that a test can compare lists without depending on the order in which objects are
    // found.
    std::sort(out.begin(), out.end());
    return out;
  }
  // Sound effects started so far and still sounding, by effect name.
  std::vector<std::string> PlayingSounds() const {
    std::vector<Platform::AudioSource*> sources;
    engine->FindObjectsOfType(sources, true);
    std::vector<std::string> out;
    for (auto* s : sources)
      if (s->IsPlaying() && s->clip && !s->loop) {
        std::string n = s->clip->Name();
        // Keeps what lies between the last slash and the last underscore: a/b/Hit_2 gives Hit.
        // Without a slash the unsigned arithmetic wraps round to the same result, and without an
        // underscore the rest of the name is kept.
        out.push_back(n.substr(n.rfind('/') + 1, n.rfind('_') - n.rfind('/') - 1));
      }
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace PropTests
