#pragma once
// Drives start-up from the loading scene: decides the performance profile,
// loads the configuration assets every level needs, sets up purchasing and
// fills the bar over two seconds. When the bar is full, every asset has
// arrived, the consent screen is closed and the SDK is ready, it opens the
// stored current level. A configuration that did not arrive (or a missing
// levels configuration) stops start-up with an error on the loading screen.
#include <memory>
#include <string>
#include <vector>

#include "flow/loading/AssetAsyncLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

class LoadingController final : public Platform::Component {
 public:
  static constexpr float kBarSeconds = 2.0f;
  static constexpr float kLevelFade = 0.4f;
  static constexpr const char* kAssetNotLoaded = "LoadingController;Asset_not_loaded";

  // Start-up lowers logging to errors unless the player chose a level.
  static void SetKeepLogLevel(bool keep) noexcept { _keepLogLevel = keep; }
  // The configuration assets start-up loads, in order; nothing is loaded yet.
  [[nodiscard]] static std::vector<std::unique_ptr<IAssetAsyncLoader>> StartupLoaders();
  // Their paths: an assets folder without them holds no game to start.
  [[nodiscard]] static std::vector<std::string> StartupAssets();

  Platform::Handle<Platform::Image> fill_image;
  // Shows why start-up stopped; hidden until then.
  Platform::Handle<Platform::Text> error_label;
  bool ui_loading_finished = false;
  bool loading = false;

  void Start() override;
  void Update() override;

  [[nodiscard]] const std::vector<std::unique_ptr<IAssetAsyncLoader>>& Loaders() const noexcept { return _loaders; }
  [[nodiscard]] bool LoadingComplete() const noexcept { return _loadingComplete; }
  // Paths that did not arrive, in loader order; empty while start-up is fine.
  [[nodiscard]] const std::vector<std::string>& Failed() const noexcept { return _failed; }

 private:
  Platform::Routine LoadProgress();
  void OnLoadingComplete(const std::string& path, bool loaded);
  void Fail(const std::string& path, const std::string& why);

  static inline bool _keepLogLevel = false;
  std::vector<std::unique_ptr<IAssetAsyncLoader>> _loaders;
  int _loadersComplete = 0;
  bool _loadingComplete = false;
  std::vector<std::string> _failed;
};

}  // namespace Game
