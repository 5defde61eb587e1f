/*
 * Builds a small playable world for each test and takes it down again, so that runner tests share
 * one set of services and helpers. SetUp starts the shared data, the level services and the
 * booking before it lays the floor. Tests then place runners with Hostage and Enemy and move time
 * on with Tick, which updates the services ahead of the engine step. TestEnemy takes the place of
 * a real killable: it raises the same handler lists and keeps counters that tests read through
 * Killable. Heard gathers dispatcher events from the moment it is built, so it has to exist before
 * the action it observes.
 */
#pragma once
// A small cover level played headless: a 40 x 40 floor on the hard layer
// with its navigation mesh, the level services (timer), the booking, and
// runners built in code: hostages with an agent and a kinematic body, and
// enemy runners over a counting test enemy.
#include <gtest/gtest.h>

#include <vector>

#include "../../support/EngineFixture.h"
#include "core/contracts/IEnemy.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "cover/level/CoverPatternController.h"
#include "cover/reach/BookingManager.h"
#include "cover/reach/EnemyReachController.h"
#include "cover/runners/RunnerController.h"
#include "cover/spawners/EnemySpawnedEvent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace RunnerTests {

using Platform::Vector3;

// An enemy killable that counts what the runner asks of it.
class TestEnemy final : public Platform::Component, public Game::IEnemy {
 public:
  TestEnemy() { SetFrameHooks(0); }
  int marksShown = 0, marksHidden = 0, activations = 0, annihilations = 0, fullDamages = 0;
  // Written by SetFullDamage alone; Shoot and Annihilate receive a cause but leave this as it was.
  Game::DamageCause lastCause{};
  bool killed = false, weapons = true;
  int32_t maxHealth = 1;

  Game::HandlerList<>& Damaged() override { return _damaged; }
  Game::HandlerList<>& Killed() override { return _killed; }
  Game::HandlerList<>& Annihilated() override { return _annihilated; }
  Platform::GameObject& CharacterObject() const override { return GetGameObject(); }
  bool IsKilled() const override { return killed; }
  bool IsAlive() const override { return !killed; }
  Vector3 Center() const override { return GetTransform().Position(); }
  Game::HealthType GetHealthType() const override { return Game::HealthType::Simple; }
  // Health is all or nothing: the full maxHealth until the kill, then 0. Since it is derived,
  // SetExternalHealth changes the current value of a living enemy too.
  int32_t CurrentHealth() const override { return killed ? 0 : maxHealth; }
  int32_t MaxHealth() const override { return maxHealth; }
  float HealthBarHeight() const override { return 0; }
  void SetHealthBarHeight(float) override {}
  void SetExternalHealth(int32_t h) override { maxHealth = h; }
  void Activate() override { ++activations; }
  void Deactivate() override {}
  // A shot raises Damaged and takes no health, so a test enemy survives any number of shots.
  void Shoot(float, const Vector3&, const Vector3&, float, float, Platform::Collider*, int32_t, bool,
             const Game::PlayerBulletEffect&, bool, Game::DamageCause) override {
    _damaged.Invoke();
  }
  void MakeInvincible() override {}
  // The counter goes up before Kill checks its guard, so repeated calls show up in fullDamages
  // even though Killed is raised once.
  void SetFullDamage(Game::DamageCause cause) override {
    ++fullDamages;
    lastCause = cause;
    Kill();
  }
  bool CanKill(int32_t) const override { return true; }
  void Explode(Game::DamageCause, float, const Vector3&, int32_t, float) override {}
  // There is no guard on killed here: an enemy that is already dead still raises Annihilated.
  // Tests use this to check that a kill followed by an annihilation is reported once.
  void Annihilate(bool, Game::DamageCause) override {
    ++annihilations;
    killed = true;
    _annihilated.Invoke();
  }
  void Kill() {
    if (killed) return;
    killed = true;
    _killed.Invoke();
  }
  void Hit() { _damaged.Invoke(); }
  bool IsDefeated() const override { return killed; }
  Game::EnemyMovement* MovementConfig() const override { return nullptr; }
  void SetMovementConfig(Game::EnemyMovement*) override {}
  float ExclamationMarkDelay() const override { return 0; }
  void SetExclamationMarkDelay(float) override {}
  void SetExclamationPosY(float) override {}
  bool IsKillByGravity() const override { return false; }
  void SetIsKillByGravity(bool) override {}
  Game::Skins::SkinContainer* Skin() const override { return nullptr; }
  void StunEnable(float) override {}
  void StunDisable() override {}
  void ShowExclamationMark() override { ++marksShown; }
  void HideExclamationMark() override { ++marksHidden; }
  void DeactivateByDifficulty() override {}
  void SetVelocity(const Vector3&) override {}
  void ShowWeapons(bool show) override { weapons = show; }

 private:
  Game::HandlerList<> _damaged, _killed, _annihilated;
};

// Collects every bus event of type E.
template <typename E>
struct Heard : Game::HandlerOwner {
  std::vector<E> events;
  Heard() { Game::GlobalEventDispatcher::Instance().AddListener(*this, &Heard::On); }
  void On(const E& e) { events.push_back(e); }
};

