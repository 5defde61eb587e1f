#pragma once
// A TrueType font baked once into a single-channel atlas, and the layout of
// UI text into glyph quads in screen pixels (origin bottom-left). Covers the
// Latin-1 range; other characters show as '?'.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/FontMetrics.h"  // kDefaultFontPath, shared with the UI's text layout

namespace Platform {

class Font final {
 public:
  struct Quad {
    Vector2 min, max;      // screen pixels
    Vector2 uvMin, uvMax;  // atlas coordinates, v downwards
  };

  // Null (and a log line naming the file) when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file);
  // The default font, loaded on first use; null when it cannot be read.
  static std::shared_ptr<Font> Default();

  [[nodiscard]] int AtlasSize() const noexcept { return kAtlasSize; }
  [[nodiscard]] const std::vector<uint8_t>& Atlas() const noexcept { return _atlas; }
  // A fully inked corner of the atlas, so flat shapes can share the text's texture.
  [[nodiscard]] Vector2 SolidUv() const noexcept {
    return Vector2(static_cast<float>(kAtlasSize) - kSolidSize * 0.5f) / static_cast<float>(kAtlasSize);
  }

  // Width in pixels of one line of text at `fontSize` pixels.
  [[nodiscard]] float MeasureWidth(std::string_view text, float fontSize) const;
  [[nodiscard]] float LineHeight(float fontSize) const noexcept { return fontSize * _lineGap; }
  // Lays text out in the rectangle: alignment 0..8 is rows top, middle, bottom
  // by columns left, centre, right; `wrap` breaks lines at spaces to fit the
  // width. Text that overflows is not clipped here.
  void Layout(std::string_view text, float fontSize, Vector2 rectMin, Vector2 rectMax, int alignment, bool wrap,
              std::vector<Quad>& out) const;

 private:
  static constexpr int kAtlasSize = 1024;
  static constexpr float kBakePixels = 48.0f;  // glyph size in the atlas
  static constexpr int kFirstChar = 32, kCharCount = 224;
  static constexpr int kSolidSize = 4;  // pixels of the inked corner
  struct Glyph {
    float x0, y0, x1, y1;  // atlas pixels
    float xoff, yoff, advance;
  };
  [[nodiscard]] std::vector<std::vector<uint32_t>> BreakLines(std::string_view text, float fontSize, float width,
                                                              bool wrap) const;
  [[nodiscard]] float Advance(uint32_t c, float scale) const;
  // Advance of `c` before `next` (0 for none) with the font's kerning, as the
  // UI's text layout measures it, so glyphs fill the boxes it makes.
  [[nodiscard]] float KernedAdvance(uint32_t c, uint32_t next, float fontSize) const;

  std::unique_ptr<FontMetrics> _metrics;
  std::vector<uint8_t> _atlas;
  std::vector<Glyph> _glyphs;
  float _ascent = 0.8f;   // of the font size
  float _lineGap = 1.2f;  // line height over font size
};

// Decodes UTF-8 to code points; broken sequences become '?'.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace Platform
