/*
 * Reads the pool's JSON document into two lists of kind and prefab link, judging each entry alone
 * so that a bad one costs only itself.
 */
#include "core/pool/PoolConfig.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Game {

namespace {

std::vector<PoolConfig::PoolItemInfo> ReadList(const nlohmann::json& doc, const char* field) {
  std::vector<PoolConfig::PoolItemInfo> out;
  // An absent list is accepted silently, while a field of another type is logged; both give an
  // empty list.
  if (!doc.contains(field)) return out;
  const auto& list = doc.at(field);
  if (!list.is_array()) {
    Platform::Log::Error("{}: \"{}\" is not a list; ignored", PoolConfig::kResourcePath, field);
    return out;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    std::optional<PoolItemType> type;
    // Each JSON type is tested before its get, which throws on a mismatch. A number written as 3.0
    // is not an integer and leaves the kind unset.
    if (entry.is_object() && entry.contains("type")) {
      const auto& t = entry.at("type");
      if (t.is_string()) type = PoolItemTypeFromName(t.get<std::string>());
      else if (t.is_number_integer()) type = PoolItemTypeFromNumber(t.get<int64_t>());
    }
    const bool hasPrefab = entry.is_object() && entry.contains("prefab") && entry.at("prefab").is_string();
    // None passes the name and number lookups, so it has to be refused here by itself.
    if (!type || *type == PoolItemType::None || !hasPrefab) {
      Platform::Log::Error("{}: {}[{}] needs a known \"type\" and a \"prefab\" path; skipped",
                           PoolConfig::kResourcePath, field, i);
      continue;
    }
    out.push_back({*type, GameObjectLink(entry.at("prefab").get<std::string>())});
  }
  return out;
}

}  // namespace

void from_json(const nlohmann::json& doc, PoolConfig& config) {
  if (!doc.is_object()) {
    Platform::Log::Error("{}: not an object; the pool has no templates", PoolConfig::kResourcePath);
    config = PoolConfig{};
    return;
  }
  config._poolItemInfos = ReadList(doc, "poolItemInfos");
  config._lowPoolItems = ReadList(doc, "lowPoolItems");
}

}  // namespace Game