class RunnerTest : public TestSupport::EngineTest {
 protected:
  // Mode is taken from coverScene before Data::Init runs, so a derived fixture has to set that
  // flag before it calls this SetUp.
  void SetUp() override {
    EngineTest::SetUp();
    Game::GlobalSettings::Switches = {};
    Make("SceneLinks")->AddComponent<Game::DataStorage::SceneLinksAdapter>()->_isGameplayScene = true;
    Game::DataStorage::Data::LevelState().Mode = coverScene ? Game::GameMode::Cover : Game::GameMode::AroundTower;
    Game::DataStorage::Data::Init();
    Game::LevelServices::Init(true);
    Game::BookingManager::Instance().Init();
    floor = Make("Floor");
    floor->SetLayer(Game::LayerIndex(Game::Layers::Hard));
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    // A box one metre high centred at y -0.5 has its top at y 0, the same height as the navigation
    // quad below. Floor probes and agents therefore agree on where the ground is.
    floor->AddComponent<Platform::BoxCollider>()->SetSize({40, 1, 40});
    Platform::NavMeshGeometry geometry;
    geometry.AddQuad({0, 0, 0}, 40, 40);
    Platform::NavigationSystem::Of(*engine).AddData(Platform::NavMeshData::Bake("Floor", geometry));
  }
  // The services go down in the reverse of the order they came up. Clearing the dispatcher keeps
  // listeners of this test from hearing events of the next.
  void TearDown() override {
    Game::BookingManager::DeInit();
    Game::LevelServices::DeInit();
    Game::DataStorage::Data::DeInit();
    Game::GlobalEventDispatcher::Instance().Clear();
    Game::GlobalSettings::ResetForTests();
    EngineTest::TearDown();
  }

  // Frames with the level services ticked first, as the scene driver does.
  void Tick(int n = 1, float dt = TestSupport::kFrame) {
    for (int i = 0; i < n; ++i) {
      Game::LevelServices::Update();
      engine->Step(dt);
    }
  }
  // Counts sixty ticks to a second. The added half rounds to the nearest tick, so 0.55 gives 33
  // even if the float product lands just under it.
  void Seconds(float s) { Tick(static_cast<int>(s * 60.0f + 0.5f)); }

  static Platform::NavMeshAgent* AddAgent(Platform::GameObject* go, float radius, float stopping, float speed) {
    auto* agent = go->AddComponent<Platform::NavMeshAgent>();
    agent->SetRadius(radius);
    agent->SetStoppingDistance(stopping);
    agent->SetAcceleration(20);
    agent->SetAngularSpeed(720);
    agent->SetSpeed(speed);
    return agent;
  }
  static Platform::Rigidbody* AddBody(Platform::GameObject* go) {
    auto* body = go->AddComponent<Platform::Rigidbody>();
    // A kinematic body leaves the movement to the agent. The fall test reads this flag to see when
    // a runner is handed over to physics.
    body->SetKinematic(true);
    return body;
  }

  // A hostage runner; with `route` it runs those waypoints.
  Game::AgentRunnerController* Hostage(Vector3 at, std::vector<Vector3> route = {}, float speed = 3) {
    Platform::GameObject* go = Make("Hostage");
    // Stays inactive until the agent, body and waypoints are attached and Setup has run, so
    // activation finds a complete runner.
    go->SetActive(false);
    go->SetTag(Game::Tags::RunningAgent);
    go->SetLayer(Game::LayerIndex(Game::Layers::Hostage));
    go->GetTransform().SetPosition(at);
    auto* trigger = go->AddComponent<Platform::CapsuleCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(0.4f);
    trigger->SetHeight(1.8f);
    // Half of the 1.8 height, which puts the bottom of the capsule at the object's origin, on the
    // floor.
    trigger->SetCenter({0, 0.9f, 0});
    auto* agent = AddAgent(go, 0.4f, 0.3f, speed);
    auto* body = AddBody(go);
    // Without a route there is no RunnerWaypoints component, and the tests pass StartMoving a
    // transform instead.
    if (!route.empty()) go->AddComponent<Game::RunnerWaypoints>()->SetWaypoints(std::move(route));
    auto* runner = go->AddComponent<Game::AgentRunnerController>();
    runner->Setup(agent, body);
    go->SetActive(true);
    return runner;
  }

  // An enemy runner of kind R over a test enemy, chasing `chased` when given.
  template <class R = Game::EnemySimpleRunnerController>
  R* Enemy(Vector3 at, Game::AgentRunnerController* chased = nullptr, float speed = 3.5f,
           Game::CoverPatternController* level = nullptr) {
    Platform::GameObject* go = Make("Enemy");
    go->SetActive(false);
    go->SetLayer(Game::LayerIndex(Game::Layers::Enemy));
    go->GetTransform().SetPosition(at);
    auto* agent = AddAgent(go, 0.35f, 0.2f, speed);
    auto* body = AddBody(go);
    auto* enemy = go->AddComponent<TestEnemy>();
    auto* runner = go->AddComponent<R>();
    runner->Setup(agent, body);
    runner->SetEnemyComponent(enemy);
    go->SetActive(true);
    // With no chased hostage Init is skipped: level is then unused and the speed stays the one
    // AddAgent set.
    if (chased) runner->Init(chased, level, speed);
    // Enemies made here bypass the spawner, so the spawn is announced by hand. The annihilator
    // test relies on it for the booking's enemy count.
    Game::GlobalEventDispatcher::Instance().Dispatch(Game::EnemySpawnedEvent{*runner});
    return runner;
  }
  static TestEnemy* Killable(Game::EnemyRunnerController* runner) {
    return runner->GetGameObject().GetComponent<TestEnemy>();
  }
  // The vectors are copies, so flattening them leaves the caller's values alone. Dropping y keeps
  // height differences out of distance checks.
  static float Flat(Vector3 a, Vector3 b) {
    a.y = b.y = 0;
    return glm::distance(a, b);
  }

  // Switching this off takes away the collider under the runners, while the navigation mesh, baked
  // from separate geometry, stays.
  Platform::GameObject* floor = nullptr;
  bool coverScene = false;  // set before SetUp: the cover scene links exist
};

}  // namespace RunnerTests
