// Navigation costs on a level-sized mesh: a crowd of 100 agents stepped per
// frame, path queries across the level, and the run-time bake itself.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationSystem.h"

using namespace Platform;

namespace {

inline constexpr float kLevelSize = 100.0f;  // m, square
inline constexpr int kAgents = 100;

// A 100 x 100 m floor with a grid of 2 x 2 m blocks every 10 m, so paths bend.
NavMeshGeometry Level() {
  // The two loops run from -4 to 4, giving 9 x 9 = 81 blocks with centres from -35 to 45 m on both
  // axes. Their centre height of 1 m is half their 2 m size, so they stand on the floor.
  NavMeshGeometry g;
  g.AddQuad({0, 0, 0}, kLevelSize, kLevelSize);
  for (int x = -4; x <= 4; ++x)
    for (int z = -4; z <= 4; ++z) g.AddBox({x * 10.0f + 5.0f, 1.0f, z * 10.0f + 5.0f}, {2, 2, 2});
  return g;
}

// Each coordinate falls within 45 m of the origin. Nothing keeps a point out of a block, so
// callers leave it to the navigation system to handle such a point.
Vector3 RandomPoint(std::mt19937& rng) {
  std::uniform_real_distribution<float> d(-kLevelSize * 0.45f, kLevelSize * 0.45f);
  return {d(rng), 0, d(rng)};
}

void BM_CrowdStep100Agents(benchmark::State& state) {
  Log::SetLevel(LogLevel::Error);
  Engine engine;
  NavigationSystem& nav = NavigationSystem::Of(engine);
  nav.AddData(NavMeshData::Bake("Bench", Level()));
  // A fixed seed gives the same sequence of destinations from run to run, so timings can be
  // compared.
  std::mt19937 rng(7);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    GameObject* go = engine.CreateGameObject("Agent");
    // Ten columns and ten rows 9 m apart, from -40 to 41 m: agent 57 has column 7 and row 5, so it
    // starts at x 23, z 5.
    go->GetTransform().SetPosition({(i % 10) * 9.0f - 40.0f, 0, (i / 10) * 9.0f - 40.0f});
    auto* a = go->AddComponent<NavMeshAgent>();
    a->SetSpeed(4);
    a->SetRadius(0.4f);
    a->SetDestination(RandomPoint(rng));
    agents.push_back(a);
  }
  for (auto _ : state) {
    nav.Step(1.0f / 60.0f);
    // Sending arrived agents on is part of the measured time and keeps the crowd walking however
    // long the run lasts. An agent whose path is still pending is passed over, so its request is
    // not replaced before it is answered.
    for (NavMeshAgent* a : agents)
      if (!a->PathPending() && a->RemainingDistance() < 0.5f) a->SetDestination(RandomPoint(rng));
  }
  state.counters["agents"] = static_cast<double>(nav.AgentCount());
}
BENCHMARK(BM_CrowdStep100Agents)->Unit(benchmark::kMicrosecond);

void BM_CalculatePathAcrossLevel(benchmark::State& state) {
  Log::SetLevel(LogLevel::Error);
  Engine engine;
  NavigationSystem& nav = NavigationSystem::Of(engine);
  nav.AddData(NavMeshData::Bake("Bench", Level()));
  // Finishes the pending mesh work before the timing, so the loop measures queries alone.
  nav.Flush();
  std::mt19937 rng(11);
  // One path object serves all the queries, and drawing the two end points is inside the timing.
  NavMeshPath path;
  for (auto _ : state) {
    nav.CalculatePath(RandomPoint(rng), RandomPoint(rng), path);
    benchmark::DoNotOptimize(path.corners.data());
  }
}
BENCHMARK(BM_CalculatePathAcrossLevel)->Unit(benchmark::kMicrosecond);

// Switching an obstacle on and off: the tiles under it are rebuilt each time.
void BM_ObstacleToggle(benchmark::State& state) {
  Log::SetLevel(LogLevel::Error);
  Engine engine;
  NavigationSystem& nav = NavigationSystem::Of(engine);
  nav.AddData(NavMeshData::Bake("Bench", Level()));
  nav.Flush();
  GameObject* go = engine.CreateGameObject("Obstacle");
  // Open floor between the blocks centred at -5 and 5 m, so the obstacle touches none of them.
  go->GetTransform().SetPosition({1, 1, 1});
  auto* obstacle = go->AddComponent<NavMeshObstacle>();
  obstacle->SetBox(Vec3::Zero, {1.5f, 2, 1.5f});
  for (auto _ : state) {
    // Each switch gets its own flush, so the two changes cannot be merged into one update. The
    // reported time therefore covers a pair: one update without the obstacle and one with it.
    obstacle->SetEnabled(false);
    nav.Flush();
    obstacle->SetEnabled(true);
    nav.Flush();
  }
}
BENCHMARK(BM_ObstacleToggle)->Unit(benchmark::kMicrosecond);

void BM_Bake100mLevel(benchmark::State& state) {
  Log::SetLevel(LogLevel::Error);
  Engine engine;
  NavigationSystem& nav = NavigationSystem::Of(engine);
  // This call runs once, outside the timing. An iteration covers adding the data, flushing and
  // removing it again, and the removal lets the next iteration start from an empty system.
  auto data = NavMeshData::Bake("Bench", Level());
  for (auto _ : state) {
    NavMeshDataInstance id = nav.AddData(data);
    nav.Flush();
    nav.RemoveData(id);
  }
}
BENCHMARK(BM_Bake100mLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
