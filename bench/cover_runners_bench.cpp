// A cover level's runners headless: 60 enemy runners chasing 3 hostages that
// run long routes on a 60 x 60 floor (crowd step, chase routines, reach test,
// floor probes). Goals: a steady frame at most 0.6 ms; the reach test of 300
// enemies against 3 hostages at most 25 us; no heap allocation in steady
// frames (allocations_per_frame 0). The catch frame (booking 60 enemies into
// rings) is reported, not bounded.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "cover/reach/BookingManager.h"
#include "cover/reach/EnemyReachController.h"
#include "cover/runners/RunnerController.h"
#include "cover/spawners/EnemySpawnedEvent.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/enemies/SimpleEnemy.h"

// The program's allocations are counted while g_counting is on.
#include "../tests/support/CountingAllocator.h"

namespace {
// Measures a running crowd of chasers and hostages: whole frames, the reach test alone, and the
// frame in which a hostage is caught. The scene builds floor, navigation mesh, hostages and
// enemies, then runs three simulated seconds before a benchmark touches it. The first two
// benchmarks keep one scene for the whole loop and switch allocation counting on just around the
// measured call. The catch uses up its scene, so it builds a new one for each iteration with the
// timer paused.
std::atomic<bool>& g_counting = TestSupport::g_countAllocations;
std::atomic<long>& g_allocations = TestSupport::g_allocations;
}  // namespace

using namespace Game;
using Platform::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Keep one scene alive at a time. Construction and destruction set and clear process-wide state
// (current preferences, level services, scene data, the event dispatcher), so a second scene's end
// would take it away from the first.
struct Scene {
  Platform::MemoryPreferences prefs;
  std::unique_ptr<Platform::Engine> engine;
  std::vector<AgentRunnerController*> hostages;
  std::vector<EnemyRunnerController*> enemies;
  std::unique_ptr<EnemyReachController> reach;

  explicit Scene(int enemyCount, bool immortal) {
    Platform::PreferencesStore::SetCurrent(&prefs);
    Platform::EngineConfig cfg;
    cfg.assetsRoot = Platform::DefaultAssetsRoot();
    engine = std::make_unique<Platform::Engine>(cfg);
    Platform::Log::SetLevel(Platform::LogLevel::Off);
    Platform::Random::InitState(3);
    // The switches are global, so they are reset first: a value left by an earlier scene cannot
    // leak into this one.
    GlobalSettings::Switches = {};
    GlobalSettings::Switches.ImmortalHostage = immortal;
    engine->CreateGameObject("SceneLinks")->AddComponent<DataStorage::SceneLinksAdapter>()->_isGameplayScene = true;
    DataStorage::Data::Init();
    LevelServices::Init(true);
    BookingManager::Instance().Init();
    Platform::GameObject* floor = engine->CreateGameObject("Floor");
    floor->SetLayer(LayerIndex(Layers::Hard));
    // A box 1 high centred at y -0.5 has its top at y 0, level with the navigation quad the
    // runners move on.
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<Platform::BoxCollider>()->SetSize({60, 1, 60});
    Platform::NavMeshGeometry geometry;
    geometry.AddQuad({0, 0, 0}, 60, 60);
    Platform::NavigationSystem::Of(*engine).AddData(Platform::NavMeshData::Bake("Floor", geometry));
    reach = std::make_unique<EnemyReachController>();
    for (int h = 0; h < 3; ++h) {
      const float x = -10.0f + 10.0f * static_cast<float>(h);
      std::vector<Vector3> route;
      // The 40 points alternate between z 20 and z -20 on one x. The hostage starts at z -20, so
      // its first point is already 40 units away.
      for (int i = 0; i < 40; ++i) route.push_back({x, 0, i % 2 == 0 ? 20.0f : -20.0f});
      hostages.push_back(Runner<AgentRunnerController>("Hostage", {x, 0, -20}, 0.4f, 0.3f, 3.5f, &route));
      hostages.back()->GetGameObject().SetTag(Tags::RunningAgent);
      reach->AddAgent(hostages.back());
    }
    for (int i = 0; i < enemyCount; ++i) {
      // Twenty enemies a row, x from -25 to 25 and rows 2 apart. Enemy 59 stands at x 25, z -23;
      // with 300 enemies the fifteenth and last row is at z 1, still on the floor.
      const float x = -25.0f + 50.0f * static_cast<float>(i % 20) / 19.0f;
      const float z = -27.0f + 2.0f * static_cast<float>(i / 20);
      auto* e = Runner<EnemySimpleRunnerController>("Enemy", {x, 0, z}, 0.35f, 0.2f, 3);
      auto* killable = e->GetGameObject().AddComponent<SimpleEnemy>();
      e->SetEnemyComponent(killable);
      enemies.push_back(e);
    }
    Frame();
    for (auto* h : hostages) h->StartMoving(nullptr);
    for (size_t i = 0; i < enemies.size(); ++i) {
      // Targets go round by index, so 60 enemies split into 20 for each hostage. The event follows
      // Init, so listeners get an enemy that already has its target.
      enemies[i]->Init(hostages[i % 3], nullptr, 3);
      GlobalEventDispatcher::Instance().Dispatch(EnemySpawnedEvent{*enemies[i]});
    }
    // 180 frames are 3 seconds. At the set speed of 3.5 a hostage covers at most 10.5 units in
    // that time, so it is still on its first 40-unit leg when measuring begins.
    for (int i = 0; i < 180; ++i) Frame();  // the legs are planned and the crowd is under way
  }
  ~Scene() {
    // The reach controller and the services go while the engine still exists, and the preferences
    // are withdrawn last because the engine was created after them.
    reach.reset();
    BookingManager::DeInit();
    LevelServices::DeInit();
    DataStorage::Data::DeInit();
    GlobalEventDispatcher::Instance().Clear();
    engine.reset();
    Platform::PreferencesStore::SetCurrent(nullptr);
  }

