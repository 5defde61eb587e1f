#pragma once
// The source of a chunk: a JSON list of objects (template, parent, pose and
// the settings of the components blocks carry). BuildChunkScene makes the
// tree in the running (headless) engine, captures it like any built chunk
// and writes the file.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/configs/ChunkPrefabConfig.h"

namespace Platform {
class GameObject;
class Transform;
}

namespace ChunkSaveSystem {

using FindObject = std::function<Platform::GameObject*(const std::string& name)>;
// Sets up one component kind of a higher area from its scene key; `find`
// resolves an object name of the scene (null when unknown).
using SceneComponentReader =
    std::function<void(Platform::GameObject& object, const nlohmann::json& value, const FindObject& find)>;

// Runs on the built and posed tree before it is captured, in objects' order
// (a higher area's bakes); throws ChunkWriteError to refuse the scene.
using SceneFinisher = std::function<void(const std::vector<Platform::Transform*>& objects)>;

class ChunkScene final {
 public:
  ChunkScene() = delete;
  static void RegisterComponentReader(const std::string& key, SceneComponentReader reader);
  // One finisher per name; registering a name again replaces it.
  static void RegisterFinisher(const std::string& name, SceneFinisher finisher);

  struct Output {
    std::vector<uint8_t> bytes;
    std::vector<std::string> warnings;
  };
  // Throws ChunkWriteError naming the object for unknown templates, parents
  // or keys, duplicate or empty names, a parentless object after the first,
  // a parent cycle, and values that do not fit their fields.
  [[nodiscard]] static Output Build(const nlohmann::json& scene, const ChunkPrefabConfig& config);
};

}  // namespace ChunkSaveSystem
