// The recorded road (assets/Scripts/road.json) played headless as the road
// tests play it, in a forked child with the null renderer.
//   WholeRoad: frames a second and the ratio to real time (the road's game
//     seconds per wall second), start-up to the end of the first frame (from
//     the fork: the game's set-up, the loading scene and one frame) and the
//     child's peak resident memory.
//   RoadSoak: the road played again and again in one game for 400k frames
//     (VANTAGE_SOAK_FRAMES sets another count); each pass starts from a fresh
//     install's saves. Goal: the heap and resident memory at the end of the
//     last pass within 10 MB of the end of the first. The SDK stand-in keeps
//     its latest analytics records in memory, so the heap climbs until that
//     window is full (some 80 passes of today's road) and then stays:
//     heap_growth_second_half_MB, from the pass ending after the soak's middle
//     to the last, is the figure a leak shows in. levels_differing counts
//     passes that ended on another level than the first did (0: every pass
//     replayed the road).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/data/Var.h"
#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "meta/events/EventManager.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Input.h"
#include "platform/engine/Preferences.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kScript = std::filesystem::path(Platform::DefaultAssetsRoot()) / "Scripts/road.json";
constexpr int64_t kSoakFrames = 400'000;
constexpr double kMiB = 1024.0 * 1024.0;

long HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>(info.uordblks + info.hblkhd);
}

// A "VmRSS:"/"VmHWM:" line of /proc/self/status, in bytes.
long StatusBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size()) * 1024;
  return 0;
}

std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vantage-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

struct RoadScript {
  std::string text;
  int64_t frames = 0;
};

std::optional<RoadScript> ReadRoad(benchmark::State& state) {
  RoadScript road{Platform::Files::ReadText(kScript).value_or(""), 0};
  road.frames = RoadTests::ScriptFrames(road.text);
  if (road.frames > 0) return road;
  state.SkipWithError(("no frame count in " + kScript.string()).c_str());
  return std::nullopt;
}

void WholeRoad(benchmark::State& state) {
  const std::optional<RoadScript> road = ReadRoad(state);
  if (!road) return;
  for (auto _ : state) {
    const std::filesystem::path data = FreshFolder("road-bench");
    const std::filesystem::path figures = data / "figures.txt";
    RoadTests::RoadRun run;
    run.dataDir = data / "data";
    run.script = kScript;
    run.frames = road->frames;
    int64_t frame = 0;
    Clock::time_point firstFrameEnd;
    const Clock::time_point forked = Clock::now();
    // In the child: the parent's clock reading and counters are its copies.
    run.betweenFrames = [&](Platform::Engine&) {
      if (++frame == 1) firstFrameEnd = Clock::now();
      if (frame < run.frames) return;
      const auto end = Clock::now();
      std::ofstream(figures) << std::chrono::duration<double>(firstFrameEnd - forked).count() << ' '
                             << std::chrono::duration<double>(end - firstFrameEnd).count() << ' '
                             << StatusBytes("VmHWM:") << '\n';
    };
    const RoadTests::RoadOutcome out = RoadTests::Play(run);
    double startup = 0, rest = 0;
    long peak = 0;
    std::ifstream(figures) >> startup >> rest >> peak;
    std::filesystem::remove_all(data);
    if (out.exitCode != 0 || rest <= 0) {
      state.SkipWithError(("the road did not play to its end, exit " + std::to_string(out.exitCode)).c_str());
      return;
    }
    const double played = static_cast<double>(road->frames - 1);
    state.counters["frames"] = static_cast<double>(road->frames);
    state.counters["frames_per_second"] = played / rest;
    state.counters["x_real_time"] = played * run.dt / rest;
    state.counters["startup_to_first_frame_ms"] = startup * 1000.0;
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / kMiB;
  }
}
BENCHMARK(WholeRoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The road's touches moved to start `offset` seconds into the game's clock.
std::optional<Platform::InputScript> RoadFrom(const std::string& text, double offset) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object() || !doc.contains("events")) return std::nullopt;
  for (nlohmann::json& e : doc["events"]) e["t"] = e.value("t", 0.0) + offset;
  return Platform::InputScript::Parse(doc.dump(), kScript.string());
}

