#pragma once
// What core reports upward: the world change to analytics and the
// notification-permission request to the SDK. The analytics library installs
// the sinks at start-up; a report with no sink installed is logged and dropped.
// Bad data goes through CustomExceptionEvent, which has its own sink.
#include <functional>
#include <string>

namespace Game {

struct CoreReportSinks {
  std::function<void(const std::string& newWorld, const std::string& prevWorld)> worldChange;
  std::function<void()> requestNotification;
};

class CoreReports final {
 public:
  CoreReports() = delete;
  static void Install(CoreReportSinks sinks);
  static void WorldChange(const std::string& newWorld, const std::string& prevWorld);
  static void RequestNotification();
};

}  // namespace Game
