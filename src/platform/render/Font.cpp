/*
 * Turns a TrueType file into a glyph atlas, and text into textured quads. Load bakes the glyphs at
 * one pixel size, and sizes asked for later are scaled from that bake. Text passes through
 * DecodeUtf8, BreakLines splits it into lines of code points, and Layout places each line and
 * appends quads for the glyphs that have ink. MeasureWidth and Layout both sum KernedAdvance, so
 * measured and drawn widths agree. Characters outside the baked range become '?' before the glyph
 * table is indexed.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"

namespace Platform {

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes: 0xxxxxxx has 0, 110xxxxx 1,
    // 1110xxxx 2, 11110xxx 3. Anything else, such as a stray continuation byte, gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
    uint32_t cp = extra == 0 ? c : (c & (0x3Fu >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    if (!ok) {
      // Skipping a single byte lets decoding pick up again at the next lead byte: E2 82 41 gives
      // '?', '?', 'A'.
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("font {} cannot be read", file.string());
    return nullptr;
  }
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    Log::Error("font {} is not a TrueType font", file.string());
    return nullptr;
  }
  auto font = std::shared_ptr<Font>(new Font());
  font->_atlas.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  std::vector<stbtt_bakedchar> baked(kCharCount);
  int rows = stbtt_BakeFontBitmap(ttf.data(), 0, kBakePixels, font->_atlas.data(), kAtlasSize, kAtlasSize, kFirstChar,
                                  kCharCount, baked.data());
  // The bake returns the first unused row, or zero or less when the glyphs did not all fit. The
  // limit of 1020 rows keeps the last four free for the solid corner written next.
  if (rows <= 0 || rows > kAtlasSize - kSolidSize) {
    Log::Error("font {} could not be baked into its atlas", file.string());
    return nullptr;
  }
  for (int y = kAtlasSize - kSolidSize; y < kAtlasSize; ++y)
    for (int x = kAtlasSize - kSolidSize; x < kAtlasSize; ++x)
      font->_atlas[static_cast<size_t>(y) * kAtlasSize + static_cast<size_t>(x)] = 255;
  for (const stbtt_bakedchar& b : baked)
    font->_glyphs.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                             static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance});
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The descent is negative, so this is the full height from top to bottom. With 800, -200 and a
  // gap of 200 the ascent is 0.8 and the line height 1.2; a height of zero keeps the defaults.
  float em = static_cast<float>(ascent - descent);
  if (em > 0) {
    font->_ascent = static_cast<float>(ascent) / em;
    font->_lineGap = static_cast<float>(ascent - descent + gap) / em;
  }
  font->_metrics = std::make_unique<FontMetrics>(file);
  // A null _metrics is what makes KernedAdvance fall back to the baked advances.
  if (!font->_metrics->IsLoaded()) font->_metrics.reset();
  return font;
}

std::shared_ptr<Font> Font::Default() {
  // The result of the first call is kept, a null one included, so a failed load is not tried
  // again.
  static std::shared_ptr<Font> font = Load(kDefaultFontPath);
  return font;
}

float Font::Advance(uint32_t c, float scale) const {
  if (c < static_cast<uint32_t>(kFirstChar) || c >= static_cast<uint32_t>(kFirstChar + kCharCount)) c = '?';
  return _glyphs[c - kFirstChar].advance * scale;
}

float Font::KernedAdvance(uint32_t c, uint32_t next, float fontSize) const {
  auto shown = [](uint32_t k) {
    // A next of 0 means "no next character" and must not pass through here, or it would be
    // measured as '?'.
    return k < static_cast<uint32_t>(kFirstChar) || k >= static_cast<uint32_t>(kFirstChar + kCharCount) ? '?' : k;
  };
  c = shown(c);
  if (!_metrics) return Advance(c, fontSize / kBakePixels);
  return _metrics->Advance(c, next ? shown(next) : 0, fontSize);
}

float Font::MeasureWidth(std::string_view text, float fontSize) const {
  std::vector<uint32_t> cps = DecodeUtf8(text);
  float w = 0;
  for (size_t i = 0; i < cps.size(); ++i) w += KernedAdvance(cps[i], i + 1 < cps.size() ? cps[i + 1] : 0, fontSize);
  return w;
}

std::vector<std::vector<uint32_t>> Font::BreakLines(std::string_view text, float fontSize, float width,
                                                    bool wrap) const {
  float scale = fontSize / kBakePixels;
  std::vector<std::vector<uint32_t>> lines(1);
  float lineWidth = 0;
  size_t lastSpace = std::string::npos;
  for (uint32_t c : DecodeUtf8(text)) {
    if (c == '\n') {
      lines.emplace_back();
      lineWidth = 0;
      lastSpace = std::string::npos;
      continue;
    }
    auto& line = lines.back();
    float adv = Advance(c, scale);
    // Spaces never start a new line; they hang past the edge and Layout trims them. The check for
    // an empty line lets a glyph wider than the rectangle still take a line of its own.
    if (wrap && c != ' ' && lineWidth + adv > width && !line.empty()) {
      std::vector<uint32_t> carry;
      if (lastSpace != std::string::npos) {
        // The word in progress moves to the new line and the space before it is dropped: "aa b"
        // plus a 'b' that does not fit leaves "aa" and "bb". Without a space the break falls right
        // before this character.
        carry.assign(line.begin() + static_cast<std::ptrdiff_t>(lastSpace) + 1, line.end());
        line.resize(lastSpace);
      }
      lines.push_back(std::move(carry));
      lineWidth = 0;
      for (uint32_t k : lines.back()) lineWidth += Advance(k, scale);
      lastSpace = std::string::npos;
    }
    // Uses lines.back() and not `line`, because the push_back above may have moved the lines and
    // left that reference dangling.
    if (c == ' ') lastSpace = lines.back().size();
    lines.back().push_back(c);
    lineWidth += adv;
  }
  return lines;
}

void Font::Layout(std::string_view text, float fontSize, Vector2 rectMin, Vector2 rectMax, int alignment, bool wrap,
                  std::vector<Quad>& out) const {
  // Written as a negation so that NaN is refused along with zero and negative sizes.
  if (!(fontSize > 0)) return;
  alignment = std::clamp(alignment, 0, 8);
  int row = alignment / 3, column = alignment % 3;
  float scale = fontSize / kBakePixels;
  auto lines = BreakLines(text, fontSize, rectMax.x - rectMin.x, wrap);
  float lineHeight = LineHeight(fontSize);
  float blockHeight = lineHeight * static_cast<float>(lines.size());
  float rectHeight = rectMax.y - rectMin.y;
  // Y grows upwards, so this is the upper edge of the text block. In the middle row, a block of 40
  // in a rectangle of 100 starts 30 below rectMax.y.
  float top = row == 0 ? rectMax.y : row == 1 ? rectMax.y - (rectHeight - blockHeight) * 0.5f : rectMin.y + blockHeight;
  for (size_t li = 0; li < lines.size(); ++li) {
    const auto& line = lines[li];
    size_t end = line.size();
    while (end > 0 && line[end - 1] == ' ') --end;  // trailing spaces do not shift alignment
    float width = 0;
    for (size_t i = 0; i < end; ++i) width += KernedAdvance(line[i], i + 1 < end ? line[i + 1] : 0, fontSize);
    float span = rectMax.x - rectMin.x;
    float x = column == 0 ? rectMin.x : column == 1 ? rectMin.x + (span - width) * 0.5f : rectMax.x - width;
    float baseline = top - lineHeight * static_cast<float>(li) - fontSize * _ascent;
    for (size_t i = 0; i < end; ++i) {
      uint32_t c = line[i];
      if (c < static_cast<uint32_t>(kFirstChar) || c >= static_cast<uint32_t>(kFirstChar + kCharCount)) c = '?';
      const Glyph& g = _glyphs[c - kFirstChar];
      if (g.x1 > g.x0 && g.y1 > g.y0) {
        Quad q;
        // The baked yoff runs downwards from the baseline, the screen upwards, hence the
        // subtractions. With yoff -30, height 32 and scale 0.5 the quad spans from 1 below the
        // baseline to 15 above it.
        q.min = {x + g.xoff * scale, baseline - (g.yoff + (g.y1 - g.y0)) * scale};
        q.max = {q.min.x + (g.x1 - g.x0) * scale, baseline - g.yoff * scale};
        auto size = static_cast<float>(kAtlasSize);
        q.uvMin = {g.x0 / size, g.y0 / size};
        q.uvMax = {g.x1 / size, g.y1 / size};
        out.push_back(q);
      }
      // Blank glyphs such as the space add no quad but still move the pen.
      x += KernedAdvance(c, i + 1 < end ? line[i + 1] : 0, fontSize);
    }
  }
}

}  // namespace Platform
