// uisprites: paints UI sprites from a JSON book of flat-colour layers and
// writes one PNG per sprite.
//   uisprites --book tools/uisprites/events.json --out assets/UI/Events
// The book: {"sprites": {"<name>": {"size": [w, h], "layers": [...]}}}. Each
// layer is painted over the ones before it, in pixels with y down:
//   {"rect": [x0, y0, x1, y1], "radius": r}          a box, corners rounded by r
//   {"gradient": [x0, y0, x1, y1], "to": "#rrggbb"}  a box fading down to "to"
//   {"circle": [cx, cy, r]}
//   {"triangle": [x0, y0, x1, y1, x2, y2]}
//   {"burst": [cx, cy, inner, outer], "rays": n}     thin rays round a centre
//   {"windows": [x0, y0, x1, y1], "cell": [w, h], "pane": [w, h], "lit": 0.6}
//                                                    a grid of panes, about
//                                                    "lit" of them painted
// Every layer has a "color" ("#rrggbb" or "#rrggbbaa").
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageFile.h"

using namespace Platform;
using nlohmann::json;

namespace {

constexpr int kSamples = 4;  // per axis, for smooth edges

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

std::optional<Rgba> ParseColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  auto byte = [&](size_t at) -> std::optional<float> {
    const std::string digits = text.substr(at, 2);
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    return static_cast<float>(std::stoi(digits, nullptr, 16)) / 255.0f;
  };
  auto r = byte(1), g = byte(3), b = byte(5);
  auto a = text.size() == 9 ? byte(7) : std::optional<float>(1.0f);
  if (!r || !g || !b || !a) return std::nullopt;
  return Rgba{*r, *g, *b, *a};
}

// Small stable hash: which window panes are lit stays the same run to run.
bool Lit(int column, int row, float share) {
  uint32_t h = static_cast<uint32_t>(column) * 73856093u ^ static_cast<uint32_t>(row) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h % 1000u) < share * 1000.0f;
}

bool InTriangle(float px, float py, const std::vector<float>& p) {
  auto side = [&](float x0, float y0, float x1, float y1) { return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0); };
  const float d0 = side(p[0], p[1], p[2], p[3]), d1 = side(p[2], p[3], p[4], p[5]), d2 = side(p[4], p[5], p[0], p[1]);
  return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

class Layer {
 public:
  // Null (and a log line) for a layer the book gets wrong.
  static std::optional<Layer> Parse(const json& doc, const std::string& where) {
    Layer l;
    for (const char* kind : {"rect", "gradient", "circle", "triangle", "burst", "windows"}) {
      if (!doc.contains(kind)) continue;
      l._kind = kind;
      for (const json& v : doc[kind])
        if (v.is_number()) l._p.push_back(v.get<float>());
    }
    const size_t want = l._kind == "circle" ? 3 : l._kind == "triangle" ? 6 : 4;
    auto color = ParseColor(doc.value("color", ""));
    if (l._kind.empty() || l._p.size() != want || !color) {
      Log::Error("uisprites: {}: a layer needs one shape of {} numbers and a \"color\"", where, want);
      return std::nullopt;
    }
    l._color = *color;
    if (l._kind == "gradient") {
      auto to = ParseColor(doc.value("to", ""));
      if (!to) {
        Log::Error("uisprites: {}: a gradient needs a \"to\" colour", where);
        return std::nullopt;
      }
      l._to = *to;
    }
    l._radius = doc.value("radius", 0.0f);
    l._rays = std::max(1, doc.value("rays", 8));
    if (l._kind == "windows") {
      const json cell = doc.value("cell", json::array({4, 4})), pane = doc.value("pane", json::array({2, 2}));
      l._cell = {cell.at(0).get<float>(), cell.at(1).get<float>()};
      l._pane = {pane.at(0).get<float>(), pane.at(1).get<float>()};
      l._lit = doc.value("lit", 0.5f);
      if (l._cell[0] <= 0 || l._cell[1] <= 0) {
        Log::Error("uisprites: {}: window cells need a size", where);
        return std::nullopt;
      }
    }
    return l;
  }

