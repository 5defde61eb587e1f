// Building the lose-rate tables from a remote table of many rows: the first
// lose-rate lookup of a run pays for it, on the level's first frame. The cost
// must grow about linearly with the rows (twice the rows, about twice the time).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/configs/DifficultyConfig.h"
#include "core/remote/RemoteConfigSource.h"

namespace {

using Game::Configs::DifficultyConfig;
using Game::Configs::GunType;
using Game::Configs::RemoteConfigSource;

// Rows spread over a few levels and families, bins in a scrambled order.
std::string Table(int rows) {
  static const char* kGuns[] = {"pistol", "shotgun", "automate", "rocket"};
  nlohmann::json records = nlohmann::json::array();
  for (int i = 0; i < rows; ++i)
    records.push_back({{"level", i % 8},
                       {"gun_type", kGuns[(i / 8) % 4]},
                       {"speed_bin", static_cast<float>((i * 7919) % 1000)},
                       {"LR", static_cast<float>(i % 100)}});
  return nlohmann::json{{"config", records}}.dump();
}

void BM_BuildLoseRateTables(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  RemoteConfigSource::SetRemoteData(
      {{"predefined_levels_loserates", Table(rows)}, {"random_levels_loserates", Table(rows)}});
  for (auto _ : state) {
    DifficultyConfig::ResetForTests();
    benchmark::DoNotOptimize(DifficultyConfig::GetLoseRate(3, GunType::Shotgun, 500));
  }
  state.SetItemsProcessed(state.iterations() * rows * 2);
  RemoteConfigSource::Reset();
  DifficultyConfig::ResetForTests();
}
BENCHMARK(BM_BuildLoseRateTables)->Arg(16384)->Arg(32768)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
