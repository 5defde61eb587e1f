#pragma once
// The pool's configuration asset ("Configs/PoolConfig"): the template of each
// kind, and replacement templates used when low effects are on.
//   {"poolItemInfos": [{"type": "BulletHit", "prefab": "Assets/Resources/Pool/BulletHit.prefab"}, ...],
//    "lowPoolItems":  [...]}
// "type" is the kind's name or its stored number. A bad entry is skipped with
// a log line naming the asset.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "core/links/ObjectLink.h"
#include "core/pool/PoolItemType.h"

namespace Game {

class PoolConfig final {
 public:
  static inline constexpr const char* kResourcePath = "Configs/PoolConfig";

  struct PoolItemInfo {
    PoolItemType Type = PoolItemType::None;
    ChunkSaveSystem::GameObjectLink Prefab;
  };

  PoolConfig() = default;
  PoolConfig(std::vector<PoolItemInfo> items, std::vector<PoolItemInfo> lowItems)
      : _poolItemInfos(std::move(items)), _lowPoolItems(std::move(lowItems)) {}

  [[nodiscard]] const std::vector<PoolItemInfo>& PoolItemInfos() const noexcept { return _poolItemInfos; }
  [[nodiscard]] const std::vector<PoolItemInfo>& LowPoolItems() const noexcept { return _lowPoolItems; }

 private:
  friend void from_json(const nlohmann::json& doc, PoolConfig& config);
  std::vector<PoolItemInfo> _poolItemInfos;
  std::vector<PoolItemInfo> _lowPoolItems;
};

void from_json(const nlohmann::json& doc, PoolConfig& config);

}  // namespace Game
