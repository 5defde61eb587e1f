/*
 * Joins the separately built areas of the game to one engine. InstallGame adds the SDK and the
 * store as subsystems, then hands each area the functions, templates and scenes it gets from
 * others, and must finish before a scene loads, because scenes are built from what it registers.
 * UninstallGame lets go of the SDK bridge and the debug hooks while the engine still exists.
 * MissingStartupAssets stands apart and needs neither of them.
 */
#include "GameSetup.h"

#include <memory>

#include "chunks/props/ChunkElementsInstall.h"
#include "chunks/templates/ChunkTemplates.h"
#include "cover/tutorials/TutorialExtension.h"
#include "flow/backdrop/WorldTemplates.h"
#include "flow/level/GameServiceFactories.h"
#include "flow/level/LevelConfigWrapper.h"
#include "flow/level/LevelFlowScenes.h"
#include "flow/level/ScreensBinding.h"
#include "flow/loading/LoadingController.h"
#include "meta/economy/RewardResolver.h"
#include "meta/events/EventHooks.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/TolvKit.h"
#include "services/ads/TolvKitApp.h"
#include "services/analytics/AnalyticsQueries.h"
#include "services/analytics/CoreReportSinks.h"
#include "services/purchases/LevelFlowStore.h"
#include "services/purchases/PurchaseManager.h"
#include "services/purchases/StoreLinkBinding.h"
#include "services/sdk/PublisherSdkBridge.h"
#include "shooting/hints/GameHintCollector.h"
#include "shooting/player/CustomizationHooksInstall.h"
#include "shooting/projectiles/EnemyShotLauncher.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"
#include "ui/hud/HintRequests.h"
#include "ui/templates/ScreenContent.h"
#if VANTAGE_DEBUG_MENU
#include "flow/debug/CoverModeDebugFunctionality.h"
#include "flow/debug/DebugSceneHook.h"
#include "services/debug/DebugMenu.h"
#include "services/debug/DebugMenuTemplate.h"
#include "services/debug/DebugOverlay.h"
#include "services/debug/panel/DebugConsole.h"
#endif

namespace App {

// Both settings are taken by value and moved into their services. The engine receives the services
// as unique pointers, so the raw pointers in the result are borrowed and must not be used once the
// engine is gone. main.cpp uses them to set the choosers before the first scene load.
InstalledGame InstallGame(Platform::Engine& engine, Platform::TolvKitSettings sdk, Platform::StoreSettings store,
                          GameOptions options) {
  InstalledGame game;
  game.tolvKit = engine.AddSubsystem(std::make_unique<Platform::TolvKit>(std::move(sdk)));
  Services::PublisherSdkBridge::Connect(*game.tolvKit);
  // Analytics reads level types, live events and prices from the areas above it.
  Game::LevelConfigWrapper::InstallAnalyticsQuery();
  Game::Meta::EventUtils::InstallAnalyticsQuery();
  Analytics::AnalyticsQueries::InstallPriceQuery(&Purchases::PurchaseManager::Instance());
  // Runs after the three queries above are installed, so they are in place when the SDK start-up
  // begins.
  Game::TolvKitApp::Init(*game.tolvKit);
  game.store = engine.AddSubsystem(std::make_unique<Platform::StoreService>(std::move(store)));

  // The later areas plug into core before the first scene.
  Game::InstallGameServiceFactories();
  Game::BindScreensToLevelFlow();
  Analytics::InstallCoreReportSinks();
  // The chunk templates and the chunk blocks that higher areas own, before any level is built.
  ChunkSaveSystem::RegisterChunkTemplates();
  ChunkSaveSystem::InstallChunkElements();
  Game::RegisterShootingTemplates();
  Game::InstallEnemyShots();
  CoverMode::RegisterChunkExtensions();
  Game::RegisterWorldTemplates();
  Game::Skins::SkinTemplates::EnsureRegistered();
  Game::RewardResolver::Install();
  Game::Meta::InstallLiveEventHooks();
  Game::InstallCustomizationHooks();
  // Only a function pointer crosses here, so the UI's hint requests reach the shooting area's
  // collector through this binding.
  UI::HintRequests::Bind(&Game::GameHintCollector::ShowHint);
  Purchases::InstallLevelFlowStore();
  Purchases::BindStoreLink();
  // The flag records whether a level was asked for, not which one: main.cpp sets it for an
  // explicit "--log-level info" but not when the same default applies by itself.
  Game::RegisterLevelFlowScenes(options.keepLogLevel);
  UI::RegisterScreenContent();
#if VANTAGE_DEBUG_MENU
  Game::DebugMenu::InstallOpener();
  Game::Debug::RegisterDebugMenuTemplate();
  Game::Debug::DebugAids::Install(engine);
  Game::Debug::InstallOverlay();
  Game::Debug::DebugConsole::Install();
#endif
  return game;
}

// Templates, factories and scenes registered by InstallGame are not taken back here, so a second
// install in the same process runs those registrations again. main.cpp calls this after swapping
// in the null renderer and before the engine is destroyed.
void UninstallGame() {
  Services::PublisherSdkBridge::Disconnect();
#if VANTAGE_DEBUG_MENU
  // Empty values replace the hooks, so these two no longer hold a callable that could refer to the
  // engine being shut down.
  Game::CoverModeDebugFunctionality::SetMenuOpener({});
  Game::DebugSceneHook::Set({});
  Game::Debug::DebugAids::Reset();
  Game::Debug::DebugConsole::Clear();
#endif
}

std::vector<std::string> MissingStartupAssets(const std::filesystem::path& assetsRoot) {
  // A resource reader of its own, so the check works before any engine exists; main.cpp relies on
  // that to refuse a wrong folder early.
  const Platform::Resources resources(assetsRoot);
  std::vector<std::string> missing;
  // With a, b and c required and only b present, the result is a, then c.
  for (const std::string& path : Game::LoadingController::StartupAssets())
    if (!resources.Exists(path)) missing.push_back(path);
  return missing;
}

}  // namespace App
