/*
 * Derives a template path and a short name from a stored project path, and looks the template up
 * in the registry by that derived path.
 */
#include "chunks/links/GameObjectLink.h"

#include "platform/engine/Log.h"

namespace Game {

namespace {
constexpr std::string_view kResourcesPrefix = "Assets/Resources/";
}

std::string GameObjectLink::ResourcePath() const {
  std::string p = _path;
  if (p.starts_with(kResourcesPrefix)) p.erase(0, kResourcesPrefix.size());
  const size_t slash = p.rfind('/');
  const size_t dot = p.rfind('.');
  // A dot counts as an extension only after the last slash: "Pool.v2/Hit" stays whole, while
  // "Pool/Hit.prefab" becomes "Pool/Hit".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) p.erase(dot);
  return p;
}

std::string GameObjectLink::GetName() const {
  const size_t slash = _path.rfind('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = _path.rfind('.');
  // A dot before the name belongs to a folder and is ignored, which also keeps end - start from
  // wrapping below zero.
  const size_t end = (dot == std::string::npos || dot < start) ? _path.size() : dot;
  return _path.substr(start, end - start);
}

std::optional<Platform::Template> GameObjectLink::Load() const {
  std::string path = ResourcePath();
  if (path.empty() || !Platform::Registry::Instance().HasTemplate(path)) {
    Platform::Log::Error("GameObjectLink: no template '{}' (link '{}')", path, _path);
    return std::nullopt;
  }
  return Platform::Template{std::move(path)};
}

}  // namespace Game
