#pragma once
// The publisher SDK's custom exception event: a label joining the reporting
// class and the problem ("BonusLevelsConfig;JSON_Parsing") and a detail text.
// Each report is written to the log and kept in memory (the latest
// kMaxKeptReports) until a sink forwards it to the SDK.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Analytics {

struct CustomExceptionReport {
  std::string label;
  std::string detail;
};

class CustomExceptionEvent final {
 public:
  CustomExceptionEvent() = delete;

  // Bounds the memory kept when no sink drains it.
  static inline constexpr size_t kMaxKeptReports = 64;

  static void Send(std::string_view label, std::string_view detail);

  // Reports sent so far, oldest first.
  [[nodiscard]] static const std::vector<CustomExceptionReport>& Sent();
  static void ForgetSent();
  // Called with every report after it is logged and kept; empty to detach.
  static void SetSink(std::function<void(const CustomExceptionReport&)> sink);
};

}  // namespace Analytics
