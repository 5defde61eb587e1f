#pragma once
// Tuning assets loaded on first read and cached; an asset that is missing or
// of another kind reads as null and is tried again at the next read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/configs/TuningAssets.h"
#include "platform/engine/Engine.h"

namespace Game::DataStorage {

template <typename T>
class CachedAsset final {
 public:
  explicit CachedAsset(std::string path) : _path(std::move(path)) {}
  [[nodiscard]] std::shared_ptr<const T> Get() {
    if (!_asset && Platform::Engine::Exists()) _asset = Platform::Engine::Current().GetResources().Load<T>(_path);
    return _asset;
  }
  void Forget() { _asset.reset(); }
  [[nodiscard]] const std::string& Path() const noexcept { return _path; }

 private:
  std::string _path;
  std::shared_ptr<const T> _asset;
};

class Configs final {
 public:
  [[nodiscard]] std::shared_ptr<const Game::Configs::ShootModeConfig> ShootModeConfig() { return _shootModeConfig.Get(); }

  // Forgets the shoot-mode configuration and whatever later areas registered
  // to be forgotten (the skin-template and hostage-skin catalogues); the
  // others stay for the process.
  void DeInit();

  // Later areas keep their own cached assets (the core names none of their
  // types) and register here, once, what DeInit must forget.
  void RegisterForgetOnDeInit(std::function<void()> forget) { _forgetOnDeInit.push_back(std::move(forget)); }

 private:
  CachedAsset<Game::Configs::ShootModeConfig> _shootModeConfig{"Configs/ShootModeConfig"};
  std::vector<std::function<void()>> _forgetOnDeInit;
};

}  // namespace Game::DataStorage
