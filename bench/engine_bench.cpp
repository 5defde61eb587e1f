// One frame of many active objects, and the same with churn (objects created
// and destroyed every frame). Reports nanoseconds per object.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Time.h"

using namespace Platform;

namespace {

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
      for (GameObject* g : live) e.Destroy(g);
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

}  // namespace

BENCHMARK_MAIN();
