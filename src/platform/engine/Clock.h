#pragma once
// Wall clocks in whole seconds since 1970-01-01 (64-bit). Tests inject a ManualClock.
#include <cstdint>

namespace Platform {

class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual int64_t UtcNowSeconds() const = 0;
  // Local wall-clock time expressed as seconds since the epoch of the local calendar.
  [[nodiscard]] virtual int64_t LocalNowSeconds() const = 0;

  static Clock& Current();
  // Null restores the system clock. The caller keeps ownership.
  static void Set(Clock* clock);
};

class SystemClock final : public Clock {
 public:
  [[nodiscard]] int64_t UtcNowSeconds() const override;
  [[nodiscard]] int64_t LocalNowSeconds() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t utc = 1'700'000'000, int64_t localOffset = 0) : _utc(utc), _offset(localOffset) {}
  [[nodiscard]] int64_t UtcNowSeconds() const override { return _utc; }
  [[nodiscard]] int64_t LocalNowSeconds() const override { return _utc + _offset; }
  void SetUtc(int64_t utc) { _utc = utc; }
  void Advance(int64_t seconds) { _utc += seconds; }

 private:
  int64_t _utc;
  int64_t _offset;
};

}  // namespace Platform
