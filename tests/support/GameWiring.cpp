/*
 * Connects the game's separate libraries for a test program by calling their install and bind
 * functions in one place. A GoogleTest environment, registered while static objects are
 * initialised, makes that call once before the first test of a run, so linking this file in is
 * enough and no test has to ask for it.
 */
#include "support/GameWiring.h"

#include <gtest/gtest.h>

#include "chunks/props/ChunkElementsInstall.h"
#include "flow/level/GameServiceFactories.h"
#include "flow/level/LevelConfigWrapper.h"
#include "flow/level/ScreensBinding.h"
#include "meta/events/EventHooks.h"
#include "meta/events/EventUtils.h"
#include "services/analytics/AnalyticsQueries.h"
#include "meta/economy/RewardResolver.h"
#include "services/analytics/CoreReportSinks.h"
#include "services/purchases/LevelFlowStore.h"
#include "services/purchases/PurchaseManager.h"
#include "services/purchases/StoreLinkBinding.h"
#include "shooting/hints/GameHintCollector.h"
#include "shooting/player/CustomizationHooksInstall.h"
#include "ui/hud/HintRequests.h"

namespace Game::Testing {

void InstallGameWiring() {
  InstallGameServiceFactories();
  BindScreensToLevelFlow();
  Analytics::InstallCoreReportSinks();
  LevelConfigWrapper::InstallAnalyticsQuery();
  Meta::EventUtils::InstallAnalyticsQuery();
  Analytics::AnalyticsQueries::InstallPriceQuery(&Purchases::PurchaseManager::Instance());
  RewardResolver::Install();
  Meta::InstallLiveEventHooks();
  InstallCustomizationHooks();
  ChunkSaveSystem::InstallChunkElements();
  UI::HintRequests::Bind(&GameHintCollector::ShowHint);
  Purchases::InstallLevelFlowStore();
  Purchases::BindStoreLink();
}

namespace {
class WiringEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override { InstallGameWiring(); }
};
// The variable exists only for its initialiser, which registers the environment before main runs.
// GoogleTest takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] const auto* const g_wiring = ::testing::AddGlobalTestEnvironment(new WiringEnvironment);
}  // namespace

}  // namespace Game::Testing
