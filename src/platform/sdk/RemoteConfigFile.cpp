/*
 * Reads and checks the configuration file in stages, from existence through text and JSON to the
 * type of each member. A fault in the document as a whole or in the game settings delivers
 * nothing, while unknown keys, absent settings or a bad segment are logged and the rest is still
 * delivered.
 */
#include "platform/sdk/RemoteConfigFile.h"

#include "platform/engine/Files.h"
#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Platform {

std::optional<RemoteConfigData> ReadRemoteConfigFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    Log::Info("remote config: no {}; the game keeps its defaults", file.string());
    return std::nullopt;
  }
  auto text = Files::ReadText(file);
  if (!text) {
    Log::Error("remote config: cannot read {}; nothing delivered", file.string());
    return std::nullopt;
  }
  auto doc = Resources::ParseJson(*text, file.string());
  if (!doc) {
    Log::Error("remote config: {} is not valid JSON; nothing delivered", file.string());
    return std::nullopt;
  }
  if (!doc->is_object()) {
    Log::Error("remote config: {} must hold a JSON object; nothing delivered", file.string());
    return std::nullopt;
  }
  RemoteConfigData data;
  std::string unknown;
  // Collects the names first so that one warning lists them all, as in "a", "b".
  for (const auto& [key, value] : doc->items())
    if (key != "game_settings" && key != "ab_test_segment") unknown += (unknown.empty() ? "\"" : ", \"") + key + "\"";
  if (!unknown.empty())
    Log::Warning("remote config: {} has unknown top-level keys {}; they are ignored", file.string(), unknown);
  // An absent member still counts as a delivery, with an empty object; a member of the wrong type
  // rejects the whole file, segment included.
  if (auto it = doc->find("game_settings"); it != doc->end()) {
    if (!it->is_object()) {
      Log::Error("remote config: {} \"game_settings\" must be an object; nothing delivered", file.string());
      return std::nullopt;
    }
    data.gameSettings = *it;
  } else {
    Log::Warning("remote config: {} has no \"game_settings\" object; the game keeps its defaults", file.string());
  }
  if (auto it = doc->find("ab_test_segment"); it != doc->end()) {
    // The conversion yields nothing for a value it cannot take as an int; the segment then keeps
    // its default 0 and the settings read above survive.
    if (auto segment = Json::ToInteger<int>(*it)) {
      data.abTestSegment = *segment;
    } else {
      Log::Error("remote config: {} \"ab_test_segment\" must be a 32-bit integer; segment 0 used", file.string());
    }
  }
  return data;
}

}  // namespace Platform
