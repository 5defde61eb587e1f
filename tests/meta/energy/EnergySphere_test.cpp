// Energy spheres beside classic chunks while a live event runs: where they
// may stand, how they break and pay, and when chunks ask for them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chunks/flow/PatternController.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/utils/Layers.h"
#include "meta/currency/EnergyAgent.h"
#include "meta/energy/EnergySphere.h"
#include "meta/energy/EnergySphereGenerator.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Clock.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "shooting/explosions/Explosive.h"
#include "support/EngineFixture.h"

namespace {

using Game::Var;
using Game::Meta::EnergyAgent;
using Game::Meta::EnergySphere;
using Game::Meta::EnergySphereGenerator;

// Runs energy spheres on a test engine with a fixed clock. Most tests build a sphere straight
// through the generator with Sphere, then shoot, hide or watch it. The last one lets a chunk ask
// for its own, through the request hook that TearDown empties. Event, remote and tutorial state is
// global, so SetUp and TearDown reset it around each test, and StartEvent brings in a running
// event where one is needed.
class EnergySphereTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Game::Meta::EventManager::ResetForTests();
    Game::Configs::RemoteConfigSource::Reset();
    // The global clock keeps a pointer to this fixture's member, so TearDown has to unset it
    // before the fixture is destroyed.
    Platform::Clock::Set(&clock);
    Var::IsEventPlayActive = false;
    EnergySphereGenerator::Install();
    Var::CompleteTutorial(CoverMode::TutorialType::EnergySphere);
  }
  void TearDown() override {
    ChunkSaveSystem::PatternController::InstallSphereRequest({});
    Game::Meta::EventManager::ResetForTests();
    Game::Configs::RemoteConfigSource::Reset();
    Platform::Clock::Set(nullptr);
    EngineTest::TearDown();
  }
  // The two-hour window opens at 11:00, so the noon clock stands in its middle. The order matters:
  // UpdateEventsState makes the event wait, and only a waiting event can then be started.
  static void StartEvent() {
    Game::Configs::RemoteConfigSource::SetRemoteData(
        {{"event_data_config", R"({"config": [{"id": "e", "name": "city", "event_type": "night_city",
              "start_date_time": "2030-06-01 11:00:00", "duration_seconds": 7200}]})"}});
    Var::SetCurrentLevel(21);
    Game::Meta::EventManager::Instance().UpdateEventsState();
    Game::Meta::EventManager::Instance().StartWaitingEvent();
  }
  Platform::GameObject* Wall(const Platform::Vector3& at, const Platform::Vector3& size,
                             Game::Layers layer = Game::Layers::Hard) {
    Platform::GameObject* go = Make("Wall");
    go->SetLayer(Game::LayerIndex(layer));
    go->GetTransform().SetPosition(at);
    go->AddComponent<Platform::BoxCollider>()->SetSize(size);
    // The tests ask about free space before any frame runs, so the moved and resized collider must
    // reach physics now.
    Platform::Physics::SyncTransforms();
    return go;
  }
  // Returns null when no free spot is found. Init follows the change of _maxHealth so that Health
  // starts from the given number: Sphere(3) reads 2 after one hit.
  EnergySphere* Sphere(int health = 3) {
    EnergySphere* s = EnergySphereGenerator::TryGenerate({0, 0, 0}, Platform::Vec3::Forward, Platform::Vec3::Right);
    if (s) {
      s->_maxHealth = health;
      s->Init({0, 0, 0});
    }
    return s;
  }
  // 2030-06-01 12:00:00 local.
  Platform::ManualClock clock{1906545600};
};

TEST_F(EnergySphereTest, ASpotIsFreeOnlyClearOfWallsAndWithAnOpenSide) {
  EnergySphere* s = Sphere();
  ASSERT_NE(s, nullptr);
  const Platform::Vector3 p = s->GetTransform().Position();
  // x and z are checked as ranges, 1 unit inside the 6 by 6 box, while y is exact: half of the
  // box's 3 units of height.
  EXPECT_GE(p.x, 1);
  EXPECT_LE(p.x, 5);
  EXPECT_FLOAT_EQ(p.y, 1.5f);
  EXPECT_LE(p.z, -1);
  EXPECT_GE(p.z, -5);
  EXPECT_EQ(s->MinPosition(), (Platform::Vector3{0, 0, -6})) << "box: 6 back, 6 right, 3 up";
  EXPECT_EQ(s->MaxPosition(), (Platform::Vector3{6, 3, 0}));

  // A wall of the soft custom layer (another sphere) does not block.
  Wall({3, 1.5f, -3}, {20, 20, 20}, Game::Layers::SoftCustomInteraction);
  EXPECT_TRUE(EnergySphereGenerator::CheckPosition({3, 1.5f, -3}));
  // Boxed in on all four sides, though clear around: refused.
  Wall({3, 1.5f, 5}, {40, 4, 1});
  Wall({3, 1.5f, -11}, {40, 4, 1});
  Wall({-6, 1.5f, -3}, {1, 4, 40});
  Wall({12, 1.5f, -3}, {1, 4, 40});
  EXPECT_FALSE(EnergySphereGenerator::CheckPosition({3, 1.5f, -3}));
  // Every candidate inside a wall: no sphere.
  Wall({3, 1.5f, -3}, {20, 4, 20}, Game::Layers::HardCustomInteraction);
  EXPECT_EQ(EnergySphereGenerator::TryGenerate({0, 0, 0}, Platform::Vec3::Forward, Platform::Vec3::Right), nullptr);
}

