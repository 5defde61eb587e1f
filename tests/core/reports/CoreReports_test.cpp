/*
 * Checks that core reports go to the process-wide installed sinks, and that an empty set of sinks
 * silences them.
 */
#include "core/reports/CoreReports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameWiring.h"

namespace {

using Game::CoreReports;
using Game::CoreReportSinks;

TEST(CoreReports, ForwardsToTheInstalledSinksAndDropsWithoutThem) {
  std::vector<std::string> seen;
  CoreReportSinks sinks;
  // Both lambdas refer to the local `seen`, so they have to be replaced before the test returns.
  sinks.worldChange = [&](const std::string& now, const std::string& before) { seen.push_back(before + ">" + now); };
  sinks.requestNotification = [&] { seen.push_back("notification"); };
  CoreReports::Install(std::move(sinks));
  CoreReports::WorldChange("desert", "city");
  CoreReports::RequestNotification();
  EXPECT_EQ(seen, (std::vector<std::string>{"city>desert", "notification"}));

  // Nothing installed: logged and dropped, never sent to a stale sink.
  CoreReports::Install({});
  CoreReports::WorldChange("winter", "desert");
  CoreReports::RequestNotification();
  EXPECT_EQ(seen.size(), 2u);
  // The sinks are static, so the game's own wiring goes back in for the tests that follow.
  Game::Testing::InstallGameWiring();
}

}  // namespace
