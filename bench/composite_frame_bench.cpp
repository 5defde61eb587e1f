// One headless frame of a full level: 30 enemies with dynamic bodies on a
// floor, 20 crowd agents walking, a HUD of 1,000 widgets and 5,000 instanced
// props (a tenth of them moving), with the null renderer. Reports the frame's
// share of the 16.7 ms budget of 60 frames a second.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <memory>
#include <random>
#include <vector>

#include "core/rendering/InstanceRenderController.h"
#include "core/rendering/InstanceRenderingService.h"
#include "core/time/Timer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace Platform;

namespace {

// Builds a level in code and times whole engine steps over it, once with everything and once
// without the HUD and the instanced props, so the gap between the two results shows what those
// parts cost. The Build functions fill an engine that each benchmark creates for itself. A frame
// first gives new targets to agents that have arrived, then steps the engine by a fixed 1/60 s;
// the full level also updates the timer in between. Building and 120 settling frames come before
// the timed loop.
constexpr int kEnemies = 30;
constexpr int kAgents = 20;
constexpr int kWidgetRows = 40;
constexpr int kWidgetsPerRow = 24;  // 40 rows + 40 * 24 cells = 1,000 widgets
constexpr int kInstances = 5000;
constexpr double kBudgetSeconds = 1.0 / 60.0;

// Changes the transform on every update, so its prop is never static. At 60 frames a second it
// turns 0.75 degrees a frame.
class Drift final : public Component {
 public:
  void Update() override { GetTransform().Rotate({0, 45.0f * Time::DeltaTime(), 0}); }
};

void BuildHud(Engine& e) {
  GameObject* canvasGo = e.CreateGameObject("Hud");
  canvasGo->AddComponent<Canvas>();
  auto* column = e.CreateGameObject("Column", &canvasGo->GetTransform())->AddComponent<RectTransform>();
  column->Stretch();
  auto* vertical = column->GetGameObject().AddComponent<VerticalLayoutGroup>();
  vertical->forceExpand = vertical->controlChildSize = vertical->controlCrossSize = true;
  for (int r = 0; r < kWidgetRows; ++r) {
    auto* row = e.CreateGameObject("Row", &column->GetTransform())->AddComponent<RectTransform>();
    auto* horizontal = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    horizontal->forceExpand = horizontal->controlChildSize = horizontal->controlCrossSize = true;
    for (int c = 0; c < kWidgetsPerRow; ++c) {
      GameObject* cell = e.CreateGameObject("Cell", &row->GetTransform());
      cell->AddComponent<RectTransform>();
      // Every fourth cell is a text, which gives 6 per row: 240 texts and 720 images in all. Each
      // text is a different string.
      if (c % 4 == 0)
        cell->AddComponent<Text>()->SetText(fmt::format("Score of row {} cell {}", r, c));
      else
        cell->AddComponent<Image>()->color = {0.2f, 0.4f, 0.8f, 1};
    }
  }
}

void BuildEnemies(Engine& e) {
  GameObject* floor = e.CreateGameObject("Floor");
  // Half the box's height of 1, which puts the top face at y = 0, below the enemies that start at
  // y = 1.
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
  for (int i = 0; i < kEnemies; ++i) {
    GameObject* go = e.CreateGameObject("Enemy");
    // Five rows of six, 3 apart: x runs from -7.5 to 7.5 and z from 0 to 12, well inside the 100
    // by 100 floor.
    go->GetTransform().SetPosition({static_cast<float>(i % 6) * 3.0f - 7.5f, 1.0f, static_cast<float>(i / 6) * 3.0f});
    go->AddComponent<CapsuleCollider>();
    go->AddComponent<Rigidbody>();
  }
}

void BuildCrowd(Engine& e, std::vector<NavMeshAgent*>& agents) {
  NavMeshGeometry g;
  g.AddQuad({0, 0, 40}, 60, 60);
  NavigationSystem::Of(e).AddData(NavMeshData::Bake("Composite", g));
  for (int i = 0; i < kAgents; ++i) {
    GameObject* go = e.CreateGameObject("Runner");
    go->GetTransform().SetPosition({static_cast<float>(i % 5) * 4.0f - 8.0f, 0, 30.0f + static_cast<float>(i / 5) * 4.0f});
    auto* a = go->AddComponent<NavMeshAgent>();
    a->SetSpeed(3);
    agents.push_back(a);
  }
}

void BuildInstanced(Engine& e) {
  auto cube = Mesh::Builtin(BuiltinMesh::Cube);
  // The props share one mesh and just three materials, so there are three mesh and material pairs
  // for 5,000 objects.
  std::shared_ptr<Material> materials[] = {std::make_shared<Material>(), std::make_shared<Material>(),
                                           std::make_shared<Material>()};
  for (int i = 0; i < kInstances; ++i) {
    GameObject* go = e.CreateGameObject("Prop");
    go->GetTransform().SetPosition({static_cast<float>(i % 100) * 0.8f - 40.0f, 0, static_cast<float>(i / 100) * 0.8f});
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = cube;
    r->material = materials[i % 3];
    go->AddComponent<Game::InstanceRenderController>();
    // 500 props move. As 10 and 3 have no common factor, these are spread over all three
    // materials: prop 0 uses the first, 10 the second, 20 the third.
    if (i % 10 == 0) go->AddComponent<Drift>();
  }
}

void BM_CompositeFrame(benchmark::State& state) {
  Log::SetLevel(LogLevel::Error);
  MemoryPreferences prefs;
  PreferencesStore::SetCurrent(&prefs);
  {
    // The inner block ends the engine's life while prefs still exists and is still the current
    // store.
    Engine e;
    Game::Timer timer;
    Game::InstanceRenderingService instancing;
    instancing.Init(timer);
    GameObject* cam = e.CreateGameObject("Camera");
    cam->GetTransform().SetPositionAndRotation({0, 10, -15}, QuatFromEuler({30, 0, 0}));
    cam->AddComponent<Camera>();
    BuildHud(e);
    BuildEnemies(e);
    std::vector<NavMeshAgent*> agents;
    BuildCrowd(e, agents);
    BuildInstanced(e);
    UiSystem::Ensure(e);
    // The fixed seed repeats the same sequence of targets from run to run.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> d(-25, 25);
    auto frame = [&] {
      // An agent gets a new target only when no path is pending and less than 0.5 is left to go,
      // so a request still in progress is not replaced. Targets lie within 25 of (0, 0, 40) on
      // each axis.
      for (NavMeshAgent* a : agents)
        if (!a->PathPending() && a->RemainingDistance() < 0.5f) a->SetDestination({d(rng), 0, 40 + d(rng)});
      // The instancing service was initialised with this timer, and here it is advanced by hand,
      // before the step.
      timer.Update();
      e.Step(1.0f / 60);
    };
    // Settle: bodies come to rest, groups and caches fill.
    for (int i = 0; i < 120; ++i) frame();
    for (auto _ : state) frame();
    // The flags turn the budget into time per frame divided by budget: a frame of 1 ms reports
    // about 0.06, and 1 means the whole budget is used.
    state.counters["share_of_16_7ms"] = benchmark::Counter(
        kBudgetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Done while the engine, its props and the timer are still alive.
    instancing.DeInit();
  }
  // Cleared before prefs goes out of scope, or the store would keep a dangling pointer.
  PreferencesStore::SetCurrent(nullptr);
}
BENCHMARK(BM_CompositeFrame)->Unit(benchmark::kMillisecond);

// The same level without the instanced props and the HUD.
void BM_CompositeFrameWithoutInstancingAndUi(benchmark::State& state) {
  Log::SetLevel(LogLevel::Error);
  MemoryPreferences prefs;
  PreferencesStore::SetCurrent(&prefs);
  {
    Engine e;
    GameObject* cam = e.CreateGameObject("Camera");
    cam->GetTransform().SetPositionAndRotation({0, 10, -15}, QuatFromEuler({30, 0, 0}));
    cam->AddComponent<Camera>();
    BuildEnemies(e);
    std::vector<NavMeshAgent*> agents;
    BuildCrowd(e, agents);
    // Same seed as in the full level, so both crowds draw from the same sequence of targets.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> d(-25, 25);
    auto frame = [&] {
      for (NavMeshAgent* a : agents)
        if (!a->PathPending() && a->RemainingDistance() < 0.5f) a->SetDestination({d(rng), 0, 40 + d(rng)});
      // With no instancing service in this level, there is no timer to update before the step.
      e.Step(1.0f / 60);
    };
    for (int i = 0; i < 120; ++i) frame();
    for (auto _ : state) frame();
    state.counters["share_of_16_7ms"] = benchmark::Counter(
        kBudgetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
  PreferencesStore::SetCurrent(nullptr);
}
BENCHMARK(BM_CompositeFrameWithoutInstancingAndUi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
