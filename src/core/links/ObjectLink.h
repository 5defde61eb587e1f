#pragma once
// A reference to a packed asset by its project path
// ("Assets/Resources/ChunksData/Tower_1.bytes"), loaded on demand through the
// resource path it converts to ("ChunksData/Tower_1"). In JSON a link is its
// path string (null for none).
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/Scenes.h"
#include "platform/render/MaterialJson.h"
#include "platform/render/Render.h"

namespace ChunkSaveSystem {

namespace AssetPath {
// The text after the first "/Resources/" up to the last "."; empty when the
// path is none, empty, has no "/Resources/" or no extension after it.
[[nodiscard]] std::string ConvertToResourcesPath(const std::optional<std::string>& projectPath);
}  // namespace AssetPath

template <typename Asset>
class ObjectLink {
 public:
  ObjectLink() = default;
  explicit ObjectLink(std::string path) : _path(std::move(path)) {}

  [[nodiscard]] const std::optional<std::string>& Path() const noexcept { return _path; }
  // The path's file name without directory and extension; empty for none.
  [[nodiscard]] std::string GetName() const {
    if (!_path) return {};
    size_t slash = _path->rfind('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = _path->rfind('.');
    if (dot == std::string::npos || dot < start) dot = _path->size();
    return _path->substr(start, dot - start);
  }
  [[nodiscard]] bool HasName() const noexcept { return _path && !_path->empty(); }
  [[nodiscard]] std::string ResourcePath() const { return AssetPath::ConvertToResourcesPath(_path); }

  bool operator==(const ObjectLink& o) const noexcept { return _path == o._path; }
  [[nodiscard]] size_t Hash() const noexcept { return _path ? std::hash<std::string>{}(*_path) : 0; }

 private:
  std::optional<std::string> _path;
};

// A chunk file or another binary/text asset.
class TextAssetLink : public ObjectLink<Platform::BytesAsset> {
 public:
  using ObjectLink::ObjectLink;
  // None (and a log line) when the asset does not exist.
  [[nodiscard]] std::shared_ptr<const Platform::BytesAsset> Load() const;
};

// An object template registered by its resource path.
class GameObjectLink : public ObjectLink<Platform::Template> {
 public:
  using ObjectLink::ObjectLink;
  // Invalid when no template is registered under the converted path.
  [[nodiscard]] Platform::Template Load() const;
};

// A material asset (JSON) by resource path.
class MaterialLink : public ObjectLink<Platform::Material> {
 public:
  using ObjectLink::ObjectLink;
  [[nodiscard]] std::shared_ptr<const Platform::Material> Load() const;
};

// A texture (PNG) by resource path; loading gives the resource path the
// renderer draws, empty when the file does not exist.
class TextureLink : public ObjectLink<std::string> {
 public:
  using ObjectLink::ObjectLink;
  [[nodiscard]] std::string Load() const;
};

template <typename L>
void LinkFromJson(const nlohmann::json& j, L& link) {
  link = j.is_string() ? L(j.get<std::string>()) : L();
}

inline void from_json(const nlohmann::json& j, TextAssetLink& l) { LinkFromJson(j, l); }
inline void from_json(const nlohmann::json& j, GameObjectLink& l) { LinkFromJson(j, l); }
inline void from_json(const nlohmann::json& j, MaterialLink& l) { LinkFromJson(j, l); }
inline void from_json(const nlohmann::json& j, TextureLink& l) { LinkFromJson(j, l); }

}  // namespace ChunkSaveSystem
