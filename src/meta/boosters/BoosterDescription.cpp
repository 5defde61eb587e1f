/*
 * Reads booster descriptions from JSON assets into immutable shared objects.
 * LoadBoosterDescriptions walks the paths of a folder and converts each document through
 * from_json, whose exceptions it catches per file, so one bad asset costs only its own entry.
 */
#include "meta/boosters/BoosterDescription.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Game {

namespace {
// A missing field gives an empty text, so icon, name and template may be left out; a missing kind
// matches neither booster and is refused by from_json.
std::string Text(const nlohmann::json& j, const char* field) {
  if (!j.contains(field)) return {};
  if (!j.at(field).is_string()) throw std::invalid_argument(std::string("\"") + field + "\" is not a text");
  return j.at(field).get<std::string>();
}
}  // namespace

void from_json(const nlohmann::json& j, BoosterDescription& d) {
  if (!j.is_object()) throw std::invalid_argument("a booster description is an object");
  const std::string kind = Text(j, "kind");
  if (kind == "shield")
    d.Type = BoosterType::Shield;
  else if (kind == "weapon")
    d.Type = BoosterType::Weapon;
  else
    throw std::invalid_argument("\"kind\" is '" + kind + "', not shield or weapon");
  d.Icon = Text(j, "icon");
  d.Name = Text(j, "name");
  d.BuyMenuTemplatePrefab = Text(j, "buyMenuTemplatePrefab");
  if (j.contains("activeTimeInSeconds")) {
    const auto& t = j.at("activeTimeInSeconds");
    // The type is tested first, because get<double> on a text would throw the JSON library's own
    // error without the field's name. 0 is accepted; without the field the struct's default stays.
    if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0)
      throw std::invalid_argument("\"activeTimeInSeconds\" is not a time from 0 seconds");
    d.ActiveTimeInSeconds = t.get<float>();
  }
}

std::vector<std::shared_ptr<const BoosterDescription>> LoadBoosterDescriptions(const std::string& folder) {
  std::vector<std::shared_ptr<const BoosterDescription>> out;
  // Without an engine the result is empty and no error is logged, unlike a folder that yields
  // nothing.
  if (!Platform::Engine::Exists()) return out;
  Platform::Resources& resources = Platform::Engine::Current().GetResources();
  for (const std::string& path : resources.List(folder)) {
    auto doc = resources.Load<nlohmann::json>(path);
    if (!doc) continue;  // logged by the loader
    try {
      out.push_back(std::make_shared<const BoosterDescription>(doc->get<BoosterDescription>()));
    } catch (const std::exception& e) {
      Platform::Log::Error("booster description {}: {}; skipped", path, e.what());
    }
  }
  if (out.empty()) Platform::Log::Error("booster descriptions: none under {}", folder);
  return out;
}

}  // namespace Game
