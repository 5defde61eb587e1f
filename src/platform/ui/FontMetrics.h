#pragma once
// Widths and line metrics of the UI font, shared by text layout and the
// OpenGL backend so that both place glyphs alike. Sizes are pixel heights
// (ascent minus descent). A font that cannot be read logs its path once and
// falls back to fixed-width estimates, so layout never fails.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace Platform {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontMetrics final {
 public:
  explicit FontMetrics(const std::filesystem::path& ttf);
  ~FontMetrics();
  FontMetrics(const FontMetrics&) = delete;
  FontMetrics& operator=(const FontMetrics&) = delete;

  // The game's font, loaded on first use.
  static const FontMetrics& Default();

  [[nodiscard]] bool IsLoaded() const noexcept { return _info != nullptr; }
  // Advance of `cp` followed by `next` (0 for none), kerning included.
  [[nodiscard]] float Advance(uint32_t cp, uint32_t next, float pixelSize) const;
  [[nodiscard]] float Width(std::string_view utf8, float pixelSize) const;
  // How far the ink of `cp` reaches past its advance (0 when it stays inside):
  // a box as wide as the advances would cut that much off a last glyph.
  [[nodiscard]] float InkOverhang(uint32_t cp, float pixelSize) const;
  [[nodiscard]] float Ascent(float pixelSize) const;
  // Below the baseline: negative.
  [[nodiscard]] float Descent(float pixelSize) const;
  [[nodiscard]] float LineHeight(float pixelSize) const;

  // For rasterising glyphs (the OpenGL backend); null when not loaded.
  [[nodiscard]] const stbtt_fontinfo* Info() const noexcept { return _info.get(); }
  [[nodiscard]] float ScaleFor(float pixelSize) const;

  // Next code point of UTF-8 text at `i` (advanced past it); U+FFFD for bad bytes.
  static uint32_t DecodeUtf8(std::string_view s, size_t& i);

 private:
  std::vector<uint8_t> _bytes;
  std::unique_ptr<stbtt_fontinfo> _info;
  int _ascent = 0, _descent = 0, _lineGap = 0;
  std::array<int, 128> _asciiAdvance{};  // unscaled, read often by layout
};

}  // namespace Platform
