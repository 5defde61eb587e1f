#pragma once
// The analytics facade every subsystem calls. Each call writes its log line
// and hands one event (name and ordered text values) to the publisher SDK
// through the sink; sent events are also kept (the latest kMaxKeptEvents) so
// tests and the debug menu can read them.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Analytics {

struct AnalyticsEvent {
  std::string name;
  std::vector<std::string> values;
};

class LogAnalytics final {
 public:
  LogAnalytics() = delete;

  static inline constexpr size_t kMaxKeptEvents = 256;

  // "world_change" with the new and the previous world id.
  static void LogWorldChange(const std::string& newWorld, const std::string& prevWorld);
  // "push_popup_shown": the notification permission was asked for the first time.
  static void LogPushPopupShown();

  [[nodiscard]] static const std::vector<AnalyticsEvent>& Sent();
  static void ForgetSent();
  // Receives every event after it is logged and kept; empty to detach.
  static void SetSink(std::function<void(const AnalyticsEvent&)> sink);

 private:
  static void Send(AnalyticsEvent event);
};

}  // namespace Analytics
