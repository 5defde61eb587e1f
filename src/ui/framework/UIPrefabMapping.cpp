/*
 * Turns the prefab mapping JSON into three typed lists. from_json checks the document and runs
 * ReadList once per list; ReadList reads each record with ReadType and ReadPrefab and hands the
 * good ones to a callback that stores them. Bad records are left out one by one, so one mistake
 * does not cost the rest of the list.
 */
#include "ui/framework/UIPrefabMapping.h"

#include <optional>
#include <string>

#include "platform/engine/Log.h"

namespace UI {

namespace {

constexpr const char* kFile = UIPrefabMapping::kResourcePath;

// Gives nothing for a missing type or one that is neither text nor an integer, so 2.0 is refused
// too. Whether an id is known is left to fromName and fromNumber.
template <typename Id, typename FromName, typename FromNumber>
std::optional<Id> ReadType(const nlohmann::json& entry, FromName fromName, FromNumber fromNumber) {
  if (!entry.is_object() || !entry.contains("type")) return std::nullopt;
  const auto& t = entry.at("type");
  if (t.is_string()) return fromName(t.get<std::string>());
  if (t.is_number_integer()) return fromNumber(t.get<long long>());
  return std::nullopt;
}

std::optional<std::string> ReadPrefab(const nlohmann::json& entry) {
  if (!entry.is_object() || !entry.contains("prefab")) return std::nullopt;
  const auto& p = entry.at("prefab");
  // An empty path counts as missing, so ReadList reports it instead of storing it.
  if (!p.is_string() || p.get<std::string>().empty()) return std::nullopt;
  return p.get<std::string>();
}

// Calls add(type, prefab) for each good record of doc[field].
template <typename Id, typename FromName, typename FromNumber, typename Add>
void ReadList(const nlohmann::json& doc, const char* field, FromName fromName, FromNumber fromNumber, Add add) {
  // An absent list is accepted silently, unlike a field of the wrong kind.
  if (!doc.contains(field)) return;
  const auto& list = doc.at(field);
  if (!list.is_array()) {
    Platform::Log::Error("{}: \"{}\" is not a list; ignored", kFile, field);
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    std::optional<Id> type = ReadType<Id>(list[i], fromName, fromNumber);
    std::optional<std::string> prefab = ReadPrefab(list[i]);
    // Checked before the prefab, because the next message prints the type. A first component with
    // a known type but no prefab is reported as components[0] with that type.
    if (!type) {
      Platform::Log::Error("{}: {}[{}] names no known \"type\"; skipped", kFile, field, i);
      continue;
    }
    if (!prefab) {
      Platform::Log::Error("{}: {}[{}] ({}) names no \"prefab\"; skipped", kFile, field, i, Game::ToString(*type));
      continue;
    }
    add(*type, *prefab);
  }
}

}  // namespace

void from_json(const nlohmann::json& doc, UIPrefabMapping& out) {
  // Clears earlier content, since the lists are only appended to below. Records that repeat a type
  // are all kept, in file order.
  out = UIPrefabMapping{};
  if (!doc.is_object()) {
    Platform::Log::Error("{}: not an object; no screen has a template", kFile);
    return;
  }
  ReadList<Game::UIScreens>(doc, "mapping", Game::UIScreensFromName, Game::UIScreensFromNumber,
                            [&](Game::UIScreens type, const std::string& prefab) {
                              out.mapping.push_back({type, ChunkSaveSystem::GameObjectLink(prefab)});
                            });
  ReadList<Game::UIComponents>(doc, "components", Game::UIComponentsFromName, Game::UIComponentsFromNumber,
                               [&](Game::UIComponents type, const std::string& prefab) {
                                 out.components.push_back({type, ChunkSaveSystem::GameObjectLink(prefab)});
                               });
  ReadList<Game::UIScreens>(doc, "preloaded", Game::UIScreensFromName, Game::UIScreensFromNumber,
                            [&](Game::UIScreens type, const std::string& prefab) {
                              out.preloaded.push_back({type, Platform::Template{prefab}});
                            });
}

}  // namespace UI
