#pragma once
// Tuning assets loaded on first read and cached; an asset that is missing or
// of another kind reads as null and is tried again at the next read.
#include <memory>
#include <string>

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
  // Forgets the shoot-mode, skin-template and hostage-skin configurations;
  // the others stay for the process.
  void DeInit();
};

}  // namespace Game::DataStorage
