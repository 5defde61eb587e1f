/*
 * Picks a performance profile, keeps it in Var and applies it to GlobalSettings.
 * InitGlobalSettings has to run first: it starts the load timer, picks a profile if none is stored
 * and sets the switches. For a round, StartGame creates the profiler when rounds are left to
 * check, UpdateGame feeds it frame times, and EndGame turns its median into a new profile or
 * target rate. The profiler and the load times are file-level state shared by these static
 * methods.
 */
#include "flow/loading/RuntimePerformance.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "services/analytics/LogAnalytics.h"

namespace Game {

using Configs::RemoteConfigWrapper;

namespace {
std::unique_ptr<RuntimePerformance::GameProfiler> g_profiler;
double g_startLoadingTime = 0;
float g_loadingTime = 0;

// Only plain digits: a sign, a blank or a letter is not a version.
std::optional<int> Digits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}
}  // namespace

void RuntimePerformance::GameProfiler::Frame(float unscaledDeltaTime) {
  ++_countFrames;
  _updateFpsTimer += unscaledDeltaTime;
  if (_updateFpsTimer <= 1.0f) return;
  // Halves go to the even neighbour, as the default rounding mode does.
  const double fps = std::clamp(std::nearbyint(static_cast<double>(_countFrames) / _updateFpsTimer), 0.0, 59.0);
  // The window closes on the first frame past one second, so the count is divided by the real
  // elapsed time: 31 frames in 1.03 s give 30, which lands in sample 6. The cap of 59 keeps the
  // index at 11 or below.
  ++_samples[static_cast<size_t>(fps) / 5];
  ++_totalSamples;
  _countFrames = 0;
  _updateFpsTimer = 0;
}

// Returns the upper edge of the sample where the running sum first passes half: with 5 windows the
// third decides, and if it lies in 50 to 54 the result is 55. With no windows 0 > 0 fails, so the
// result is 60.
int RuntimePerformance::GameProfiler::Median() const {
  int sum = 0;
  for (size_t k = 0; k < _samples.size(); ++k) {
    sum += _samples[k];
    if (sum > _totalSamples / 2) return 5 * static_cast<int>(k + 1);
  }
  return 60;
}

void RuntimePerformance::GameProfiler::SetSamples(const std::array<int, 12>& samples) {
  _samples = samples;
  _totalSamples = 0;
  for (int s : samples) _totalSamples += s;
}

std::optional<int> RuntimePerformance::AndroidApiLevel(std::string_view osDescription) {
  std::string upper(osDescription);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // Upper-casing keeps every position, so the digits can be read from the original text. Four
  // characters are skipped, "API" and one separator: "OS API-28" gives 28.
  const size_t at = upper.find("API");
  if (at == std::string::npos || at == 0 || at + 6 > upper.size()) return std::nullopt;
  return Digits(osDescription.substr(at + 4, 2));
}

std::optional<int> RuntimePerformance::IPhoneMajorVersion(std::string_view osDescription) {
  const size_t dot = osDescription.find('.');
  if (dot == std::string_view::npos || dot < 2) return std::nullopt;
  // Takes the two characters before the first dot: "iOS 13.1" gives 13, and "iOS 9.3" gives " 9",
  // trimmed to 9.
  return Digits(Trim(osDescription.substr(dot - 2, 2)));
}

void RuntimePerformance::StoreProfile(int config, int targetFps) {
  Var::SetPerformanceConfig(config);
  Var::SetTargetFps(targetFps);
}

void RuntimePerformance::DecideFirstProfile(DevicePlatform platform, std::string_view osDescription) {
  if (platform == DevicePlatform::Other) {
    StoreProfile(_configEditor, 60);
    return;
  }
  const std::optional<int> version =
      platform == DevicePlatform::Android ? AndroidApiLevel(osDescription) : IPhoneMajorVersion(osDescription);
  const int newest = platform == DevicePlatform::Android ? 27 : 12;
  // A version that cannot be read counts as old. The low lock set in that case keeps StartGame
  // from measuring, so the device stays low.
  if (version && *version > newest) {
    Var::SetPerformanceCheckCounter(kCheckedRounds);
    StoreProfile(_configHigh, 60);
  } else {
    Var::SetPerformanceLockLow(true);
    StoreProfile(_configLow, 30);
  }
}

