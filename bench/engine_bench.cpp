// One frame of many active objects, the same with churn (objects created and
// destroyed every frame), frames of many routines, and the teardown of many
// children of one parent. Reports nanoseconds per object or routine: equal
// figures at two sizes mean linear growth.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Render.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Time.h"

using namespace Platform;

namespace {

// Measures how the cost of a frame grows with spinning objects, with objects replaced every frame,
// with waiting routines, and with the destruction of many siblings. Each benchmark installs
// in-memory preferences, then runs an engine in an inner block, so the engine is gone before the
// preferences are withdrawn. A step before the timed work takes in the first frame of new objects,
// except for those that the churn benchmark creates in its loop on purpose.
class Spin final : public Component {
 public:
  void Update() override { GetTransform().Rotate({0, 30.0f * Time::DeltaTime(), 0}); }
};

void BM_FrameOfActiveObjects(benchmark::State& state) {
  MemoryPreferences prefs;
  PreferencesStore::SetCurrent(&prefs);
  const auto count = static_cast<int>(state.range(0));
  {
    Engine e;
    for (int i = 0; i < count; ++i) e.CreateGameObject("o")->AddComponent<Spin>();
    e.Step(1.0f / 60);
    for (auto _ : state) e.Step(1.0f / 60);
    // The rate flag multiplies the count by the iterations and divides by the measured time, and
    // kInvert turns that into time per object. A 500 us frame of 10000 objects gives 50 ns.
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
  PreferencesStore::SetCurrent(nullptr);
}
BENCHMARK(BM_FrameOfActiveObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithChurn(benchmark::State& state) {
  MemoryPreferences prefs;
  PreferencesStore::SetCurrent(&prefs);
  const auto count = static_cast<int>(state.range(0));
  const int churn = 1000;
  {
    Engine e;
    std::vector<GameObject*> live;
    for (int i = 0; i < count; ++i) e.CreateGameObject("o")->AddComponent<Spin>();
    for (int i = 0; i < churn; ++i) {
      live.push_back(e.CreateGameObject("c"));
      live.back()->AddComponent<Spin>();
    }
    e.Step(1.0f / 60);
    for (auto _ : state) {
      // As many objects are created as destroyed, so the population returns to the same size each
      // pass: 10000 lasting and 1000 replaced, 11000 in the figure below.
      for (GameObject* g : live) e.Destroy(g);
      // The old pointers must go before the new ones are added, or the next pass would destroy the
      // same objects again.
      live.clear();
      for (int i = 0; i < churn; ++i) {
        live.push_back(e.CreateGameObject("c"));
        live.back()->AddComponent<Spin>();
      }
      e.Step(1.0f / 60);
    }
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(count + churn), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
  PreferencesStore::SetCurrent(nullptr);
}
BENCHMARK(BM_FrameWithChurn)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Never returns, so it ends only when it is destroyed from outside. It keeps a reference to the
// counter, which therefore has to outlive the engine; the benchmarks declare it before the
// engine's block.
Routine EveryFrame(int& ticks) {
  for (;;) {
    co_await NextFrame();
    ++ticks;
  }
}

// Carries a routine and nothing else: with no frame method and its hooks set to 0, the figure is
// the cost of the routines, not of component updates.
class Host final : public Component {
 public:
  Host() { SetFrameHooks(0); }
};

// Each host runs one routine resumed every frame.
void BM_FrameOfRoutines(benchmark::State& state) {
  MemoryPreferences prefs;
  PreferencesStore::SetCurrent(&prefs);
  const auto count = static_cast<int>(state.range(0));
  int ticks = 0;
  {
    Engine e;
    for (int i = 0; i < count; ++i) e.CreateGameObject("r")->AddComponent<Host>()->StartCoroutine(EveryFrame(ticks));
    e.Step(1.0f / 60);
    for (auto _ : state) e.Step(1.0f / 60);
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
  benchmark::DoNotOptimize(ticks);
  PreferencesStore::SetCurrent(nullptr);
}
BENCHMARK(BM_FrameOfRoutines)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// A level teardown: every child of one parent destroyed in one frame, each
// with a renderer and a running routine, as props and effects of a level are.
void BM_TeardownUnderOneParent(benchmark::State& state) {
  MemoryPreferences prefs;
  PreferencesStore::SetCurrent(&prefs);
  const auto count = static_cast<int>(state.range(0));
  // One mesh and one material are shared by all the props, so the teardown does not include
  // freeing a separate asset for each.
  auto mesh = Mesh::Builtin(BuiltinMesh::Cube);
  auto material = std::make_shared<Material>();
  int ticks = 0;
  {
    Engine e;
    GameObject* parent = e.CreateGameObject("Level");
    std::vector<GameObject*> children;
    children.reserve(static_cast<size_t>(count));
    for (auto _ : state) {
      state.PauseTiming();
      children.clear();
      for (int i = 0; i < count; ++i) {
        GameObject* go = e.CreateGameObject("Prop", &parent->GetTransform());
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = material;
        go->AddComponent<Host>()->StartCoroutine(EveryFrame(ticks));
        children.push_back(go);
      }
      // Runs untimed so that the routines are already under way when their objects are destroyed.
      e.Step(1.0f / 60);
      state.ResumeTiming();
      for (GameObject* go : children) e.Destroy(go);
      // The step is timed together with the Destroy calls, so work they leave for the frame is
      // counted too.
      e.Step(1.0f / 60);
    }
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
  benchmark::DoNotOptimize(ticks);
  PreferencesStore::SetCurrent(nullptr);
}
// With linear cost both sizes report about the same time per object; with quadratic cost the
// figure at 10000 would be about ten times that at 1000.
BENCHMARK(BM_TeardownUnderOneParent)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
