// The busy classic frame: a tower of three authored chunks started by the
// game's own flow, thirty enemies on the floor being played, twenty player
// bullets in flight from the pool, a barrel blast every three seconds and the
// round's HUD, with the null renderer. Reports the frame's share of the
// 16.7 ms budget of 60 frames a second (goal: at most 1%) and the heap
// allocations per frame (goal: 0).
#include <benchmark/benchmark.h>

#include <memory>

#include "frame/BusyClassicLevel.h"
#include "platform/engine/Log.h"

// The program's allocations are counted while counting is on.
#include "../tests/support/CountingAllocator.h"

namespace {

using FrameTests::BusyClassicLevel;

constexpr double kBudgetSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 120;
// Barrels are made outside the measured frames, this many blasts ahead.
constexpr int kBarrelsAhead = 4;

// One level for every run of the benchmark: the game's settings and services
// are process-wide and start once per process.
std::unique_ptr<BusyClassicLevel> g_level;

BusyClassicLevel& Level() {
  if (!g_level) {
    Platform::Log::SetLevel(Platform::LogLevel::Error);
    g_level = std::make_unique<BusyClassicLevel>();
    for (int i = 0; i < kWarmUpFrames && g_level->Error().empty(); ++i) g_level->Frame();
  }
  return *g_level;
}

void BM_BusyClassicFrame(benchmark::State& state) {
  BusyClassicLevel& level = Level();
  if (!level.Error().empty()) {
    state.SkipWithError(level.Error().c_str());
    return;
  }
  long frames = 0, allocations = 0;
  for (auto _ : state) {
    if (frames % BusyClassicLevel::kFramesPerBlast == 0) {
      state.PauseTiming();
      level.RestockBarrels(kBarrelsAhead);
      state.ResumeTiming();
    }
    TestSupport::g_allocations = 0;
    TestSupport::g_countAllocations = true;
    level.Frame();
    TestSupport::g_countAllocations = false;
    allocations += TestSupport::g_allocations;
    ++frames;
  }
  if (!level.RoundRunning()) state.SkipWithError("the round ended during the measurement");
  state.counters["share_of_16_7ms"] = benchmark::Counter(
      kBudgetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["living_enemies"] = level.LivingEnemies();
}
BENCHMARK(BM_BusyClassicFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_level.reset();
  return 0;
}
