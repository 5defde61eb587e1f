// Curve evaluations per second: the tuning and time-scale curves are read
// every frame by cameras, weapons and slow motion.
#include <benchmark/benchmark.h>

#include "platform/animation/AnimationCurve.h"

namespace {

using Platform::AnimationCurve;
using Platform::Keyframe;
using Platform::WeightedMode;
using Platform::WrapMode;

// Measures curve evaluation for plain and weighted keys at three curve sizes. The builder places
// keys 0.5 apart with uneven values and tangents, and sets different wrap modes for the two ends,
// so that times outside the keys are wrapped too. The shared loop then walks the time across the
// curve and starts again past the end.
AnimationCurve MakeCurve(int keys, bool weighted) {
  std::vector<Keyframe> k;
  for (int i = 0; i < keys; ++i) {
    Keyframe key(static_cast<float>(i) * 0.5f, static_cast<float>((i * 7) % 5), 0.3f * static_cast<float>(i % 3),
                 -0.2f);
    if (weighted) {
      key.weightedMode = WeightedMode::Both;
      key.inWeight = 0.6f;
      key.outWeight = 0.15f;
    }
    k.push_back(key);
  }
  AnimationCurve c(std::move(k));
  c.postWrapMode = WrapMode::PingPong;
  c.preWrapMode = WrapMode::Loop;
  return c;
}

void Evaluate(benchmark::State& state, bool weighted) {
  const AnimationCurve curve = MakeCurve(static_cast<int>(state.range(0)), weighted);
  // Needs at least two keys, or span and step are 0 and the time never moves. With 3 keys the span
  // is 1 and t runs from -1 to 2 in steps of 0.003, about 1000 evaluations a sweep.
  const float span = curve.Keys().back().time;
  float t = -span;
  const float step = span * 3.0f / 1000.0f;  // sweeps before, inside and after the keys
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve.Evaluate(t));
    t += step;
    if (t > 2 * span) t = -span;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CurveHermite(benchmark::State& state) {
  Evaluate(state, false);
}
void BM_CurveWeighted(benchmark::State& state) {
  Evaluate(state, true);
}

BENCHMARK(BM_CurveHermite)->Arg(3)->Arg(16)->Arg(128);
BENCHMARK(BM_CurveWeighted)->Arg(3)->Arg(16)->Arg(128);

}  // namespace

BENCHMARK_MAIN();
