#pragma once
// A link to an object template by its project path
// ("Assets/Resources/Pool/BulletHit.prefab" names the template "Pool/BulletHit").
#include <optional>
#include <string>

#include "platform/engine/Scenes.h"

namespace Game {

class GameObjectLink final {
 public:
  GameObjectLink() = default;
  explicit GameObjectLink(std::string projectPath) : _path(std::move(projectPath)) {}

  [[nodiscard]] const std::string& Path() const noexcept { return _path; }
  // The path without "Assets/Resources/" and without its extension.
  [[nodiscard]] std::string ResourcePath() const;
  // Between the last "/" and the last ".".
  [[nodiscard]] std::string GetName() const;
  // The registered template of the link; none (with a log line) when no
  // template has that path.
  [[nodiscard]] std::optional<Platform::Template> Load() const;

 private:
  std::string _path;
};

}  // namespace Game
