#pragma once
// Material assets as JSON: {"name": "Glass", "color": [r, g, b, a],
// "emission": [r, g, b], "texture": "Textures/glass", "transparent": true,
// "renderQueue": 3000, "floats": {"_RimSize": 0.4}, "colors": {"_RimColor":
// [r, g, b, a]}}. Missing members keep their defaults.
#include <nlohmann/json_fwd.hpp>

#include "platform/render/Render.h"

namespace Platform {
void from_json(const nlohmann::json& j, Material& m);
void from_json(const nlohmann::json& j, Color& c);
}  // namespace Platform
