#pragma once
// The device's performance profile: decided once at first start, then moved
// between low and high by the frame rates measured over a few rounds. The
// profile sets the quality switches and the target frame rate.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Game {

class RuntimePerformance final {
 public:
  RuntimePerformance() = delete;

  static constexpr int _medianFpsLimit = 35;
  static constexpr int _medianFpsHighPerformance = 55;
  static constexpr int _configHigh = 1;
  static constexpr int _configLow = 0;
  static constexpr int _configEditor = 2;
  static constexpr int ConfigUnknown = -1;
  static constexpr int kCheckedRounds = 5;

  enum class DevicePlatform { Android, IPhone, Other };

  // One round's frame-rate histogram: sample k counts one-second windows of
  // [5k, 5k + 4] frames per second.
  class GameProfiler final {
   public:
    void Frame(float unscaledDeltaTime);
    [[nodiscard]] int Median() const;
    [[nodiscard]] const std::array<int, 12>& Samples() const noexcept { return _samples; }
    // Tests set the histogram directly.
    void SetSamples(const std::array<int, 12>& samples);

   private:
    int _countFrames = 0;
    float _updateFpsTimer = 0;
    int _totalSamples = 0;
    std::array<int, 12> _samples{};
  };

  static void InitGlobalSettings();
  static void LoadingComplete();
  static void LogLoadingTime();
  [[nodiscard]] static bool IsShowBanners();
  static void StartGame();
  static void UpdateGame();
  static void EndGame();

  // The first profile of a device from its platform and system description.
  // Desktop builds are "other platform".
  static void DecideFirstProfile(DevicePlatform platform, std::string_view osDescription);
  // The system version a description gives, or none when it does not read as one.
  [[nodiscard]] static std::optional<int> AndroidApiLevel(std::string_view osDescription);
  [[nodiscard]] static std::optional<int> IPhoneMajorVersion(std::string_view osDescription);

  [[nodiscard]] static GameProfiler* Profiler() noexcept;
  [[nodiscard]] static float LoadingTime() noexcept;
  // The platform this build runs on.
  static DevicePlatform CurrentPlatform() noexcept { return DevicePlatform::Other; }
  static void ResetForTests();

 private:
  static void SetLowPerformanceSetting(bool isLow);
  static void StoreProfile(int config, int targetFps);
};

}  // namespace Game
