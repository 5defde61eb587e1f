/*
 * Fills the id-to-template list from JSON and searches it linearly in both directions. Reading
 * replaces the former content, and duplicate ids are kept, though a search by id finds only the
 * first.
 */
#include "core/configs/ChunkPrefabConfig.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace ChunkSaveSystem {

Platform::Template ChunkPrefabConfig::TryGetPrefab(uint16_t id) const {
  for (const auto& p : _prefabs)
    if (p.Id == id) return p.Prefab.Load();
  return {};
}

uint16_t ChunkPrefabConfig::GetPrefabId(const Platform::Template& prefab) const {
  for (const auto& p : _prefabs)
    if (p.Prefab.ResourcePath() == prefab.path) return p.Id;
  return 0;
}

void from_json(const nlohmann::json& j, ChunkPrefabConfig& c) {
  c._prefabs.clear();
  for (const auto& e : j.at("prefabs")) {
    ChunkPrefabObject o;
    // Read as int so that the range check sees the real value: 65537 cast straight to 16 bits
    // would become 1. Zero is refused because it means no template.
    int id = e.at("id").get<int>();
    if (id <= 0 || id > 0xFFFF) {
      Platform::Log::Error("ChunkPrefabConfig: id {} is outside 1..65535; entry skipped", id);
      continue;
    }
    o.Id = static_cast<uint16_t>(id);
    o.Path = e.value("path", std::string{});
    o.Prefab = GameObjectLink(o.Path);
    c._prefabs.push_back(std::move(o));
  }
}

}  // namespace ChunkSaveSystem
