/*
 * Reads colours and materials from JSON, the material reader using the colour reader for its
 * colour members. Badly shaped values raise nlohmann exceptions, which are left to the caller.
 */
#include "platform/render/MaterialJson.h"

#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumber.h"

namespace Platform {

void from_json(const nlohmann::json& j, Color& c) {
  if (!j.is_array() || j.size() < 3) throw nlohmann::json::type_error::create(302, "a colour is [r, g, b] or [r, g, b, a]", &j);
  c = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.size() > 3 ? j.at(3).get<float>() : 1.0f};
}

// When read into a material already in use, a missing name, texture or transparent flag is reset,
// while the other missing members keep their old values. The floats and colors maps are replaced
// whole, not merged.
void from_json(const nlohmann::json& j, Material& m) {
  m.name = j.value("name", std::string{});
  if (j.contains("color")) m.color = j.at("color").get<Color>();
  if (j.contains("emission")) m.emission = j.at("emission").get<Color>();
  m.texture = j.value("texture", std::string{});
  m.transparent = j.value("transparent", false);
  if (auto q = j.find("renderQueue"); q != j.end()) m.renderQueue = Json::GetInteger<int>(*q, "renderQueue");
  if (j.contains("floats")) m.floats = j.at("floats").get<std::map<std::string, float>>();
  if (j.contains("colors")) m.colors = j.at("colors").get<std::map<std::string, Color>>();
}

}  // namespace Platform
