#pragma once
// Remote tables are JSON objects with one member "config" holding an array of
// records. FromJson throws nlohmann's exception on malformed text, a missing
// "config" or a record of the wrong shape; callers decide how to recover.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Game {

struct JsonHelper {
  template <typename T>
  static std::vector<T> FromJson(const std::string& json) {
    nlohmann::json doc = nlohmann::json::parse(json);
    return doc.at("config").get<std::vector<T>>();
  }
};

// Reads member `name` into `out` when present and not null; a member of the
// wrong type throws, as a malformed table should.
template <typename T>
void JsonOptional(const nlohmann::json& j, const char* name, T& out) {
  if (auto it = j.find(name); it != j.end() && !it->is_null()) out = it->get<T>();
}

// Names that data may give for files: letters, digits, '_' and '-' only.
[[nodiscard]] bool IsPlainAssetName(const std::string& name);

}  // namespace Game
