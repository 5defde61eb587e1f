// The game left running on its menu with the SDK's banner and cross-promotion
// on screen, as a phone left on a table: once it has warmed up, its heap does
// not grow. The test runs a few thousand frames; VANTAGE_SOAK_FRAMES=400000
// runs the long soak, which must stay within 10 MB, and prints its figures.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "GameSetup.h"
#include "integration/RoadRun.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Preferences.h"
#include "platform/sdk/TolvKit.h"
#include "platform/support/ServiceTestSupport.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTAGE_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VANTAGE_SOAK_ASAN 1
#endif
#ifdef VANTAGE_SOAK_ASAN
// From the sanitizer's allocator interface (its header is not installed here).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the program holds on the heap (under AddressSanitizer its own count,
// which leaves out the freed blocks it keeps in quarantine).
long HeapBytes() {
#ifdef VANTAGE_SOAK_ASAN
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>(info.uordblks + info.hblkhd);
#endif
}

long ResidentBytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

constexpr int kWarmUpFrames = 600;
constexpr int kFrames = 3000;  // a few times the frames the UI list's first room lasts with both cards
constexpr long kShortRunGrowth = 256 * 1024;
constexpr long kLongRunGrowth = 10 * 1024 * 1024;

struct SoakFigures {
  long heapStart = 0, heapEnd = 0, residentStart = 0, residentEnd = 0;
  int exitCode = -1;
};

// Runs in a forked child, so that the game's process-wide state starts afresh.
SoakFigures Soak(const std::filesystem::path& data, int64_t frames) {
  const std::filesystem::path figures = data / "figures.txt";
  std::filesystem::create_directories(data);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    Platform::Files::SetDataFolder(data);
    Platform::ManualClock clock;
    Platform::Clock::Set(&clock);
    Platform::SqlitePreferences prefs(data / "preferences.db");
    Platform::PreferencesStore::SetCurrent(&prefs);
    Platform::Engine engine(Platform::EngineConfig{});
    App::InstalledGame game = App::InstallGame(engine, Platform::TolvKitSettings{}, Platform::StoreSettings{});
    if (!engine.LoadScene("Loading")) _exit(4);
    for (int f = 0; f < kWarmUpFrames; ++f) engine.Step(1.0f / 60.0f);
    game.tolvKit->ShowBanner();
    game.tolvKit->ShowCrossPromotion();
    for (int f = 0; f < kWarmUpFrames; ++f) engine.Step(1.0f / 60.0f);
    const long heapStart = HeapBytes(), residentStart = ResidentBytes();
    for (int64_t f = 0; f < frames; ++f) engine.Step(1.0f / 60.0f);
    const long heapEnd = HeapBytes(), residentEnd = ResidentBytes();
    if (!game.tolvKit->IsBannerShown() || !game.tolvKit->IsCrossPromotionShown()) _exit(5);
    std::ofstream(figures) << heapStart << ' ' << heapEnd << ' ' << residentStart << ' ' << residentEnd << '\n';
    _exit(0);  // no teardown: the parent only reads the figures
  }
  SoakFigures out;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return out;
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream(figures) >> out.heapStart >> out.heapEnd >> out.residentStart >> out.residentEnd;
  return out;
}

TEST(Soak, TheMenuLeftRunningWithCardsKeepsItsMemory) {
  int64_t frames = kFrames;
  long allowed = kShortRunGrowth;
  if (const char* env = std::getenv("VANTAGE_SOAK_FRAMES"); env && std::atoll(env) > 0) {
    frames = std::atoll(env);
    allowed = kLongRunGrowth;
  }
  TestSupport::TempFolder tmp;
  const SoakFigures soak = Soak(tmp.Path() / "data", frames);
  ASSERT_EQ(soak.exitCode, 0) << "4: the loading scene did not load; 5: a card was not on screen";
  const std::string figures =
      fmt::format("{} frames: heap {} -> {} bytes ({:+}), resident {} -> {} bytes ({:+})", frames, soak.heapStart,
                  soak.heapEnd, soak.heapEnd - soak.heapStart, soak.residentStart, soak.residentEnd,
                  soak.residentEnd - soak.residentStart);
  std::printf("soak: %s\n", figures.c_str());
  EXPECT_GT(soak.heapStart, 0);
  EXPECT_LT(soak.heapEnd - soak.heapStart, allowed) << figures;
}

}  // namespace
