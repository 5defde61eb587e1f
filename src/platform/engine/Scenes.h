#pragma once
// Scenes and templates by name. A scene builder creates the scene's objects;
// a template builder creates one object tree and returns its root.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Math.h"

namespace Platform {

class GameObject;
class Transform;

using SceneBuilder = std::function<void()>;
using TemplateBuilder = std::function<GameObject*()>;

class AsyncOperation {
 public:
  [[nodiscard]] bool IsDone() const noexcept { return _done; }
  [[nodiscard]] float Progress() const noexcept { return _done ? 1.0f : _progress; }
  std::function<void()> completed;

 private:
  friend class Engine;
  bool _done = false;
  float _progress = 0;
};

// A reference to a registered template; cheap to copy.
struct Template {
  std::string path;
  [[nodiscard]] bool Valid() const noexcept { return !path.empty(); }
};

class Registry {
 public:
  static Registry& Instance();
  void RegisterScene(const std::string& name, SceneBuilder builder) { _scenes[name] = std::move(builder); }
  void UnregisterScene(const std::string& name) { _scenes.erase(name); }
  void RegisterTemplate(const std::string& path, TemplateBuilder builder) { _templates[path] = std::move(builder); }
  [[nodiscard]] const SceneBuilder* FindScene(const std::string& name) const;
  [[nodiscard]] const TemplateBuilder* FindTemplate(const std::string& path) const;
  [[nodiscard]] bool HasTemplate(const std::string& path) const { return FindTemplate(path) != nullptr; }

 private:
  std::map<std::string, SceneBuilder> _scenes;
  std::map<std::string, TemplateBuilder> _templates;
};

}  // namespace Platform
