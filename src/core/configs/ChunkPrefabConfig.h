#pragma once
// The chunk template table: object templates by 16-bit id (0 = no template).
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/links/ObjectLink.h"

namespace ChunkSaveSystem {

struct ChunkPrefabObject {
  uint16_t Id = 0;
  GameObjectLink Prefab;  // the template, by its project path
  std::string Path;       // kept for the authoring tools
};

class ChunkPrefabConfig {
 public:
  [[nodiscard]] const std::vector<ChunkPrefabObject>& Prefabs() const noexcept { return _prefabs; }
  // The template of the first entry with that id; invalid when none.
  [[nodiscard]] Platform::Template TryGetPrefab(uint16_t id) const;
  // The id of the first entry holding that template; 0 when none.
  [[nodiscard]] uint16_t GetPrefabId(const Platform::Template& prefab) const;

 private:
  friend void from_json(const nlohmann::json& j, ChunkPrefabConfig& c);
  std::vector<ChunkPrefabObject> _prefabs;
};

void from_json(const nlohmann::json& j, ChunkPrefabConfig& c);

}  // namespace ChunkSaveSystem
