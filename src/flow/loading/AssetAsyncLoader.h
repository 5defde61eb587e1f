#pragma once
// One configuration asset loaded on a later frame and handed to its receiver.
// A missing or unreadable asset still completes, but reports that nothing
// arrived, so start-up can stop with an error instead of running without it.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace Game {

class IAssetAsyncLoader {
 public:
  virtual ~IAssetAsyncLoader() = default;
  // `complete(loaded)` runs once, on the frame the load ends.
  virtual void StartLoading(std::function<void(bool loaded)> complete) = 0;
  [[nodiscard]] virtual const std::string& AssetPath() const noexcept = 0;
};

template <typename T>
class AssetAsyncLoader final : public IAssetAsyncLoader {
 public:
  AssetAsyncLoader(std::string assetPath, std::function<void(std::shared_ptr<const T>)> assign)
      : _assetPath(std::move(assetPath)), _assignAction(std::move(assign)) {}
  ~AssetAsyncLoader() override {
    // The request outlives us in the resources queue; it must not call back.
    if (_loadingRequest) _loadingRequest->completed = nullptr;
  }
  AssetAsyncLoader(const AssetAsyncLoader&) = delete;
  AssetAsyncLoader& operator=(const AssetAsyncLoader&) = delete;

  void StartLoading(std::function<void(bool loaded)> complete) override {
    _completeAction = std::move(complete);
    _loadingRequest = Platform::Engine::Current().GetResources().LoadAsync<T>(_assetPath);
    _loadingRequest->completed = [this](Platform::ResourceRequest& request) { OnLoaded(request.Asset<T>()); };
  }
  [[nodiscard]] const std::string& AssetPath() const noexcept override { return _assetPath; }

 private:
  void OnLoaded(std::shared_ptr<const T> asset) {
    // The resources queue still holds the request while it calls us.
    _loadingRequest.reset();
    if (asset && _assignAction) _assignAction(asset);
    if (auto done = std::move(_completeAction)) done(asset != nullptr);
  }

  std::string _assetPath;
  std::function<void(std::shared_ptr<const T>)> _assignAction;
  std::function<void(bool)> _completeAction;
  std::shared_ptr<Platform::ResourceRequest> _loadingRequest;
};

}  // namespace Game
