#pragma once
// What the binary installs before its first scene, shared with the tools and
// the integration tests that run the game in-process: the publisher SDK and
// the store as engine subsystems, analytics' queries, the SDK start-up, the
// makers the later areas plug into core, the templates and the scenes.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdk/TolvKitConfig.h"
#include "platform/store/StoreService.h"

namespace Platform {
class Engine;
class TolvKit;
}  // namespace Platform

namespace App {

struct InstalledGame {
  Platform::TolvKit* tolvKit = nullptr;
  Platform::StoreService* store = nullptr;
};

struct GameOptions {
  // The loading scene lowers logging to errors unless the player chose a level.
  bool keepLogLevel = false;
};

// Once per engine, before its first scene load. Ends with UninstallGame
// before the engine goes.
InstalledGame InstallGame(Platform::Engine& engine, Platform::TolvKitSettings sdk, Platform::StoreSettings store,
                          GameOptions options = {});
void UninstallGame();

// The assets the loading scene needs that `assetsRoot` lacks, in load order;
// empty for a folder that holds the game.
[[nodiscard]] std::vector<std::string> MissingStartupAssets(const std::filesystem::path& assetsRoot);

}  // namespace App
