// The recorded whole road (assets/Scripts/whole-road.json: a fresh install
// through levels 1-20, their cover levels and purchases, to an event level
// won) played headless as the road tests play it, in a forked child with the
// null renderer.
//   WholeRoad: frames a second and the ratio to real time (the road's game
//     seconds per wall second), start-up to the end of the first frame (from
//     the fork: the game's set-up, the loading scene and one frame) and the
//     child's peak resident memory.
//   RoadSoak: laps of the road in one forked process, each a fresh install
//     (a new data folder, engine and game), in whole laps for at least 400k
//     frames (VANTAGE_SOAK_FRAMES sets another count). Goal: resident memory
//     after the last lap within 10 MB of its figure after the first, where
//     the second starts (rss_growth_MB). heap_growth_second_half_MB, from the
//     lap ending past the soak's middle to the last, is the figure a leak
//     shows in. laps_differing counts laps whose journal differs from the
//     first's (0: every lap replayed the road). What the process keeps of a
//     game that a fresh launch would not is put back between laps; anything
//     missed there sends the later laps' taps elsewhere and shows here.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "GameSetup.h"
#include "chunks/patterns/GetPrefabsListVisitor.h"
#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"
#include "cover/props/CoverProps.h"
#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "meta/events/EventManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Input.h"
#include "platform/engine/Preferences.h"
#include "platform/sdk/TolvKit.h"
#include "platform/store/StoreService.h"
#include "shooting/camera/KillEnemyCameraAnimator.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kScript = std::filesystem::path(Platform::DefaultAssetsRoot()) / "Scripts/whole-road.json";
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
    state.counters["end_level"] = out.StoredInt("level").value_or(0);
    state.counters["frames_per_second"] = played / rest;
    state.counters["x_real_time"] = played * run.dt / rest;
    state.counters["startup_to_first_frame_ms"] = startup * 1000.0;
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / kMiB;
  }
}
BENCHMARK(WholeRoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Laps of the road in one process, each a fresh install: a new data folder,
// engine and game over the process the earlier laps leave behind, as a game
// restarted in the same process would be. What a lap leaks stays and shows in
// the resident memory of the later laps.
struct LapEnd {
  long heap = 0, resident = 0;
  int level = 0;
  std::string journal;  // transaction ids masked
};

// What the process keeps of the last lap's game that a fresh launch would not.
void ForgetTheLastLap() {
  Game::Var::ResetProcessStateForTests();
  Game::Meta::EventManager::ResetForTests();
  Game::GlobalSettings::ResetForTests();
  // Its last kill camera's time is on the last lap's clock.
  Game::KillEnemyCameraAnimator::ResetRunState();
  // The chunk shuffle and the animation cohorts carry over from scene to scene.
  ChunkSaveSystem::GetPrefabsListVisitor::ResetBaskets();
  Game::AnimatorDistanceController::ResetCohorts();
}

LapEnd PlayLap(const RoadScript& road, const std::filesystem::path& data, long& peakHeap) {
  ForgetTheLastLap();
  std::filesystem::create_directories(data);
  Platform::Files::SetDataFolder(data);
  Platform::ManualClock clock;
  Platform::Clock::Set(&clock);
  LapEnd end;
  {
    Platform::SqlitePreferences prefs(data / "preferences.db");
    Platform::PreferencesStore::SetCurrent(&prefs);
    Platform::EngineConfig config;
    config.seed = 7;
    auto engine = std::make_unique<Platform::Engine>(config);
    App::InstallGame(*engine, Platform::TolvKitSettings{}, Platform::StoreSettings{});
    engine->SetInputScript(Platform::InputScript::Parse(road.text, kScript.string()));
    if (!engine->LoadScene("Loading")) _exit(4);
    for (int64_t f = 1; f <= road.frames; ++f) {
      engine->Step(1.0f / 60.0f);
      if ((f & 255) == 0) peakHeap = std::max(peakHeap, HeapBytes());
    }
    end.level = Game::Var::CurrentLevel();
    engine.reset();
    App::UninstallGame();
    prefs.Save();
    Platform::PreferencesStore::SetCurrent(nullptr);
  }
  Platform::Clock::Set(nullptr);
  end.journal = RoadTests::MaskTransactions(Platform::Files::ReadText(data / "analytics.jsonl").value_or(""));
  std::filesystem::remove_all(data);
  end.heap = HeapBytes();
  end.resident = StatusBytes("VmRSS:");
  return end;
}

// The child's whole life: the laps, with the figures written after each one,
// so that a lap that breaks leaves the earlier ones.
[[noreturn]] void Soak(const RoadScript& road, const std::filesystem::path& root, int laps) {
  LapEnd first, last, middle;
  long peakHeap = 0;
  int differing = 0;
  for (int lap = 1; lap <= laps; ++lap) {
    const LapEnd end = PlayLap(road, root / "data", peakHeap);
    if (lap == 1)
      first = end;
    else if (end.journal != first.journal)
      ++differing;
    last = end;
    if (middle.heap == 0 && lap >= (laps + 1) / 2) middle = end;
    std::ofstream(root / "figures.txt") << lap << ' ' << differing << ' ' << first.heap << ' ' << last.heap << ' '
                                        << first.resident << ' ' << last.resident << ' ' << peakHeap << ' '
                                        << first.level << ' ' << last.level << ' ' << middle.heap << '\n';
  }
  _exit(0);
}

void RoadSoak(benchmark::State& state) {
  const std::optional<RoadScript> road = ReadRoad(state);
  if (!road) return;
  int64_t wanted = kSoakFrames;
  if (const char* env = std::getenv("VANTAGE_SOAK_FRAMES"); env && std::atoll(env) > 0) wanted = std::atoll(env);
  // Whole laps, at least two: the first sample is taken where the last is.
  const int laps = static_cast<int>(std::max<int64_t>(2, (wanted + road->frames - 1) / road->frames));
  for (auto _ : state) {
    const std::filesystem::path root = FreshFolder("road-soak");
    const auto began = Clock::now();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) Soak(*road, root, laps);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) status = -1;
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    int doneLaps = 0, doneDiffering = 0, firstLevel = 0, lastLevel = 0;
    long heapFirst = 0, heapLast = 0, rssFirst = 0, rssLast = 0, heapPeak = 0, heapMiddle = 0;
    std::ifstream(root / "figures.txt") >> doneLaps >> doneDiffering >> heapFirst >> heapLast >> rssFirst >> rssLast >>
        heapPeak >> firstLevel >> lastLevel >> heapMiddle;
    std::filesystem::remove_all(root);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || doneLaps < laps) {
      state.SkipWithError(("the soak stopped, status " + std::to_string(status) + " after " +
                           std::to_string(doneLaps) + " laps")
                              .c_str());
      return;
    }
    const double frames = static_cast<double>(laps) * static_cast<double>(road->frames);
    state.counters["frames"] = frames;
    state.counters["laps"] = laps;
    state.counters["laps_differing"] = doneDiffering;
    state.counters["lap_end_level"] = firstLevel;
    state.counters["last_lap_end_level"] = lastLevel;
    state.counters["heap_growth_MB"] = static_cast<double>(heapLast - heapFirst) / kMiB;
    if (heapMiddle > 0)
      state.counters["heap_growth_second_half_MB"] = static_cast<double>(heapLast - heapMiddle) / kMiB;
    state.counters["rss_second_lap_start_MB"] = static_cast<double>(rssFirst) / kMiB;
    state.counters["rss_end_MB"] = static_cast<double>(rssLast) / kMiB;
    state.counters["rss_growth_MB"] = static_cast<double>(rssLast - rssFirst) / kMiB;
    state.counters["heap_peak_MB"] = static_cast<double>(heapPeak) / kMiB;
    state.counters["frames_per_second"] = frames / seconds;
    state.SetLabel(rssLast - rssFirst <= 10 * 1024 * 1024 ? "resident growth within 10 MB"
                                                          : "resident growth OVER 10 MB");
  }
}
BENCHMARK(RoadSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
