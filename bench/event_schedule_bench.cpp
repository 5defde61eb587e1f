// The live-event schedule on the shipped table (about 1400 rows): building it
// at first use, one poll of the clock, and the queries the home banner asks
// every frame. Goals: the build under 5 ms; a poll and a banner frame under
// 2 us. Release build (-O2, no sanitizers): build 2.0 ms (7.3 ms while every
// row went through the JSON parser), poll 0.06 us between events and 0.01 us
// with a started event, banner frame 0.06 us (started) and 0.08 us (next).
// The sanitized debug build took 254 ms for the build before rows were read
// by hand.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"

namespace {

using Game::Meta::EventManager;

// 2030-06-03 12:00:00: inside the window of a row near the table's middle;
// 2030-06-01 12:00:00 lies in the day between two windows.
constexpr int64_t kInWindow = 1'906'718'400;
constexpr int64_t kBetween = 1'906'545'600;

struct ScheduleScene {
  Platform::MemoryPreferences prefs;
  Platform::ManualClock clock{kInWindow};
  std::unique_ptr<Platform::Engine> engine;

  explicit ScheduleScene(int64_t now) {
    Platform::Log::SetLevel(Platform::LogLevel::Error);
    Platform::PreferencesStore::SetCurrent(&prefs);
    Game::Configs::RemoteConfigSource::Reset();
    Platform::Clock::Set(&clock);
    clock.SetUtc(now);
    Platform::EngineConfig config;
    config.assetsRoot = Platform::DefaultAssetsRoot();
    engine = std::make_unique<Platform::Engine>(config);
    EventManager::ResetForTests();
  }
  ~ScheduleScene() {
    EventManager::ResetForTests();
    engine.reset();
    Platform::Clock::Set(nullptr);
    Platform::PreferencesStore::SetCurrent(nullptr);
  }
  // The player past the event level, with the window's event started.
  void StartEvent() {
    Game::Var::SetCurrentLevel(21);
    EventManager::Instance().UpdateEventsState();
    EventManager::Instance().StartWaitingEvent();
  }
};

void BM_ScheduleBuild(benchmark::State& state) {
  ScheduleScene scene(kInWindow);
  for (auto _ : state) {
    EventManager::ResetForTests();
    benchmark::DoNotOptimize(EventManager::Instance().OrderedEvents().size());
  }
}
BENCHMARK(BM_ScheduleBuild)->Unit(benchmark::kMillisecond);

// Between two windows every row is looked at: the slowest poll.
void BM_PollBetweenEvents(benchmark::State& state) {
  ScheduleScene scene(kBetween);
  EventManager& events = EventManager::Instance();
  for (auto _ : state) events.UpdateEventsState();
}
BENCHMARK(BM_PollBetweenEvents)->Unit(benchmark::kMicrosecond);

void BM_PollStartedEvent(benchmark::State& state) {
  ScheduleScene scene(kInWindow);
  scene.StartEvent();
  EventManager& events = EventManager::Instance();
  for (auto _ : state) events.UpdateEventsState();
}
BENCHMARK(BM_PollStartedEvent)->Unit(benchmark::kMicrosecond);

// The banner's frame: whether an event runs, then its seconds left or the
// seconds until the next one.
void BannerFrame(benchmark::State& state, int64_t now, bool started) {
  ScheduleScene scene(now);
  if (started) scene.StartEvent();
  EventManager& events = EventManager::Instance();
  for (auto _ : state) {
    const bool running = Game::Meta::EventUtils::IsRunningEvent();
    benchmark::DoNotOptimize(running ? events.GetRunningEventSecondsLeft() : events.GetSecondsUntilNextEvent());
    benchmark::DoNotOptimize(events.GetNextEventData());
  }
}
void BM_BannerFrameStartedEvent(benchmark::State& state) { BannerFrame(state, kInWindow, true); }
void BM_BannerFrameNextEvent(benchmark::State& state) { BannerFrame(state, kBetween, false); }
BENCHMARK(BM_BannerFrameStartedEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BannerFrameNextEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