  // The layer's colour at a sample point, or none where it does not cover it.
  [[nodiscard]] std::optional<Rgba> At(float x, float y) const {
    const auto& p = _p;
    if (_kind == "rect" || _kind == "gradient" || _kind == "windows") {
      if (x < p[0] || x >= p[2] || y < p[1] || y >= p[3]) return std::nullopt;
    }
    if (_kind == "rect") {
      const float r = std::min({_radius, (p[2] - p[0]) / 2, (p[3] - p[1]) / 2});
      const float cx = std::clamp(x, p[0] + r, p[2] - r), cy = std::clamp(y, p[1] + r, p[3] - r);
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) return std::nullopt;
      return _color;
    }
    if (_kind == "gradient") {
      const float t = (y - p[1]) / (p[3] - p[1]);
      return Rgba{_color.r + (_to.r - _color.r) * t, _color.g + (_to.g - _color.g) * t,
                  _color.b + (_to.b - _color.b) * t, _color.a + (_to.a - _color.a) * t};
    }
    if (_kind == "circle") {
      if ((x - p[0]) * (x - p[0]) + (y - p[1]) * (y - p[1]) > p[2] * p[2]) return std::nullopt;
      return _color;
    }
    if (_kind == "triangle") return InTriangle(x, y, p) ? std::optional<Rgba>(_color) : std::nullopt;
    if (_kind == "burst") {
      const float dx = x - p[0], dy = y - p[1], d = std::sqrt(dx * dx + dy * dy);
      if (d < p[2] || d > p[3]) return std::nullopt;
      const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(_rays);
      const float off = std::fabs(std::remainder(std::atan2(dy, dx), step));
      // Rays a little wider than a pixel at every distance.
      return off * d <= 0.9f ? std::optional<Rgba>(_color) : std::nullopt;
    }
    // windows
    const int col = static_cast<int>((x - p[0]) / _cell[0]), row = static_cast<int>((y - p[1]) / _cell[1]);
    const float inX = x - p[0] - static_cast<float>(col) * _cell[0], inY = y - p[1] - static_cast<float>(row) * _cell[1];
    const float padX = (_cell[0] - _pane[0]) / 2, padY = (_cell[1] - _pane[1]) / 2;
    if (inX < padX || inX >= padX + _pane[0] || inY < padY || inY >= padY + _pane[1]) return std::nullopt;
    return Lit(col, row, _lit) ? std::optional<Rgba>(_color) : std::nullopt;
  }

 private:
  std::string _kind;
  std::vector<float> _p;
  Rgba _color, _to;
  float _radius = 0;
  int _rays = 8;
  std::array<float, 2> _cell{4, 4}, _pane{2, 2};
  float _lit = 0.5f;
};

// Layers painted over each other, each sample on its own, then averaged.
PixelImage Paint(int width, int height, const std::vector<Layer>& layers) {
  PixelImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      float r = 0, g = 0, b = 0, a = 0;  // premultiplied sums
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples;
          const float y = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples;
          Rgba out{0, 0, 0, 0};
          for (const Layer& layer : layers) {
            const auto c = layer.At(x, y);
            if (!c) continue;
            const float keep = 1 - c->a;
            out = {c->r * c->a + out.r * keep, c->g * c->a + out.g * keep, c->b * c->a + out.b * keep,
                   c->a + out.a * keep};
          }
          r += out.r;
          g += out.g;
          b += out.b;
          a += out.a;
        }
      }
      const float n = kSamples * kSamples;
      const float alpha = a / n;
      auto channel = [&](float premultiplied) {
        const float straight = alpha > 0 ? premultiplied / n / alpha : 0;
        return static_cast<uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255));
      };
      // PixelImage rows run bottom first.
      uint8_t* out = &image.rgba[(static_cast<size_t>(height - 1 - py) * static_cast<size_t>(width) + px) * 4];
      out[0] = channel(r);
      out[1] = channel(g);
      out[2] = channel(b);
      out[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Paints UI sprites from a book of flat-colour layers."};
  std::string book, out;
  cli.add_option("--book", book, "JSON sprite book")->required()->check(CLI::ExistingFile);
  cli.add_option("--out", out, "Folder for the PNG files")->required();
  CLI11_PARSE(cli, argc, argv);

  const auto text = Files::ReadText(book);
  const json doc = text ? json::parse(*text, nullptr, false) : json();
  if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
    Log::Error("uisprites: {} needs an object \"sprites\" of named sprites", book);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int failures = 0;
  for (const auto& [name, sprite] : doc["sprites"].items()) {
    if (!Files::IsSafeRelativePath(name) || name.find('/') != std::string::npos) {
      Log::Error("uisprites: sprite name '{}' refused (a plain file name is needed)", name);
      ++failures;
      continue;
    }
    const json size = sprite.value("size", json::array());
    const int w = size.size() == 2 && size[0].is_number_integer() ? size[0].get<int>() : 0;
    const int h = size.size() == 2 && size[1].is_number_integer() ? size[1].get<int>() : 0;
    if (w <= 0 || h <= 0 || w > 1024 || h > 1024) {
      Log::Error("uisprites: {}: \"size\" needs two whole numbers from 1 to 1024", name);
      ++failures;
      continue;
    }
    std::vector<Layer> layers;
    bool ok = true;
    for (const json& layerDoc : sprite.value("layers", json::array())) {
      auto layer = Layer::Parse(layerDoc, name);
      if (!layer) ok = false;
      else layers.push_back(std::move(*layer));
    }
    if (!ok || !WritePng(std::filesystem::path(out) / (name + ".png"), Paint(w, h, layers))) {
      ++failures;
      continue;
    }
    Log::Info("uisprites: {} ({}x{}, {} layers)", name, w, h, layers.size());
  }
  return failures == 0 ? 0 : 1;
}
