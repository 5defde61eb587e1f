/*
 * Logs each report, stores it in a bounded process-wide list and then hands it to the sink, in
 * that order.
 */
#include "core/reports/CustomExceptionEvent.h"

#include "platform/engine/Log.h"

namespace Analytics {

namespace {
struct State {
  std::vector<CustomExceptionReport> sent;
  std::function<void(const CustomExceptionReport&)> sink;
};
State& Get() {
  static State state;
  return state;
}
}  // namespace

void CustomExceptionEvent::Send(std::string_view label, std::string_view detail) {
  Platform::Log::Error("custom exception {}: {}", label, detail);
  State& s = Get();
  // With 64 reports kept, the oldest goes and the new one becomes the 64th.
  if (s.sent.size() >= kMaxKeptReports) s.sent.erase(s.sent.begin());
  CustomExceptionReport report{std::string(label), std::string(detail)};
  s.sent.push_back(report);
  // The sink gets the local copy, which stays valid even if the sink calls ForgetSent or Send.
  if (s.sink) s.sink(report);
}

const std::vector<CustomExceptionReport>& CustomExceptionEvent::Sent() {
  return Get().sent;
}

void CustomExceptionEvent::ForgetSent() {
  Get().sent.clear();
}

void CustomExceptionEvent::SetSink(std::function<void(const CustomExceptionReport&)> sink) {
  Get().sink = std::move(sink);
}

}  // namespace Analytics