// A fresh install's saves under the running game, as far as the road needs:
// no stored keys, no level state cached from the last pass.
void ForgetTheLastPass() {
  Platform::PreferencesStore& prefs = Platform::PreferencesStore::Current();
  prefs.DeleteAll();
  prefs.Save();
  Game::Var::ResetProcessStateForTests();
  Game::Meta::EventManager::ResetForTests();
}

struct PassEnd {
  long heap = 0, resident = 0;
  int level = 0;
};

void RoadSoak(benchmark::State& state) {
  const std::optional<RoadScript> road = ReadRoad(state);
  if (!road) return;
  int64_t frames = kSoakFrames;
  if (const char* env = std::getenv("VANTAGE_SOAK_FRAMES"); env && std::atoll(env) > 0) frames = std::atoll(env);
  for (auto _ : state) {
    const std::filesystem::path data = FreshFolder("road-soak");
    const std::filesystem::path figures = data / "figures.txt";
    RoadTests::RoadRun run;
    run.dataDir = data / "data";
    run.script = kScript;
    run.frames = frames;
    int64_t frame = 0, passStart = 0;
    int passes = 0, differing = 0;
    PassEnd first, last, middle;
    long peakHeap = 0;
    run.betweenFrames = [&](Platform::Engine& engine) {
      ++frame;
      if ((frame & 255) == 0) peakHeap = std::max(peakHeap, HeapBytes());
      if (frame - passStart < road->frames) return;
      const PassEnd end{HeapBytes(), StatusBytes("VmRSS:"), Game::Var::CurrentLevel()};
      if (++passes == 1)
        first = end;
      else if (end.level != first.level)
        ++differing;
      last = end;
      if (middle.heap == 0 && frame >= frames / 2) middle = end;
      // Written at every pass's end: a pass that breaks leaves the earlier ones.
      std::ofstream(figures) << passes << ' ' << differing << ' ' << first.heap << ' ' << last.heap << ' '
                             << first.resident << ' ' << last.resident << ' ' << peakHeap << ' ' << first.level << ' '
                             << last.level << ' ' << middle.heap << '\n';
      passStart = frame;
      ForgetTheLastPass();
      engine.SetInputScript(RoadFrom(road->text, engine.GetTime().unscaledTime));
      if (!engine.LoadScene(run.scene)) _exit(6);
    };
    const auto began = Clock::now();
    const RoadTests::RoadOutcome out = RoadTests::Play(run);
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    int donePasses = 0, doneDiffering = 0, firstLevel = 0, lastLevel = 0;
    long heapFirst = 0, heapLast = 0, rssFirst = 0, rssLast = 0, heapPeak = 0, heapMiddle = 0;
    std::ifstream(figures) >> donePasses >> doneDiffering >> heapFirst >> heapLast >> rssFirst >> rssLast >> heapPeak >>
        firstLevel >> lastLevel >> heapMiddle;
    std::filesystem::remove_all(data);
    if (out.exitCode != 0 || donePasses < 2) {
      state.SkipWithError(("the soak stopped, exit " + std::to_string(out.exitCode) + " after " +
                           std::to_string(donePasses) + " passes")
                              .c_str());
      return;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["passes"] = donePasses;
    state.counters["levels_differing"] = doneDiffering;
    state.counters["pass_end_level"] = firstLevel;
    state.counters["heap_growth_MB"] = static_cast<double>(heapLast - heapFirst) / kMiB;
    if (heapMiddle > 0)
      state.counters["heap_growth_second_half_MB"] = static_cast<double>(heapLast - heapMiddle) / kMiB;
    state.counters["rss_growth_MB"] = static_cast<double>(rssLast - rssFirst) / kMiB;
    state.counters["heap_first_pass_MB"] = static_cast<double>(heapFirst) / kMiB;
    state.counters["heap_peak_MB"] = static_cast<double>(heapPeak) / kMiB;
    state.counters["frames_per_second"] = static_cast<double>(frames) / seconds;
  }
}
BENCHMARK(RoadSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
