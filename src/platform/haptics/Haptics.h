#pragma once
// Vibration feedback. Intensity and sharpness run from 0 to 1 (clamped);
// non-finite values are refused with a log line, and a continuous effect of
// no positive duration plays nothing. While switched off every call is
// ignored. The backend does the rest: on the desktop it records each call
// and writes it to the debug log.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct HapticCall {
  enum class Kind { Transient, Continuous, Stop } kind = Kind::Transient;
  float intensity = 0;
  float sharpness = 0;
  float duration = 0;  // seconds, continuous only
  bool operator==(const HapticCall&) const = default;
};

class IHapticsBackend {
 public:
  virtual ~IHapticsBackend() = default;
  virtual void Play(const HapticCall& call) = 0;
};

class DesktopHapticsBackend final : public IHapticsBackend {
 public:
  // Enough for a test or a look in the debug log; a long session must not grow.
  static constexpr size_t kKeptCalls = 256;
  void Play(const HapticCall& call) override;
  // The latest kKeptCalls calls, oldest first.
  [[nodiscard]] const std::vector<HapticCall>& Calls() const noexcept { return _calls; }
  void Clear() { _calls.clear(); }

 private:
  std::vector<HapticCall> _calls;
};

class Haptics final {
 public:
  Haptics() = delete;

  static void PlayTransient(float intensity, float sharpness);
  static void PlayContinuous(float intensity, float sharpness, float duration);
  static void Stop();

  static void SetEnabled(bool enabled);
  [[nodiscard]] static bool IsEnabled();

  // The desktop backend unless another is set; null restores it.
  static void SetBackend(std::unique_ptr<IHapticsBackend> backend);
  [[nodiscard]] static IHapticsBackend& Backend();
  // The desktop backend when it is the one in use, else null.
  [[nodiscard]] static DesktopHapticsBackend* Desktop();
};

}  // namespace Platform