void RuntimePerformance::SetLowPerformanceSetting(bool isLow) {
  auto& s = GlobalSettings::Switches;
  s.PerformanceHalfPieces = isLow;
  s.PerformanceLowEffects = isLow;
  s.PerformanceTurnOff = isLow;
  s.GlassEnabled = !isLow;
}

void RuntimePerformance::InitGlobalSettings() {
  g_startLoadingTime = Platform::Time::UnscaledTime();
  if (Var::PerformanceConfig() == ConfigUnknown) DecideFirstProfile(CurrentPlatform(), {});
  const int remoteVersion = RemoteConfigWrapper::PerformanceCheckVersion();
  if (Var::PerformanceCheckVersion() < remoteVersion) {
    Var::SetPerformanceCheckVersion(remoteVersion);
    // A higher remote version starts a new set of checks, except on a device locked low.
    if (!Var::PerformanceLockLow()) Var::SetPerformanceCheckCounter(kCheckedRounds);
  }
  if (Var::PerformanceConfig() != _configLow) {
    SetLowPerformanceSetting(false);
  } else {
    SetLowPerformanceSetting(true);
    // Rounds still to check need a target of 60: held to 30, a low device would measure about 30,
    // get a median of 35 and never reach the 55 that raises it.
    if (!Var::PerformanceLockLow() && Var::PerformanceCheckCounter() > 0) Var::SetTargetFps(60);
  }
  GlobalSettings::Switches.PerformanceTargetFps = Var::TargetFps();
}

void RuntimePerformance::LoadingComplete() {
  Analytics::LogAnalytics::LogPerformance(Var::PerformanceConfig() == _configHigh, "start");
  g_loadingTime = static_cast<float>(Platform::Time::UnscaledTime() - g_startLoadingTime);
}

void RuntimePerformance::LogLoadingTime() { Platform::Log::Info("Loading progress time: {}", g_loadingTime); }

bool RuntimePerformance::IsShowBanners() {
  return Var::PerformanceConfig() != _configLow || RemoteConfigWrapper::HideBannersOnLowConfig() == 0;
}

void RuntimePerformance::StartGame() {
  if (!Var::PerformanceLockLow() && Var::PerformanceCheckCounter() > 0)
    g_profiler = std::make_unique<GameProfiler>();
  else
    g_profiler.reset();
}

void RuntimePerformance::UpdateGame() {
  if (g_profiler) g_profiler->Frame(Platform::Time::UnscaledDeltaTime());
}

void RuntimePerformance::EndGame() {
  if (!g_profiler) return;
  Var::SetPerformanceCheckCounter(Var::PerformanceCheckCounter() - 1);
  const int before = Var::PerformanceConfig();
  const int median = g_profiler->Median();
  auto& s = GlobalSettings::Switches;
  // Medians are multiples of 5, so this means 35 or less, a middle window below 35 frames per
  // second. Zeroing the counter ends the checks until a higher remote version refills it.
  if (median < _medianFpsLimit + 1) {
    StoreProfile(_configLow, 30);
    SetLowPerformanceSetting(true);
    s.PerformanceTargetFps = 30;
    Var::SetPerformanceCheckCounter(0);
  } else if (before == _configLow && median > _medianFpsHighPerformance - 1) {
    StoreProfile(_configHigh, 60);
    SetLowPerformanceSetting(false);
    s.PerformanceTargetFps = 60;
  } else if (before == _configHigh) {
    // Here the median is 40 to 60, so a round centred on 45 to 49 sets a target of 50.
    Var::SetTargetFps(std::clamp(median, 30, 60));
    s.PerformanceTargetFps = Var::TargetFps();
  }
  if (Var::PerformanceConfig() != before)
    Analytics::LogAnalytics::LogPerformance(Var::PerformanceConfig() == _configHigh, "change");
  g_profiler.reset();
}

RuntimePerformance::GameProfiler* RuntimePerformance::Profiler() noexcept { return g_profiler.get(); }
float RuntimePerformance::LoadingTime() noexcept { return g_loadingTime; }

void RuntimePerformance::ResetForTests() {
  g_profiler.reset();
  g_startLoadingTime = 0;
  g_loadingTime = 0;
}

}  // namespace Game
