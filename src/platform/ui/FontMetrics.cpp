/*
 * Loads a TrueType font through stb_truetype and answers width and line queries by scaling its
 * unscaled font units to a pixel height. The constructor fills the raw metrics and sets _info
 * last, and the other methods take a null _info as the sign to use fixed estimates. Width walks
 * the text through DecodeUtf8 and sums Advance, which scales through ScaleFor.
 */
#include "platform/ui/FontMetrics.h"

#include <stb_truetype.h>

#include <algorithm>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace {
// Average advance of a proportional font, as a share of the size, when none is loaded.
inline constexpr float kFallbackAdvance = 0.55f;
}  // namespace

FontMetrics::FontMetrics(const std::filesystem::path& ttf) {
  auto bytes = Files::ReadBytes(ttf);
  if (!bytes || bytes->empty()) {
    Log::Error("font {} cannot be read; text widths are estimated", ttf.string());
    return;
  }
  // The font info keeps pointers into this buffer, so _bytes must stay unchanged for as long as
  // _info is in use.
  _bytes = std::move(*bytes);
  auto info = std::make_unique<stbtt_fontinfo>();
  int offset = stbtt_GetFontOffsetForIndex(_bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(info.get(), _bytes.data(), offset)) {
    Log::Error("font {} is not a TrueType font; text widths are estimated", ttf.string());
    return;
  }
  stbtt_GetFontVMetrics(info.get(), &_ascent, &_descent, &_lineGap);
  for (int c = 0; c < 128; ++c) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info.get(), c, &advance, &bearing);
    _asciiAdvance[static_cast<size_t>(c)] = advance;
  }
  // Stored only after every step has succeeded, since a non-null _info means loaded.
  _info = std::move(info);
}

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only declares that type.
FontMetrics::~FontMetrics() = default;

const FontMetrics& FontMetrics::Default() {
  static const FontMetrics font(kDefaultFontPath);
  return font;
}

// _descent is negative, so the difference is the full height: ascent 1900 and descent -500 at 24
// pixels give 0.01.
float FontMetrics::ScaleFor(float pixelSize) const {
  if (!_info || _ascent == _descent) return 0;
  return pixelSize / static_cast<float>(_ascent - _descent);
}

float FontMetrics::Advance(uint32_t cp, uint32_t next, float pixelSize) const {
  if (!_info) return cp == '\n' ? 0 : kFallbackAdvance * pixelSize;
  int advance = 0;
  if (cp < 128) {
    advance = _asciiAdvance[cp];
  } else {
    int bearing = 0;
    stbtt_GetCodepointHMetrics(_info.get(), static_cast<int>(cp), &advance, &bearing);
  }
  if (next) advance += stbtt_GetCodepointKernAdvance(_info.get(), static_cast<int>(cp), static_cast<int>(next));
  return static_cast<float>(advance) * ScaleFor(pixelSize);
}

// Decodes one code point ahead so that each pair is kerned. Zero marks the end, so a NUL character
// in the text also stops the sum.
float FontMetrics::Width(std::string_view utf8, float pixelSize) const {
  float width = 0;
  size_t i = 0;
  uint32_t cp = i < utf8.size() ? DecodeUtf8(utf8, i) : 0;
  while (cp) {
    uint32_t next = i < utf8.size() ? DecodeUtf8(utf8, i) : 0;
    width += Advance(cp, next, pixelSize);
    cp = next;
  }
  return width;
}

float FontMetrics::InkOverhang(uint32_t cp, float pixelSize) const {
  if (!_info) return 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!stbtt_GetCodepointBox(_info.get(), static_cast<int>(cp), &x0, &y0, &x1, &y1)) return 0;
  // x1 is the right edge of the ink measured from the pen position; passing 0 as next leaves
  // kerning out.
  const float over = static_cast<float>(x1) * ScaleFor(pixelSize) - Advance(cp, 0, pixelSize);
  return std::max(0.0f, over);
}

float FontMetrics::Ascent(float pixelSize) const {
  return _info ? static_cast<float>(_ascent) * ScaleFor(pixelSize) : 0.8f * pixelSize;
}

float FontMetrics::Descent(float pixelSize) const {
  return _info ? static_cast<float>(_descent) * ScaleFor(pixelSize) : -0.2f * pixelSize;
}

float FontMetrics::LineHeight(float pixelSize) const {
  return _info ? static_cast<float>(_ascent - _descent + _lineGap) * ScaleFor(pixelSize) : 1.2f * pixelSize;
}

// Needs i < s.size(). A bad continuation byte is not consumed, so decoding resumes at it. For E2
// 82 AC, extra is 2 and the lead byte gives 2, then 0x82, then 0x20AC.
uint32_t FontMetrics::DecodeUtf8(std::string_view s, size_t& i) {
  constexpr uint32_t kReplacement = 0xFFFD;
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t b0 = byte(i++);
  if (b0 < 0x80) return b0;
  int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return kReplacement;
  uint32_t cp = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

}  // namespace Platform
