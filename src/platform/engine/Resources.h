#pragma once
// Packed content by resource path from the assets folder ("Configs/PoolConfig"
// resolves to assets/Configs/PoolConfig.json). Loaded assets are cached by type
// and path; UnloadUnusedAssets drops the ones nobody holds any more.
//
// Loaders by type:
//   TextAsset, BytesAsset          the file as text or bytes (.txt, .json, .bytes)
//   nlohmann::json                 a parsed JSON document
//   any record T with from_json    JSON converted to T (nlohmann's ADL from_json)
//   types with a registered loader (audio clips, textures) via RegisterLoader<T>
// A missing path answers null and logs an error; malformed JSON logs the file,
// line and reason and answers null; a path with "..", a root or a backslash is
// refused.
#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform {

struct TextAsset {
  std::string text;
};
struct BytesAsset {
  std::vector<uint8_t> bytes;
};

class ResourceRequest;

class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  [[nodiscard]] const std::filesystem::path& Root() const noexcept { return _root; }
  // The file a resource path resolves to (first existing of the extensions), if any.
  [[nodiscard]] std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                             std::initializer_list<const char*> extensions) const;
  [[nodiscard]] bool Exists(const std::string& path) const;

  template <typename T>
  std::shared_ptr<const T> Load(const std::string& path);

  // Completes on a later frame (the engine advances requests each frame).
  template <typename T>
  std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);

  // Files below a folder of the assets, as resource paths without extension.
  [[nodiscard]] std::vector<std::string> List(const std::string& folder) const;

  template <typename T>
  void RegisterLoader(std::function<std::shared_ptr<T>(const std::filesystem::path&)> loader,
                      std::vector<std::string> extensions) {
    _custom[std::type_index(typeid(T))] = CustomLoader{
        [loader](const std::filesystem::path& p) -> std::shared_ptr<void> { return loader(p); },
        std::move(extensions)};
  }

  void UnloadUnusedAssets();
  [[nodiscard]] size_t CachedCount() const noexcept { return _cache.size(); }

  // Called by the engine once per frame.
  void AdvanceRequests();

  // Parses JSON text, logging file, line and reason on failure.
  static std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& name);

 private:
  struct CustomLoader {
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> load;
    std::vector<std::string> extensions;
  };
  std::shared_ptr<void> LoadErased(const std::string& path, std::type_index type,
                                   const std::function<std::shared_ptr<void>(const std::filesystem::path&)>& fromJson);
  std::shared_ptr<TextAsset> LoadText(const std::filesystem::path& file);

  std::filesystem::path _root;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> _cache;
  std::map<std::type_index, CustomLoader> _custom;
  std::vector<std::shared_ptr<ResourceRequest>> _requests;
};

class ResourceRequest {
 public:
  [[nodiscard]] bool IsDone() const noexcept { return _done; }
  // The load happens whole on the frame it completes, so there is no honest
  // fraction between: 0 until then, 1 after.
  [[nodiscard]] float Progress() const noexcept { return _done ? 1.0f : 0.0f; }
  template <typename T>
  [[nodiscard]] std::shared_ptr<const T> Asset() const {
    return std::static_pointer_cast<const T>(_asset);
  }
  [[nodiscard]] const std::string& Path() const noexcept { return _path; }
  std::function<void(ResourceRequest&)> completed;

 private:
  friend class Resources;
  std::string _path;
  std::function<std::shared_ptr<void>()> _load;
  std::shared_ptr<void> _asset;
  int _framesLeft = 1;
  bool _done = false;
};

template <typename T>
std::shared_ptr<const T> Resources::Load(const std::string& path) {
  std::function<std::shared_ptr<void>(const std::filesystem::path&)> fromJson;
  // Types without from_json (clips, sprites) load only through a registered loader.
  if constexpr (!std::is_same_v<T, TextAsset> && !std::is_same_v<T, BytesAsset> &&
                (std::is_same_v<T, nlohmann::json> || requires(const nlohmann::json& j) { j.get<T>(); })) {
    fromJson = [path](const std::filesystem::path& file) -> std::shared_ptr<void> {
      std::ifstream in(file, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto doc = ParseJson(text, file.string());
      if (!doc) return nullptr;
      if constexpr (std::is_same_v<T, nlohmann::json>) {
        return std::make_shared<nlohmann::json>(std::move(*doc));
      } else {
        try {
          auto t = std::make_shared<T>(doc->get<T>());
          return t;
        } catch (const nlohmann::json::exception& e) {
          Log::Error("asset {}: {}", file.string(), e.what());
          return nullptr;
        }
      }
    };
  }
  return std::static_pointer_cast<const T>(LoadErased(path, std::type_index(typeid(T)), fromJson));
}

template <typename T>
std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path) {
  auto req = std::make_shared<ResourceRequest>();
  req->_path = path;
  req->_load = [this, path]() -> std::shared_ptr<void> { return std::const_pointer_cast<T>(Load<T>(path)); };
  _requests.push_back(req);
  return req;
}

}  // namespace Platform
