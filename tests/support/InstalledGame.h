#pragma once
// The whole game installed on a fresh engine, as start-up does, over a
// throwaway data folder, a manual clock and in-memory preferences with the
// default remote values (or the given remote file); all of it taken down
// again in reverse.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameSetup.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Preferences.h"

namespace TestSupport {

class InstalledGame {
 public:
  explicit InstalledGame(const std::string& folderName, const std::filesystem::path& remoteConfig = {})
      : dataDir(std::filesystem::temp_directory_path() / (folderName + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dataDir);
    Platform::Files::SetDataFolder(dataDir);
    Platform::Clock::Set(&clock);
    Platform::PreferencesStore::SetCurrent(&prefs);
    Platform::EngineConfig config;
    config.assetsRoot = Platform::DefaultAssetsRoot();
    config.seed = 7;
    engine = std::make_unique<Platform::Engine>(config);
    Platform::TolvKitSettings sdk;
    if (!remoteConfig.empty()) sdk.remoteConfigFile = remoteConfig;
    App::InstallGame(*engine, std::move(sdk), Platform::StoreSettings{});
  }
  ~InstalledGame() {
    engine.reset();
    App::UninstallGame();
    Game::GlobalSettings::ResetForTests();
    Platform::PreferencesStore::SetCurrent(nullptr);
    Platform::Clock::Set(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  InstalledGame(const InstalledGame&) = delete;
  InstalledGame& operator=(const InstalledGame&) = delete;

  std::filesystem::path dataDir;
  Platform::ManualClock clock;
  Platform::MemoryPreferences prefs;
  std::unique_ptr<Platform::Engine> engine;
};

}  // namespace TestSupport
