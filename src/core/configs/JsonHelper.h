#pragma once
// Remote tables are JSON objects with one member "config" holding an array of
// records. FromJson throws nlohmann's exception on malformed text, a missing
// "config" or a record of the wrong shape; callers decide how to recover.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/JsonNumber.h"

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
// An integer member must hold a whole number that fits (1e20 or 3e9 in an int
// throws rather than being undefined).
template <typename T>
void JsonOptional(const nlohmann::json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
    out = Platform::Json::GetInteger<T>(*it, name);
  else
    out = it->get<T>();
}

// Names that data may give for files: letters, digits, '_' and '-' only.
[[nodiscard]] bool IsPlainAssetName(const std::string& name);

}  // namespace Game