  // Builds the object inactive and activates it only when agent, body, route and runner are all
  // set up, so activation does not meet a half-configured runner. The route is copied out of the
  // caller's vector by reference, so null simply means no waypoints component. The engine owns the
  // object; the returned pointer is valid until the engine goes.
  template <class R>
  R* Runner(const char* name, Vector3 at, float radius, float stopping, float speed,
            const std::vector<Vector3>* route = nullptr) {
    Platform::GameObject* go = engine->CreateGameObject(name);
    go->SetActive(false);
    go->GetTransform().SetPosition(at);
    auto* agent = go->AddComponent<Platform::NavMeshAgent>();
    agent->SetRadius(radius);
    agent->SetStoppingDistance(stopping);
    agent->SetSpeed(speed);
    agent->SetAcceleration(20);
    agent->SetAngularSpeed(720);
    auto* body = go->AddComponent<Platform::Rigidbody>();
    body->SetKinematic(true);
    if (route) go->AddComponent<RunnerWaypoints>()->SetWaypoints(*route);
    auto* runner = go->AddComponent<R>();
    runner->Setup(agent, body);
    go->SetActive(true);
    return runner;
  }

  void Frame() {
    LevelServices::Update();
    engine->Step(kFrame);
  }
};

void BM_SixtyRunnersChasingThreeHostages(benchmark::State& state) {
  Scene scene(60, true);
  long frames = 0;
  // The counter is program-wide, so it is cleared after the scene is built and covers only the
  // measured frames.
  g_allocations = 0;
  for (auto _ : state) {
    g_counting = true;
    scene.Frame();
    g_counting = false;
    ++frames;
  }
  // This is an average, so a rare allocation shows as a fraction: one in 1000 frames gives 0.001,
  // and only an exact 0 meets the goal.
  state.counters["allocations_per_frame"] = static_cast<double>(g_allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SixtyRunnersChasingThreeHostages)->Unit(benchmark::kMicrosecond);

void BM_ReachTestThreeHundredByThree(benchmark::State& state) {
  Scene scene(300, true);
  g_allocations = 0;
  long tests = 0;
  for (auto _ : state) {
    g_counting = true;
    // No frame runs between the tests, so the runners do not walk on and the iterations test the
    // same layout.
    scene.reach->Test();
    g_counting = false;
    ++tests;
  }
  state.counters["allocations_per_test"] = static_cast<double>(g_allocations) / static_cast<double>(tests);
}
BENCHMARK(BM_ReachTestThreeHundredByThree)->Unit(benchmark::kMicrosecond);

// The frame of a catch: the booking lays its rings and sends every enemy.
void BM_CatchFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // The hostage must not be immortal here, and a caught one cannot be caught afresh, hence a new
    // scene for each iteration.
    auto scene = std::make_unique<Scene>(60, false);
    AgentRunnerController* caught = scene->hostages[0];
    state.ResumeTiming();
    // The catch is announced by hand instead of waiting for a chaser to arrive, so it falls
    // exactly inside the timed part.
    GlobalEventDispatcher::Instance().Dispatch(
        EnemyReachedAgentEvent{Platform::Handle<Platform::GameObject>(&caught->GetGameObject())});
    scene->Frame();
    state.PauseTiming();
    // Destroyed by hand while the timer is paused; left to the end of the loop body, the teardown
    // would run after ResumeTiming and be counted.
    scene.reset();
    state.ResumeTiming();
  }
}
// The count is fixed because each iteration also runs a whole untimed set-up of 181 frames, and an
// automatic count could repeat that many times.
BENCHMARK(BM_CatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
