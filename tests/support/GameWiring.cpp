#include "support/GameWiring.h"

#include <gtest/gtest.h>

#include "flow/level/GameServiceFactories.h"
#include "meta/economy/RewardResolver.h"
#include "services/analytics/CoreReportSinks.h"

namespace Game::Testing {

void InstallGameWiring() {
  InstallGameServiceFactories();
  Analytics::InstallCoreReportSinks();
  RewardResolver::Install();
}

namespace {
class WiringEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override { InstallGameWiring(); }
};
[[maybe_unused]] const auto* const g_wiring = ::testing::AddGlobalTestEnvironment(new WiringEnvironment);
}  // namespace

}  // namespace Game::Testing
