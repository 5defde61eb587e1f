// Physics throughput: bullet-style raycasts against a level of static boxes,
// and one simulation step with many bodies awake.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace Platform;

constexpr int kLevelBoxes = 2000;
constexpr int kActiveBodies = 200;
constexpr float kLevelSize = 200;  // metres across

// A seeded scatter of boxes on a 200 x 200 m level, up to 10 m high.
void BuildLevel(Engine& engine) {
  // A small generator with its own fixed seed, so the level does not depend on the standard
  // library. Each box takes seven draws in order: x, y, z, angle and three sizes. Adding or moving
  // a draw changes the boxes after it and makes old timings incomparable.
  uint32_t state = 12345;
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1. The
    // first draw is 342300 / 16777216, about 0.0204, which puts the first box at x = (0.0204 -
    // 0.5) * 200, about -95.9 m.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < kLevelBoxes; ++i) {
    GameObject* go = engine.CreateGameObject("Box");
    // Odd boxes go on layer 18 and even ones on 19, 1000 on each.
    go->SetLayer(i % 2 ? 18 : 19);
    go->GetTransform().SetPosition({(next() - 0.5f) * kLevelSize, next() * 10, (next() - 0.5f) * kLevelSize});
    go->GetTransform().SetEulerAngles({0, next() * 360, 0});
    go->AddComponent<BoxCollider>()->SetSize({0.5f + next() * 3, 0.5f + next() * 3, 0.5f + next() * 3});
  }
  // One step settles the broadphase as in a running level.
  Physics::World().OnFixedStep(0.02f);
}

void BM_RaycastNearest(benchmark::State& state) {
  Log::SetLevel(LogLevel::Off);
  Engine engine;
  BuildLevel(engine);
  int i = 0, hits = 0;
  for (auto _ : state) {
    // The rays come from a counter, not a random source, so every run casts the same ones. Steps
    // of 0.618 radians spread the origins round a circle of 80 m radius. Ray 0 starts at (0, 5,
    // 80) and points along -z, slightly upwards, towards the middle of the level.
    float a = static_cast<float>(i++) * 0.618f;
    Vector3 origin{std::sin(a) * 80, 5, std::cos(a) * 80};
    Vector3 dir{-std::sin(a * 1.3f), 0.02f, -std::cos(a * 0.7f)};
    hits += Physics::Raycast(origin, dir, 100, 0x140000u, QueryTriggerInteraction::Ignore);
  }
  // A changed hit rate shows that the level or the rays have changed, and then the times no longer
  // compare. The lower bound of 1 keeps the division defined.
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(std::max(i, 1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastNearest);

void BM_RaycastNonAllocFive(benchmark::State& state) {
  Log::SetLevel(LogLevel::Off);
  Engine engine;
  BuildLevel(engine);
  // The buffer is made once and reused by every cast. The rays follow the same formula as in
  // BM_RaycastNearest but are 30 long instead of 100.
  std::array<RaycastHit, 5> hits;
  int i = 0;
  for (auto _ : state) {
    float a = static_cast<float>(i++) * 0.618f;
    Vector3 origin{std::sin(a) * 80, 5, std::cos(a) * 80};
    Vector3 dir{-std::sin(a * 1.3f), 0.02f, -std::cos(a * 0.7f)};
    benchmark::DoNotOptimize(Physics::RaycastNonAlloc(origin, dir, hits, 30, kAllLayers));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastNonAllocFive);

void BM_StepActiveBodies(benchmark::State& state) {
  Log::SetLevel(LogLevel::Off);
  Engine engine;
  GameObject* floor = engine.CreateGameObject("Floor");
  // The box is 1 m thick, so lowering it by half a metre puts its top at height 0.
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < kActiveBodies; ++i) {
    GameObject* go = engine.CreateGameObject("Body");
    // Ten layers of twenty, from 1 m up to 11.8 m. The i % 7 term shifts bodies by up to 1.8 m in
    // z, so they do not stack in neat columns.
    go->GetTransform().SetPosition({static_cast<float>(i % 20) * 1.5f - 15, 1 + static_cast<float>(i / 20) * 1.2f,
                                    static_cast<float>(i % 7) * 0.3f});
    if (i % 2)
      go->AddComponent<BoxCollider>();
    else
      go->AddComponent<SphereCollider>();
    bodies.push_back(go->AddComponent<Rigidbody>());
  }
  PhysicsWorld& world = Physics::World();
  int frame = 0;
  for (auto _ : state) {
    // Keep every body awake and tumbling so each step does full work.
    state.PauseTiming();
    // The kick comes on frames 0, 50, 100 and so on, once per simulated second at 0.02 s a step.
    // It replaces the whole velocity, so sideways motion is cleared too.
    if (frame++ % 50 == 0)
      for (Rigidbody* rb : bodies) rb->SetVelocity({0, 4, 0});
    state.ResumeTiming();
    world.OnFixedStep(0.02f);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepActiveBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
