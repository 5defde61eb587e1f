/*
 * Hands core two callbacks that capture nothing, so core can report a world change or request
 * notifications without depending on analytics or the ads wrapper itself.
 */
#include "services/analytics/CoreReportSinks.h"

#include "core/reports/CoreReports.h"
#include "services/ads/TolvKitWrapper.h"
#include "services/analytics/LogAnalytics.h"

namespace Analytics {

void InstallCoreReportSinks() {
  Game::CoreReportSinks sinks;
  sinks.worldChange = [](const std::string& newWorld, const std::string& prevWorld) {
    LogAnalytics::LogWorldChange(newWorld, prevWorld);
  };
  sinks.requestNotification = [] { Game::TolvKitWrapper::SendRequestNotification(); };
  Game::CoreReports::Install(std::move(sinks));
}

}  // namespace Analytics
