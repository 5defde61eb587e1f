#include "platform/ui/Sprite.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiSystem.h"

namespace Platform::Sprites {

namespace {

inline constexpr int kSupersample = 4;  // per axis, for smooth shape edges

// Whether p lies in the triangle a, b, c (either winding).
bool InsideTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
  auto side = [&](float x0, float y0, float x1, float y1) { return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0); };
  const float d0 = side(ax, ay, bx, by), d1 = side(bx, by, cx, cy), d2 = side(cx, cy, ax, ay);
  return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

bool InsideShape(const std::string& shape, float x, float y) {
  // x, y in [-1, 1], y up.
  constexpr float kPi = std::numbers::pi_v<float>;
  if (shape == "shield") {
    // A flat top dipping a little at the middle, straight sides, a rounded point below.
    if (y > 0.85f - 0.12f * (1 - x * x)) return false;
    if (y >= -0.1f) return std::fabs(x) <= 0.8f;
    const float t = (y + 0.1f) / 0.9f;
    return t >= -1 && std::fabs(x) <= 0.8f * std::sqrt(std::max(0.0f, 1 - t * t));
  }
  if (shape == "gear") {
    // Eight teeth round a ring with a hole.
    const float r = std::sqrt(x * x + y * y);
    if (r < 0.3f) return false;
    const bool tooth = std::fabs(std::remainder(std::atan2(y, x), 2 * kPi / 8)) < 0.2f;
    return r <= 0.68f || (tooth && r <= 0.95f);
  }
  if (shape == "arrow") {
    // A round arrow (restart): a ring open at the top right, its head at one end
    // pointing on round the ring.
    constexpr float kInner = 0.45f, kOuter = 0.72f;
    constexpr float kGapFrom = kPi / 3, kGapTo = kPi * 0.75f;  // radians from +x, anticlockwise
    const float r = std::sqrt(x * x + y * y), theta = std::atan2(y, x);
    if (r >= kInner && r <= kOuter && !(theta > kGapFrom && theta < kGapTo)) return true;
    const float cx = std::cos(kGapFrom), cy = std::sin(kGapFrom);  // the head's base, along the radius
    const float tx = -cy, ty = cx;                                   // on round the ring
    constexpr float kMid = (kInner + kOuter) / 2;
    return InsideTriangle(x, y, cx * 0.22f, cy * 0.22f, cx * 0.98f, cy * 0.98f, cx * kMid + tx * 0.42f,
                          cy * kMid + ty * 0.42f);
  }
  if (shape == "circle") return x * x + y * y <= 1.0f;
  if (shape == "ring") {
    float r2 = x * x + y * y;
    return r2 <= 1.0f && r2 >= 0.6f * 0.6f;
  }
  if (shape == "rounded") {
    constexpr float kRadius = 0.5f;
    float dx = std::max(std::fabs(x) - (1 - kRadius), 0.0f), dy = std::max(std::fabs(y) - (1 - kRadius), 0.0f);
    return dx * dx + dy * dy <= kRadius * kRadius;
  }
  if (shape == "triangle") return y >= -1.0f && std::fabs(x) <= (1.0f - y) * 0.5f;
  if (shape == "star") {
    float r = std::sqrt(x * x + y * y);
    float a = std::atan2(x, y);  // 0 points up
    constexpr float kSector = 2 * std::numbers::pi_v<float> / 5;
    float t = std::fabs(std::remainder(a, kSector)) / (kSector / 2);  // 0 at a point, 1 between points
    float edge = 1.0f - 0.6f * t;  // straight-ish edges from outer to inner radius
    return r <= edge;
  }
  return false;
}

std::shared_ptr<const Sprite> MakeShape(const std::string& key) {
  std::string shape = key.substr(std::string(kShapePrefix).size());
  static constexpr std::string_view kShapes[] = {"rounded", "circle", "ring",  "triangle",
                                                 "star",    "shield", "gear", "arrow"};
  if (std::find(std::begin(kShapes), std::end(kShapes), shape) == std::end(kShapes)) {
    Log::Error("UI sprite {}: no such generated shape", key);
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->name = key;
  s->width = s->height = kShapeSize;
  s->rgba.assign(static_cast<size_t>(kShapeSize * kShapeSize * 4), 255);
  for (int row = 0; row < kShapeSize; ++row) {
    for (int col = 0; col < kShapeSize; ++col) {
      int hits = 0;
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          float x = (static_cast<float>(col) + (static_cast<float>(sx) + 0.5f) / kSupersample) / kShapeSize * 2 - 1;
          float y = 1 - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSupersample) / kShapeSize * 2;
          hits += InsideShape(shape, x, y) ? 1 : 0;
        }
      s->rgba[static_cast<size_t>((row * kShapeSize + col) * 4 + 3)] =
          static_cast<uint8_t>(hits * 255 / (kSupersample * kSupersample));
    }
  }
  return s;
}

}  // namespace

std::shared_ptr<Sprite> LoadPng(const std::string& file) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Error("UI sprite {} cannot be decoded: {}", file, stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->name = file;
  s->width = w;
  s->height = h;
  s->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return s;
}

void RegisterLoader(Resources& resources) {
  resources.RegisterLoader<Sprite>([](const std::filesystem::path& p) { return LoadPng(p.string()); }, {".png"});
}

std::shared_ptr<const Sprite> Get(const std::string& key) {
  if (key.rfind(kShapePrefix, 0) == 0) {
    static std::mutex mutex;  // the backend may ask from its own thread
    static std::map<std::string, std::shared_ptr<const Sprite>> shapes;
    std::lock_guard lock(mutex);
    auto it = shapes.find(key);
    if (it == shapes.end()) it = shapes.emplace(key, MakeShape(key)).first;
    return it->second;
  }
  if (!Engine::Exists()) return nullptr;
  UiSystem::Ensure();  // it registers the PNG loader
  return Engine::Current().GetResources().Load<Sprite>(key);
}

}  // namespace Platform::Sprites
