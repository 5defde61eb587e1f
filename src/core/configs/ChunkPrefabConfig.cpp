#include "core/configs/ChunkPrefabConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumber.h"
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

void ChunkPrefabConfig::SortById() {
  std::stable_sort(_prefabs.begin(), _prefabs.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
}

void ChunkPrefabConfig::SortByName() {
  auto name = [](const ChunkPrefabObject& o) { return o.Prefab.Load().Valid() ? o.Prefab.GetName() : std::string{}; };
  std::stable_sort(_prefabs.begin(), _prefabs.end(),
                   [&](const auto& a, const auto& b) { return name(a) < name(b); });
}

void ChunkPrefabConfig::Add(uint16_t id, std::string path) {
  ChunkPrefabObject o;
  o.Id = id;
  o.Prefab = GameObjectLink(path);
  o.Path = std::move(path);
  _prefabs.push_back(std::move(o));
}

void from_json(const nlohmann::json& j, ChunkPrefabConfig& c) {
  c._prefabs.clear();
  for (const auto& e : j.at("prefabs")) {
    ChunkPrefabObject o;
    const int64_t id = Platform::Json::GetInteger<int64_t>(e.at("id"), "id");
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