TEST_F(EnergySphereTest, HitsAreRateLimitedExplosionsAreNotAndTheBreakPaysAtOnce) {
  StartEvent();
  // Read after StartEvent, so whatever the start does to the energy is already in the base.
  const int energy = EnergyAgent::GetRealEnergyCount();
  EnergySphere* s = Sphere(3);
  ASSERT_NE(s, nullptr);
  int collected = 0;
  s->Collected.Add(Game::Handler<>::Bind(*s, [&] { ++collected; }));
  Frames(15);  // past the rate limit since Init
  // Health goes 3 to 2 here, stays at 2 for the second shot, drops to 1 by the explosion and to 0
  // by the last shot.
  s->Shoot();
  s->Shoot();  // inside the rate limit: ignored
  EXPECT_EQ(s->Health(), 2);
  s->Explode(*Make("Grenade")->AddComponent<Game::Explosive>(), 1);  // counts whatever the timing
  EXPECT_EQ(s->Health(), 1);
  EXPECT_EQ(EnergyAgent::GetRealEnergyCount(), energy);
  Frames(15);
  s->Shoot();
  EXPECT_TRUE(s->IsDead());
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(EnergyAgent::GetRealEnergyCount(), energy + 1) << "paid at the break, not when the icon lands";
  // Waits out the rate limit again, so that only the sphere's death can refuse the next shot.
  Frames(15);
  s->Shoot();
  EXPECT_EQ(EnergyAgent::GetRealEnergyCount(), energy + 1) << "a dead sphere takes no hits";
  Frames(40);
  // The scene is searched because s may no longer be used once its object is removed.
  EXPECT_EQ(engine->FindObjectOfType<EnergySphere>(), nullptr) << "removed half a second after";
}

TEST_F(EnergySphereTest, AHiddenSpherePaysNothing) {
  StartEvent();
  const int energy = EnergyAgent::GetRealEnergyCount();
  EnergySphere* s = Sphere(1);
  ASSERT_NE(s, nullptr);
  // With 1 health the shot below would break the sphere and pay, and the 15 frames rule out the
  // rate limit as the reason it does not.
  s->Hide();
  Frames(15);
  s->Shoot();
  EXPECT_EQ(EnergyAgent::GetRealEnergyCount(), energy);
}

TEST_F(EnergySphereTest, ItDriftsInsideItsBox) {
  EnergySphere* s = Sphere();
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    const Platform::Vector3 p = s->GetTransform().Position();
    for (int a = 0; a < 3; ++a) {
      // Checked after each of 600 frames and on each axis, with 0.1 allowed for overshoot at a
      // face.
      ASSERT_GE(p[a], s->MinPosition()[a] - 0.1f) << a;
      ASSERT_LE(p[a], s->MaxPosition()[a] + 0.1f) << a;
    }
  }
  const float speed = glm::length(s->Velocity());
  EXPECT_GE(speed, 0.8f - 1e-3f);
  EXPECT_LE(speed, 1.5f + 1e-3f);
}

TEST_F(EnergySphereTest, ChunksAskForASphereOnlyWhileTheEventWantsOneAndHideItWhenDone) {
  struct Case {
    const char* what;
    bool event, eventPlay, tutorial;
    int energy;
    bool sphere;
  };
  // The first row meets every condition and each later row breaks just one, so a failure names the
  // condition at fault.
  const Case cases[] = {
      {"all holds", true, false, true, 10, true},
      {"no started event", false, false, true, 10, false},
      {"an event level", true, true, true, 10, false},
      {"tutorial not done", true, false, false, 10, false},
      {"at the energy limit", true, false, true, 50, false},
  };
  for (const Case& c : cases) {
    Game::Meta::EventManager::ResetForTests();
    Game::Configs::RemoteConfigSource::Reset();
    if (c.event) StartEvent();
    Var::IsEventPlayActive = c.eventPlay;
    if (c.tutorial)
      Var::CompleteTutorial(CoverMode::TutorialType::EnergySphere);
    else
      Var::ResetTutorial(CoverMode::TutorialType::EnergySphere);
    // Set after StartEvent, so that the row's number is the one the chunk sees.
    EnergyAgent::SetRealEnergyCount(c.energy, true);
    auto* chunk = Make("Chunk")->AddComponent<ChunkSaveSystem::PatternController>();
    chunk->ActivatePhysics(false);
    // The request is made by the time ActivatePhysics returns, so no frame has to pass before the
    // search.
    EnergySphere* sphere = engine->FindObjectOfType<EnergySphere>();
    EXPECT_EQ(sphere != nullptr, c.sphere) << c.what;
    if (sphere) {
      chunk->Finish();
      EXPECT_TRUE(sphere->IsDead()) << "the finished chunk hides its sphere";
      // Lets the hidden sphere be removed, or the next row's search would find it.
      Frames(40);
    }
    Var::IsEventPlayActive = false;
  }
}

}  // namespace
