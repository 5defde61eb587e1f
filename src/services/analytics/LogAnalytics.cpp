#include "services/analytics/LogAnalytics.h"

#include "platform/engine/Log.h"

namespace Analytics {

namespace {
std::vector<AnalyticsEvent>& Kept() {
  static std::vector<AnalyticsEvent> kept;
  return kept;
}
std::function<void(const AnalyticsEvent&)>& Sink() {
  static std::function<void(const AnalyticsEvent&)> sink;
  return sink;
}
}  // namespace

void LogAnalytics::LogWorldChange(const std::string& newWorld, const std::string& prevWorld) {
  Platform::Log::Info("LogWorldChange {} {}", newWorld, prevWorld);
  Send({"world_change", {newWorld, prevWorld}});
}

void LogAnalytics::LogPushPopupShown() {
  Platform::Log::Info("LogPushPopupShown");
  Send({"push_popup_shown", {}});
}

void LogAnalytics::Send(AnalyticsEvent event) {
  auto& kept = Kept();
  if (kept.size() >= kMaxKeptEvents) kept.erase(kept.begin());
  kept.push_back(std::move(event));
  if (Sink()) Sink()(kept.back());
}

const std::vector<AnalyticsEvent>& LogAnalytics::Sent() { return Kept(); }
void LogAnalytics::ForgetSent() { Kept().clear(); }
void LogAnalytics::SetSink(std::function<void(const AnalyticsEvent&)> sink) { Sink() = std::move(sink); }

}  // namespace Analytics
