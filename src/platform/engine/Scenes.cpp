/*
 * Looks up scene and template builders by exact name; a found pointer leads into the map itself,
 * so UnregisterScene() ends a scene's pointer.
 */
#include "platform/engine/Scenes.h"

namespace Platform {

Registry& Registry::Instance() {
  static Registry r;
  return r;
}

const SceneBuilder* Registry::FindScene(const std::string& name) const {
  auto it = _scenes.find(name);
  return it == _scenes.end() ? nullptr : &it->second;
}

const TemplateBuilder* Registry::FindTemplate(const std::string& path) const {
  auto it = _templates.find(path);
  return it == _templates.end() ? nullptr : &it->second;
}

}  // namespace Platform
