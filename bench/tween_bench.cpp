// Cost of one clock tick with many running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace Platform;

constexpr int kTweens = 10000;

// Endless yoyo float tweens: they keep running however long the benchmark goes.
void BM_ManualTick_10000Floats(benchmark::State& state) {
  Engine engine;
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f + static_cast<float>(i % 7), 1.5f)
        .SetEase(i % 2 ? Ease::InOutSine : Ease::OutCubic)
        .SetLoops(kInfiniteLoops, LoopType::Yoyo)
        .SetUpdate(UpdateType::Manual);
  }
  for (auto _ : state) {
    Tweens::ManualUpdate(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_ManualTick_10000Floats);

// Transform tweens on 10,000 objects: target checks plus pose writes.
void BM_ManualTick_10000TransformMoves(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kTweens; ++i) {
    GameObject* go = engine.CreateGameObject("t");
    Tweens::MoveLocal(go->GetTransform(), {1, 2, 3}, 2.0f)
        .SetLoops(kInfiniteLoops, LoopType::Yoyo)
        .SetUpdate(UpdateType::Manual);
  }
  for (auto _ : state) Tweens::ManualUpdate(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_ManualTick_10000TransformMoves);

}  // namespace

BENCHMARK_MAIN();
