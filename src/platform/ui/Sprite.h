#pragma once
// UI sprites: PNG files in the assets by resource path ("UI/Icons/coin" is
// assets/UI/Icons/coin.png) or shapes generated in code, named "shape:" and
// one of rounded, circle, ring, triangle, star, shield, gear, arrow (a round
// restart arrow) (white, tinted by the widget's colour). UiDrawCommand::texture carries these same keys; a backend gets the
// pixels from Sprites::Get.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Resources;

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom as in PNG
  [[nodiscard]] float Aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

namespace Sprites {

inline constexpr const char* kShapePrefix = "shape:";
inline constexpr int kShapeSize = 64;  // pixels of a generated shape

// Registers the PNG loader with the engine's resources.
void RegisterLoader(Resources& resources);
// The sprite for a key, or null (the resources log a missing file).
std::shared_ptr<const Sprite> Get(const std::string& key);
// A PNG file decoded to RGBA; null (and a log line) when it cannot be decoded.
std::shared_ptr<Sprite> LoadPng(const std::string& file);

}  // namespace Sprites
}  // namespace Platform
