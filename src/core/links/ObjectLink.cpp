/*
 * Turns project paths into resource paths and loads the linked assets from them. Each Load
 * converts its path first and stops with an empty result when nothing comes out, so an empty link
 * never reaches the resource system or the registry.
 */
#include "core/links/ObjectLink.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace ChunkSaveSystem {

std::string AssetPath::ConvertToResourcesPath(const std::optional<std::string>& projectPath) {
  if (!projectPath || projectPath->empty()) return {};
  static const std::string kMarker = "/Resources/";
  size_t at = projectPath->find(kMarker);
  if (at == std::string::npos) return {};
  // For "Assets/Resources/ChunksData/Tower_1.bytes" the marker is at 6, so start is 17 and the
  // last dot, at 35, ends the 18 characters of "ChunksData/Tower_1".
  size_t start = at + kMarker.size();
  size_t dot = projectPath->rfind('.');
  // A dot before start belongs to a folder name; without this test, dot - start would wrap to a
  // huge unsigned length.
  if (dot == std::string::npos || dot < start) return {};
  return projectPath->substr(start, dot - start);
}

std::shared_ptr<const Platform::BytesAsset> TextAssetLink::Load() const {
  std::string rp = ResourcePath();
  if (rp.empty()) return nullptr;
  return Platform::Engine::Current().GetResources().Load<Platform::BytesAsset>(rp);
}

Platform::Template GameObjectLink::Load() const {
  std::string rp = ResourcePath();
  if (rp.empty() || !Platform::Registry::Instance().HasTemplate(rp)) return {};
  return Platform::Template{rp};
}

std::shared_ptr<const Platform::Material> MaterialLink::Load() const {
  std::string rp = ResourcePath();
  if (rp.empty()) return nullptr;
  return Platform::Engine::Current().GetResources().Load<Platform::Material>(rp);
}

std::string TextureLink::Load() const {
  std::string rp = ResourcePath();
  if (rp.empty()) return {};
  auto& res = Platform::Engine::Current().GetResources();
  // Only checks that the PNG can be resolved; the caller gets the path, not the pixels.
  if (!res.Resolve(rp, {".png"})) {
    Platform::Log::Error("texture not found: '{}'", rp);
    return {};
  }
  return rp;
}

}  // namespace ChunkSaveSystem

