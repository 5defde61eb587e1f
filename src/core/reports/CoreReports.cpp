/*
 * Passes the two reports to callbacks held in one process-wide set; Install overwrites both
 * together, so a member left empty turns that report back into a log warning.
 */
#include "core/reports/CoreReports.h"

#include "platform/engine/Log.h"

namespace Game {

namespace {
// Built on the first call, so Install works even during static initialisation.
CoreReportSinks& Sinks() {
  static CoreReportSinks sinks;
  return sinks;
}
}  // namespace

void CoreReports::Install(CoreReportSinks sinks) { Sinks() = std::move(sinks); }

void CoreReports::WorldChange(const std::string& newWorld, const std::string& prevWorld) {
  if (Sinks().worldChange) Sinks().worldChange(newWorld, prevWorld);
  else Platform::Log::Warning("CoreReports: no analytics installed; world change {} -> {} not sent", prevWorld, newWorld);
}

void CoreReports::RequestNotification() {
  if (Sinks().requestNotification) Sinks().requestNotification();
  else Platform::Log::Warning("CoreReports: no SDK installed; the notification permission is not requested");
}

}  // namespace Game
